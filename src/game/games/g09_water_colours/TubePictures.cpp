/*
 * Draws the glass and the band patterns in code when their paths are asked for. Each shape is a
 * function giving a signed distance, negative inside, and the canvas fills where it is negative.
 * RegisterTubePictures installs the provider that picks the drawing by path and turns its pixels
 * into a surface.
 */
#include "game/games/g09_water_colours/TubePictures.h"

#include <cmath>
#include <string>

#include "content/shapes/PuzzleSurface.h"
#include "content/shapes/ShapeCanvas.h"
#include "engine/platform/Resources.h"

namespace game {
namespace {

// Pixels per canvas unit of the drawings: sharp at 1920 x 1080 too.
constexpr float kScale = 2;

// Signed distance to a box with centre (cx, cy), half sizes hw and hh, and rounded corners. For
// the tube's body, centre (30, 122) and half width 25, the point (30, 122) gives -25 and (60, 122)
// gives 5.
float RoundBox(float px, float py, float cx, float cy, float hw, float hh, float radius) {
    float qx = std::fabs(px - cx) - hw + radius, qy = std::fabs(py - cy) - hh + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The tube's inside: straight sides, a round bottom. Units are the tube's own (60 x 236).
float TubeInside(float x, float y) {
    // Both shapes span x 5 to 55 and end at y 230. The bottom's curve only begins at y 205, so at
    // the switch at 195 the sides are straight in both and no step shows.
    float body = RoundBox(x, y, 30, 122, 25, 108, 0);
    float bottom = RoundBox(x, y, 30, 195, 25, 35, 25);
    return y < 195 ? body : bottom;
}

content::PixelBuffer GlassPicture() {
    const int w = static_cast<int>(60 * kScale), h = static_cast<int>(236 * kScale);
    content::ShapeCanvas canvas(w, h);
    // The distance is taken in tube units and scaled back to pixels, so widths can be set in
    // pixels: the wall below reaches 2.5 pixels to each side of the outline, 2.5 units in all.
    auto inside = [](float x, float y) { return TubeInside(x / kScale, y / kScale) * kScale; };
    // The card's white outside the glass, so that square band ends never show.
    canvas.Paint(0, 0, float(w), float(h), [&](float x, float y) { return -inside(x, y); }, {.fill = 0xFFFFFFFF});
    // The glass wall and its lip.
    canvas.Paint(0, 0, float(w), float(h), [&](float x, float y) { return std::fabs(inside(x, y)) - 2.5f * kScale * 0.5f; },
                 {.fill = 0xFF6B7194});
    // Later shapes cover earlier ones, so the lip has to come after the white and the wall.
    canvas.Paint(0, 0, float(w), 14 * kScale, [](float x, float y) { return RoundBox(x, y, 30 * kScale, 12 * kScale, 29 * kScale, 3 * kScale, 3 * kScale); },
                 {.fill = 0xFF6B7194});
    // A highlight down the left of the glass.
    canvas.Paint(0, 0, float(w), float(h), [](float x, float y) { return RoundBox(x, y, 12 * kScale, 110 * kScale, 2 * kScale, 80 * kScale, 2 * kScale); },
                 {.fill = 0xFFFFFFFF, .opacity = 0.55f});
    return canvas.ToPixelBuffer();
}

float Pattern(std::string_view name, float x, float y) {
    const float s = kScale;
    if (name == "dots") {
        // fmod repeats one square tile, and subtracting half its size puts the dot in its middle:
        // tiles of 28 pixels with a dot of radius 6.4.
        float cx = std::fmod(x, 14 * s) - 7 * s, cy = std::fmod(y, 14 * s) - 7 * s;
        return std::hypot(cx, cy) - 3.2f * s;
    }
    if (name == "rings") {
        float cx = std::fmod(x, 16 * s) - 8 * s, cy = std::fmod(y + 3 * s, 16 * s) - 8 * s;
        return std::fabs(std::hypot(cx, cy) - 4.5f * s) - 1.3f * s;
    }
    if (name == "stripes") {
        float d = std::fmod(x + y, 12 * s);
        return std::fabs(d - 6 * s) - 2.2f * s;
    }
    if (name == "bars") return std::fabs(std::fmod(x, 10 * s) - 5 * s) - 1.6f * s;
    if (name == "waves") {
        // The wave can fall to -13.5 * s at the top edge. fmod keeps the sign of its input, so 100
        // * s, ten whole periods, is added to keep it positive without moving the pattern.
        float wave = y - (10 * s + 3.5f * s * std::sin(x / (5 * s)));
        return std::fabs(std::fmod(wave + 100 * s, 10 * s) - 5 * s) - 1.4f * s;
    }
    if (name == "checks") {
        int cx = static_cast<int>(x / (8 * s)), cy = static_cast<int>(y / (8 * s));
        return ((cx + cy) % 2 == 0) ? -1.0f : 1.0f;
    }
    // An unknown name is outside everywhere and paints nothing.
    return 1;
}

content::PixelBuffer BandPattern(std::string_view name) {
    const int w = static_cast<int>(50 * kScale), h = static_cast<int>(20 * kScale);
    content::ShapeCanvas canvas(w, h);
    canvas.Paint(0, 0, float(w), float(h), [&](float x, float y) { return Pattern(name, x, y); },
                 {.fill = 0xFFFFFFFF, .opacity = 0.6f});
    return canvas.ToPixelBuffer();
}

}  // namespace

void RegisterTubePictures() {
    engine::Resources::RegisterPictureProvider("proveta/", [](std::string_view path) -> SDL_Surface* {
        if (path == "proveta/recipient") return content::ToSurface(GlassPicture());
        constexpr std::string_view colours = "proveta/colors/";
        if (path.substr(0, colours.size()) != colours) return nullptr;
        std::string_view name = path.substr(colours.size());
        // This list has to match the names in Pattern: one missing here never loads, and one
        // missing there loads as an empty picture.
        for (std::string_view known : {"dots", "rings", "stripes", "bars", "waves", "checks"}) {
            if (name == known) return content::ToSurface(BandPattern(name));
        }
        return nullptr;
    });
}

}  // namespace game
