#pragma once
// Draws the canvas: reference units in, pixels out. The canvas is scaled uniformly so the
// 1280 x 720 reference fits the output, and it covers the output whole (a wider or taller
// window gives it more units, never a band).
// Shapes (rounded cards, their soft shadows, rings) are made once per pixel size and
// cached, so a frame is a list of plain texture copies.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();
    SDL_Renderer* sdl() const { return renderer_; }
    // The vertical gradient every renderer draws under each frame, top to bottom: plain
    // white until the program gives its own. Main thread.
    static void SetBackdrop(Color top, Color bottom);

    // Reads the output size and recomputes the canvas scale.
    void BeginFrame();
    // Limits this frame's drawing to a region of the output (nullptr: all of it) and draws
    // the background there.
    void BeginRegion(const SDL_Rect* pixels);
    // Limits this frame's drawing to a region and keeps the picture there: what is drawn
    // goes over the last frame's pixels (a layer opening over a screen that stays).
    void BeginOverlay(const SDL_Rect& pixels);
    // Shows the frame: only the region drawn, where the path allows it.
    void Present();
    // Whether what was drawn stays from one frame to the next, so a frame may redraw only a
    // part of it: SDL's software renderer draws into the window's own pixels; a GPU's back
    // buffer is undefined after each present, so there the frames are drawn into a texture
    // that stays (the kept canvas), which each present shows whole.
    bool RetainsPicture() const { return retainsPicture_; }
    // A region drawn in an earlier frame may be stale (the output was resized or lost).
    bool PictureInvalid() const { return pictureInvalid_; }
    // How many shapes (rounded cards, shadows, rings) are made and kept.
    size_t CachedShapes() const { return shapes_.size(); }
    void InvalidatePicture() { pictureInvalid_ = true; }
    // The software renderer draws straight into this window's surface, which can be
    // updated by rectangles.
    void SetPresentWindow(SDL_Window* window) { presentWindow_ = window; }
    // Shows a region of the present window's surface in its own way (false: it could not,
    // and SDL updates the window instead).
    void SetRegionPresenter(std::function<bool(const SDL_Rect&)> present) { regionPresenter_ = std::move(present); }
    // The surface a software renderer made with SDL_CreateSoftwareRenderer draws into:
    // large translucent fills then blend into it directly, several times faster than
    // SDL's own blend. Without it (and without a present window) they go through SDL.
    void SetTargetSurface(SDL_Surface* surface) { targetSurface_ = surface; }
    // The platform knows that the back buffer is cleared once it is shown (a browser's
    // WebGL canvas, where a read-back right after a present still finds the frame): every
    // frame is then drawn whole, straight to it. Before the first frame.
    void SetBackBufferCleared();
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    float scale() const { return scale_; }  // pixels per canvas unit
    Vec2 offset() const { return offset_; }
    Vec2 ScreenToCanvas(Vec2 pixels) const { return {(pixels.x - offset_.x) / scale_, (pixels.y - offset_.y) / scale_}; }
    SDL_Rect ToPixels(const Rect& canvasRect) const;
    Rect CanvasToScreen(const Rect& canvasRect) const;
    // Canvas scale of the current output (recomputed from the output size; usable before a frame).
    void UpdateOutputSize();

    // Every draw takes a colour and an opacity. The colour, its alpha included, is baked
    // into the cached textures; the opacity (a fading group) is applied to the copy. SDL's
    // software renderer copies a texture several times faster than it modulates one, so
    // a screen that does not fade never modulates.
    void FillRect(const Rect& rect, Color color, float opacity = 1);
    void DrawSprite(Sprite& sprite, const Rect& rect, Color color, float opacity = 1, float rotationDeg = 0, bool flipHorizontal = false);
    // Draws the part [u0,u1] x [v0,v1] of the sprite (fractions of its size) into rect.
    void DrawSpritePart(Sprite& sprite, const Rect& rect, Color color, float opacity, float u0, float v0, float u1, float v1);
    void DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dstPixels, float opacity, float rotationDeg = 0,
                     bool flipHorizontal = false);
    void DrawRoundedRect(const Rect& rect, float radius, Color color, float opacity = 1);
    // reach: how much larger than at 1 the blur and offset are (a card in a scaled frame).
    void DrawShadow(const Rect& rect, float radius, float alpha, float opacity = 1, float reach = 1);
    void DrawRoundedOutline(const Rect& rect, float radius, float thickness, Color color, float opacity = 1);
    // A filled part of a rectangle or rounded rectangle (radius 0: plain), drawn as a
    // radial wipe from the top, clockwise, or as a horizontal/vertical wipe.
    void DrawFilled(Sprite* sprite, const Rect& rect, float radius, Color color, FillMethod method, int origin, float amount,
                    float opacity = 1);
    void DrawRing(const Rect& rect, float thickness, Color color, float amount, float opacity = 1);

    void PushClip(const Rect& canvasRect);
    void PopClip();
    // Replaces every clip pushed with this one (nullptr: none).
    void SetClip(const Rect* canvasRect);
    bool HasClip() const { return !clips_.empty(); }
    const Rect& CurrentClip() const;

    // Drops cached shapes (the output was resized).
    void ClearShapeCache();

private:
    enum class ShapeKind : uint8_t { Rounded, Shadow, Outline, Ring };
    // A w x h shape, or only the part `region` of it (a band of a large shadow).
    SDL_Texture* Shape(ShapeKind kind, int w, int h, int radius, int thickness, Color colour, const SDL_Rect* region = nullptr);
    // A copy of the texture, its colour multiplied by modulate (the software renderer's slow
    // path unless white) and its alpha by opacity.
    void CopyTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, Color modulate, float opacity,
                     float rotationDeg = 0, bool flipHorizontal = false);
    // Blends a uniform fill straight into the target surface; false when there is none.
    bool BlendIntoTarget(const SDL_Rect& px, Color color, float alpha);
    // A w x h band of one colour for a fading fill (contents change from call to call).
    SDL_Texture* FadingBand(int w, int h, uint32_t argb);
    void DrawBackground();
    // Shows the kept canvas: all of it, or only the region where the back buffer keeps
    // the rest.
    void PresentKeptCanvas();
    void ApplyClip();
    bool retainsPicture_ = false;
    bool keepsCanvas_ = false;  // a GPU renderer that draws into keptCanvas_
    SDL_Texture* keptCanvas_ = nullptr;
    int keptWidth_ = 0, keptHeight_ = 0;
    // Whether the back buffer still holds the last frame after a present (a software
    // rasteriser copies it to the window rather than flipping buffers): then a present
    // copies only the region drawn into it. Found out by the first presents, which leave
    // a marker in a corner pixel and read it back.
    enum class BackBuffer : uint8_t { Unknown, Kept, Undefined };
    BackBuffer backBuffer_ = BackBuffer::Unknown;
    int markersSeen_ = 0;
    bool markerLeft_ = false;  // a marker is in the back buffer: the next present copies all
    bool pictureInvalid_ = true;
    bool hasRegion_ = false;
    SDL_Rect region_{0, 0, 0, 0};
    SDL_Window* presentWindow_ = nullptr;
    std::function<bool(const SDL_Rect&)> regionPresenter_;
    SDL_Surface* targetSurface_ = nullptr;

    SDL_Renderer* renderer_;
    int outputWidth_ = 1280, outputHeight_ = 720;
    float scale_ = 1;
    Vec2 offset_{0, 0};
    std::vector<Rect> clips_;
    struct ShapeKey {
        uint64_t geometry;
        uint32_t colour;
        uint64_t region;
        bool operator==(const ShapeKey&) const = default;
    };
    struct ShapeKeyHash {
        size_t operator()(const ShapeKey& k) const { return std::hash<uint64_t>()((k.geometry * 31 + k.colour) * 31 + k.region); }
    };
    std::unordered_map<ShapeKey, SDL_Texture*, ShapeKeyHash> shapes_;
    SDL_Texture* Upload(const ShapeKey& key, SDL_Surface* surface);
    SDL_Texture* fadingBand_ = nullptr;
    int fadingBandW_ = 0, fadingBandH_ = 0;
    uint32_t fadingBandArgb_ = 0;
};

}  // namespace engine
