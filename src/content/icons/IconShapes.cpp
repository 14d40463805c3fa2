#include "content/icons/IconShapes.h"

#include "content/icons/GameIcons.h"
#include "content/shapes/ShapeGeometry.h"

#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace content {

namespace {

using Vec2 = engine::Vec2;
using Mode = IconCanvas::Mode;

// One stroke weight for the whole set, about a tenth of the icon; feedback marks are bolder
// so that they read from across the room, "close" lighter so that it stays out of the way.
constexpr float kStroke = 2.3f;
constexpr float kBold = 2.9f;
constexpr float kLight = 1.9f;
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Degrees follow the convention of IconCanvas::Arc, so -90 is straight up and 90 straight down.
// Callers use it to find the exact point where an arc ends.
Vec2 Polar(Vec2 centre, float radius, float deg) {
    return centre + Vec2{std::cos(deg * kDeg), std::sin(deg * kDeg)} * radius;
}

// The heart that fills the grid, its tip rounded a little.
float HeartDistance(Vec2 p) {
    constexpr float scale = 15.6f, round = 0.6f, tipY = 20.6f;
    const Vec2 q{(p.x - 12.0f) / scale, (tipY - p.y) / scale};
    return UnitHeartDistance(q.x, q.y) * scale - round;
}

void Heart(IconCanvas& c) {
    c.Shape({2, 2}, {22, 22}, HeartDistance);
}

// The result is negative where HeartDistance lies between -2.3 and 0, a band one stroke wide just
// inside the filled heart's edge.
void HeartOutline(IconCanvas& c) {
    // Inset by half a stroke so the outline's outer edge is the filled heart's edge.
    c.Shape({2, 2}, {22, 22},
            [](Vec2 p) { return std::abs(HeartDistance(p) + kStroke * 0.5f) - kStroke * 0.5f; });
}

void Check(IconCanvas& c) {
    c.Polyline({{4.5f, 12.8f}, {9.6f, 17.8f}, {19.5f, 6.8f}}, kBold);
}

void Cross(IconCanvas& c) {
    c.Line({5.5f, 5.5f}, {18.5f, 18.5f}, kBold);
    c.Line({18.5f, 5.5f}, {5.5f, 18.5f}, kBold);
}

void Close(IconCanvas& c) {
    c.Line({6.5f, 6.5f}, {17.5f, 17.5f}, kLight);
    c.Line({17.5f, 6.5f}, {6.5f, 17.5f}, kLight);
}

void Speaker(IconCanvas& c) {
    static constexpr std::array<Vec2, 6> kBody{{{3.6f, 9.4f}, {7.2f, 9.4f}, {11.4f, 5.6f},
                                                {11.4f, 18.4f}, {7.2f, 14.6f}, {3.6f, 14.6f}}};
    c.Polygon(kBody, 0.9f);
}

void SoundOn(IconCanvas& c) {
    Speaker(c);
    // Both waves are centred on the +x axis: starting at -48 and sweeping 96 ends at +48. The
    // radii leave 1.9 units clear between the two strokes.
    c.Arc({12.0f, 12.0f}, 4.2f, -48.0f, 96.0f, kStroke);
    c.Arc({12.0f, 12.0f}, 8.4f, -52.0f, 104.0f, kStroke);
}

void SoundOff(IconCanvas& c) {
    Speaker(c);
    c.Line({15.6f, 9.4f}, {20.8f, 14.6f}, kStroke);
    c.Line({20.8f, 9.4f}, {15.6f, 14.6f}, kStroke);
}

void MusicOff(IconCanvas& c) {
    // An eighth note, struck through, with a narrow gap cut either side of the slash.
    c.Ellipse({7.6f, 18.0f}, {3.6f, 2.9f});
    c.Line({10.5f, 17.6f}, {10.5f, 3.4f}, kStroke);
    c.Polyline({{10.5f, 3.4f}, {15.4f, 5.4f}, {16.6f, 9.0f}}, kStroke);
    // The cut must come after the note and before the slash, or it would erase the slash as well.
    // At 3.9 wide against the slash's 2.3 it leaves 0.8 clear on either side.
    c.Line({3.0f, 3.0f}, {21.0f, 21.0f}, kStroke + 1.6f, Mode::Cut);
    c.Line({3.0f, 3.0f}, {21.0f, 21.0f}, kStroke);
}

void Help(IconCanvas& c) {
    c.Ring({12, 12}, 9.4f, kStroke);
    // Runs from the left over the top to 180 + 222 = 402 degrees, which is 42. The Polar call
    // below uses that angle, so the two must change together or the hook comes apart from its
    // stem.
    c.Arc({12.0f, 9.7f}, 2.9f, 180.0f, 222.0f, kStroke);
    const Vec2 end = Polar({12.0f, 9.7f}, 2.9f, 42.0f);
    c.Polyline({end, {12.0f, 13.2f}, {12.0f, 13.8f}}, kStroke);
    c.Circle({12.0f, 17.2f}, 1.4f);
}

void Info(IconCanvas& c) {
    c.Ring({12, 12}, 9.4f, kStroke);
    c.Circle({12.0f, 7.6f}, 1.4f);
    c.Line({12.0f, 11.0f}, {12.0f, 16.8f}, kStroke);
}

void Trophy(IconCanvas& c) {
    c.RoundRect({6.8f, 3.2f}, {17.2f, 9.0f}, 0.8f);
    // The radius equals half the width of the rectangle above, so the sides of the cup run on into
    // the bowl without a step.
    c.Circle({12.0f, 8.6f}, 5.2f);
    // The handles are mirrored half circles: 90 to 270 degrees bulges left, -90 to 90 bulges
    // right.
    c.Arc({6.9f, 7.6f}, 2.7f, 90.0f, 180.0f, kStroke * 0.85f);
    c.Arc({17.1f, 7.6f}, 2.7f, -90.0f, 180.0f, kStroke * 0.85f);
    c.Line({12.0f, 13.0f}, {12.0f, 17.5f}, kStroke);
    c.RoundRect({7.5f, 17.8f}, {16.5f, 20.8f}, 1.0f);
}

void Star(IconCanvas& c) {
    std::array<Vec2, 10> points;
    constexpr float outer = 9.6f, inner = 4.4f;
    // A five-pointed star reaches further up than down from its centre, so the centre sits below
    // 12. With the rounding it spans about 2.4 to 21.6, leaving equal margins.
    const Vec2 centre{12.0f, 12.9f};
    for (int i = 0; i < 10; ++i)
        points[i] = Polar(centre, i % 2 == 0 ? outer : inner, -90.0f + 36.0f * i);
    c.Polygon(points, 0.9f);
}

void Back(IconCanvas& c) {
    c.Line({19.0f, 12.0f}, {5.5f, 12.0f}, kStroke);
    c.Polyline({{11.5f, 6.0f}, {5.5f, 12.0f}, {11.5f, 18.0f}}, kStroke);
}

void Next(IconCanvas& c) {
    c.Line({5.0f, 12.0f}, {18.5f, 12.0f}, kStroke);
    c.Polyline({{12.5f, 6.0f}, {18.5f, 12.0f}, {12.5f, 18.0f}}, kStroke);
}

void Share(IconCanvas& c) {
    const Vec2 a{17.5f, 5.5f}, b{6.5f, 12.0f}, d{17.5f, 18.5f};
    c.Line(a, b, kLight);
    c.Line(d, b, kLight);
    for (Vec2 p : {a, b, d}) c.Circle(p, 3.0f);
}

void Play(IconCanvas& c) {
    static constexpr std::array<Vec2, 3> kTriangle{{{8.2f, 5.6f}, {8.2f, 18.4f}, {18.8f, 12.0f}}};
    c.Polygon(kTriangle, 1.4f);
}

void Lock(IconCanvas& c) {
    // The half circle ends at x = 12 ± 4.2, where the two legs start. The legs run down to 11.0,
    // past the body's top at 10.6, so no gap shows.
    c.Arc({12.0f, 9.0f}, 4.2f, 180.0f, 180.0f, kStroke);
    c.Line({7.8f, 9.0f}, {7.8f, 11.0f}, kStroke);
    c.Line({16.2f, 9.0f}, {16.2f, 11.0f}, kStroke);
    c.RoundRect({5.0f, 10.6f}, {19.0f, 20.8f}, 2.2f);
    // The keyhole is cut last, once the body is in the mask.
    c.Circle({12.0f, 14.8f}, 1.7f, Mode::Cut);
    c.Line({12.0f, 14.8f}, {12.0f, 17.6f}, 1.5f, Mode::Cut);
}

void Home(IconCanvas& c) {
    c.Polyline({{3.0f, 11.4f}, {12.0f, 3.6f}, {21.0f, 11.4f}}, kStroke);
    // The walls start at y = 9.6, within the roof's stroke, so their round ends don't show as
    // separate tips.
    c.Polyline({{5.6f, 9.6f}, {5.6f, 20.4f}, {18.4f, 20.4f}, {18.4f, 9.6f}}, kStroke);
    c.Polyline({{10.0f, 20.4f}, {10.0f, 14.6f}, {14.0f, 14.6f}, {14.0f, 20.4f}}, kStroke);
}

// A podium: second, first and third place as one block, with a star over the winner.
void Ranking(IconCanvas& c) {
    c.RoundRect({2.6f, 12.4f}, {8.6f, 21.0f}, 1.2f);
    c.RoundRect({9.4f, 8.6f}, {14.6f, 21.0f}, 1.2f);
    c.RoundRect({15.4f, 15.0f}, {21.4f, 21.0f}, 1.2f);
    // Built like Star but smaller; its lowest tips reach about 7.4, clear of the middle step,
    // which starts at 8.6.
    std::array<Vec2, 10> star;
    for (int i = 0; i < 10; ++i) star[i] = Polar({12.0f, 4.6f}, i % 2 == 0 ? 3.0f : 1.4f, -90.0f + 36.0f * i);
    c.Polygon(star, 0.4f);
}

// A light bulb: the "idea" sign reads more surely at button size than a drawn brain.
void Brain(IconCanvas& c) {
    const Vec2 centre{12.0f, 9.4f};
    constexpr float r = 6.6f;
    c.Arc(centre, r, 135.0f, 270.0f, kStroke);
    // The glass runs from 135 degrees through the top to 405, which is 45, and stays open at the
    // bottom. These are its two ends, where the neck has to attach.
    const Vec2 left = Polar(centre, r, 135.0f), right = Polar(centre, r, 45.0f);
    c.Polyline({left, {9.2f, 16.4f}, {14.8f, 16.4f}, right}, kStroke);
    c.Line({9.6f, 19.6f}, {14.4f, 19.6f}, kStroke);
    c.Line({10.8f, 22.2f}, {13.2f, 22.2f}, kStroke * 0.9f);
    // A short highlight inside the glass at the upper left, from 200 to 270 degrees.
    c.Arc({12.0f, 9.4f}, 3.2f, 200.0f, 70.0f, kLight * 0.9f);
}

// A hand whose index finger points up, the "tap / hold here" sign: a filled silhouette
// with thin gaps between the fingers (an outline would leave no room inside a finger).
void Hand(IconCanvas& c) {
    c.Line({10.0f, 4.2f}, {10.0f, 13.0f}, 4.0f);
    c.Line({14.0f, 11.2f}, {14.0f, 13.5f}, 3.6f);
    c.Line({17.8f, 12.2f}, {17.8f, 14.2f}, 3.4f);
    c.Line({8.6f, 16.2f}, {5.0f, 12.6f}, 3.4f);
    c.RoundRect({8.0f, 12.6f}, {19.5f, 21.2f}, 3.4f);
    // The fingers stand only 0.2 to 0.3 units apart, too little to read at small sizes, so each
    // gap is widened to 0.9. The cuts reach below the palm's top at 12.6 and must follow it, or
    // the palm would fill them in.
    c.Line({12.0f, 9.5f}, {12.0f, 14.2f}, 0.9f, Mode::Cut);
    c.Line({15.9f, 10.5f}, {15.9f, 14.6f}, 0.9f, Mode::Cut);
}

void Globe(IconCanvas& c) {
    c.Ring({12, 12}, 9.4f, kStroke);
    // The tall radius equals the ring's, so the meridian meets the ring at both poles.
    c.EllipseOutline({12, 12}, {4.0f, 9.4f}, kLight);
    c.Line({2.8f, 12.0f}, {21.2f, 12.0f}, kLight);
}

void Phone(IconCanvas& c) {
    c.RoundRectOutline({6.6f, 2.6f}, {17.4f, 21.4f}, 2.4f, kStroke);
    c.Line({10.6f, 18.0f}, {13.4f, 18.0f}, kStroke);
}

void Refresh(IconCanvas& c) {
    const Vec2 centre{12, 12};
    constexpr float r = 7.8f, endDeg = 300.0f, sweep = 290.0f;
    // Starts at 10 degrees and ends at 300, leaving a 70 degree opening at the upper right for the
    // arrow head.
    c.Arc(centre, r, endDeg - sweep, sweep, kStroke);
    // A filled head on the arc's end, pointing along the circle.
    const Vec2 base = Polar(centre, r, endDeg);
    // The tangent points towards growing angles, clockwise on screen, which is the way the arc
    // runs. The head's tip lies 3.2 ahead of the arc's end and its base 0.6 behind, so the head
    // overlaps the stroke.
    const Vec2 tangent{-std::sin(endDeg * kDeg), std::cos(endDeg * kDeg)};
    const Vec2 radial{std::cos(endDeg * kDeg), std::sin(endDeg * kDeg)};
    const std::array<Vec2, 3> head{base + tangent * 3.2f, base - tangent * 0.6f + radial * 2.9f,
                                   base - tangent * 0.6f - radial * 2.9f};
    c.Polygon(head, 0.6f);
}

void Gear(IconCanvas& c) {
    const Vec2 centre{12, 12};
    c.Shape({1.5f, 1.5f}, {22.5f, 22.5f}, [&](Vec2 p) {
        const Vec2 d = p - centre;
        // Fold every tooth onto the one on the +x axis.
        const float angle = std::atan2(d.y, d.x);
        const float step = 2.0f * std::numbers::pi_v<float> / 8.0f;
        // Subtracting the nearest multiple of 45 degrees leaves an angle within ±22.5. A point at
        // 100 degrees rounds to 2 steps and is treated as one at 10.
        const float a = angle - std::round(angle / step) * step;
        const float len = d.Length();
        const Vec2 q{len * std::cos(a), len * std::sin(a)};
        // A rounded square around (8.3, 0) with half size 1.8 and corner radius 0.8. It spans 6.5
        // to 10.1 from the centre, so its root sinks into the disc of radius 7 and the minimum
        // below joins the two.
        const float qx = std::abs(q.x - 8.3f) - 1.8f + 0.8f, qy = std::abs(q.y) - 1.8f + 0.8f;
        const float tooth = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length() +
                            std::min(std::max(qx, qy), 0.0f) - 0.8f;
        return std::min(tooth, len - 7.0f);
    });
    // The hub hole comes after the Shape call, which would otherwise fill it again.
    c.Circle(centre, 3.2f, Mode::Cut);
}

void Hourglass(IconCanvas& c) {
    c.Line({6.0f, 3.0f}, {18.0f, 3.0f}, kStroke);
    c.Line({6.0f, 21.0f}, {18.0f, 21.0f}, kStroke);
    c.Polyline({{7.4f, 3.0f}, {7.4f, 6.4f}, {12.0f, 12.0f}, {7.4f, 17.6f}, {7.4f, 21.0f}}, kStroke);
    c.Polyline({{16.6f, 3.0f}, {16.6f, 6.4f}, {12.0f, 12.0f}, {16.6f, 17.6f}, {16.6f, 21.0f}}, kStroke);
    static constexpr std::array<Vec2, 3> kSand{{{9.6f, 19.2f}, {14.4f, 19.2f}, {12.0f, 16.6f}}};
    c.Polygon(kSand, 0.5f);
}

void Pause(IconCanvas& c) {
    c.RoundRect({5.8f, 4.6f}, {9.9f, 19.4f}, 1.4f);
    c.RoundRect({14.1f, 4.6f}, {18.2f, 19.4f}, 1.4f);
}

void Ring(IconCanvas& c) {
    c.Ring({12, 12}, 9.0f, kStroke);
}

void Spinner(IconCanvas& c) {
    // Three quarters of a turn clockwise from the top, with the same radius and stroke as Ring, so
    // that it covers the ring's path exactly.
    c.Arc({12, 12}, 9.0f, -90.0f, 270.0f, kStroke);
}

// A rising line over a base line: how the scores went, the progress screen's sign
// (the leaderboard's podium is another thing: who is best).
void Progress(IconCanvas& c) {
    c.Polyline({{3.2f, 3.6f}, {3.2f, 20.6f}, {21.0f, 20.6f}}, kStroke);
    c.Polyline({{6.8f, 15.6f}, {11.0f, 11.0f}, {14.4f, 13.8f}, {20.0f, 6.4f}}, kStroke);
    c.Circle({20.0f, 6.4f}, 2.0f);
}

// A tray with an arrow rising out of it: the data leaves for a folder (sharing is the
// three linked dots).
void Export(IconCanvas& c) {
    c.Polyline({{3.6f, 13.2f}, {3.6f, 20.4f}, {20.4f, 20.4f}, {20.4f, 13.2f}}, kStroke);
    c.Line({12.0f, 15.6f}, {12.0f, 3.8f}, kStroke);
    c.Polyline({{7.2f, 8.4f}, {12.0f, 3.6f}, {16.8f, 8.4f}}, kStroke);
}

// A folder: a tab on the back, the front a rounded card.
void Folder(IconCanvas& c) {
    c.Polyline({{3.4f, 18.8f}, {3.4f, 5.2f}, {9.4f, 5.2f}, {11.4f, 7.6f}, {20.6f, 7.6f}, {20.6f, 18.8f}, {3.4f, 18.8f}}, kStroke);
    c.Line({3.4f, 10.8f}, {20.6f, 10.8f}, kLight);
}

// A waste bin with its lid: delete.
void Trash(IconCanvas& c) {
    c.Line({4.0f, 6.4f}, {20.0f, 6.4f}, kStroke);
    c.Polyline({{9.2f, 6.2f}, {9.2f, 3.6f}, {14.8f, 3.6f}, {14.8f, 6.2f}}, kLight);
    c.Polyline({{6.0f, 6.6f}, {7.2f, 20.6f}, {16.8f, 20.6f}, {18.0f, 6.6f}}, kStroke);
    c.Line({10.2f, 10.4f}, {10.4f, 16.8f}, kLight);
    c.Line({13.8f, 10.4f}, {13.6f, 16.8f}, kLight);
}

struct Entry {
    std::string_view name;
    void (*draw)(IconCanvas&);
};

constexpr std::array kIcons{
    Entry{"check", Check},         Entry{"cross", Cross},        Entry{"heart", Heart},
    Entry{"heart_outline", HeartOutline}, Entry{"sound_on", SoundOn}, Entry{"sound_off", SoundOff},
    Entry{"music_off", MusicOff},  Entry{"help", Help},          Entry{"trophy", Trophy},
    Entry{"star", Star},           Entry{"back", Back},          Entry{"next", Next},
    Entry{"share", Share},         Entry{"play", Play},          Entry{"lock", Lock},
    Entry{"close", Close},         Entry{"home", Home},          Entry{"ranking", Ranking},
    Entry{"brain", Brain},         Entry{"hand", Hand},          Entry{"globe", Globe},
    Entry{"phone", Phone},         Entry{"refresh", Refresh},    Entry{"info", Info},
    Entry{"gear", Gear},           Entry{"hourglass", Hourglass}, Entry{"ring", Ring},
    Entry{"spinner", Spinner},     Entry{"pause", Pause},        Entry{"progress", Progress},
    Entry{"export", Export},       Entry{"trash", Trash},        Entry{"folder", Folder},
    // The games of this folder's GameIcons, by index 0..13.
    Entry{"sequence", gameicons::Sequence},   Entry{"twoShapes", gameicons::TwoShapes},
    Entry{"match", gameicons::Match},         Entry{"frequent", gameicons::Frequent},
    Entry{"reveal", gameicons::Reveal},       Entry{"arithmetic", gameicons::Arithmetic},
    Entry{"search", gameicons::Search},       Entry{"cubes", gameicons::Cubes},
    Entry{"slice", gameicons::Slice},         Entry{"tubes", gameicons::Tubes},
    Entry{"samePicture", gameicons::SamePicture}, Entry{"detail", gameicons::Detail},
    Entry{"memory", gameicons::Memory},       Entry{"wordSearch", gameicons::WordSearch},
};

// Built at compile time from kIcons and in the same order, so the list of names can't drift from
// the table.
constexpr auto kNames = [] {
    std::array<std::string_view, kIcons.size()> names{};
    for (std::size_t i = 0; i < kIcons.size(); ++i) names[i] = kIcons[i].name;
    return names;
}();

const Entry* BuiltIn(std::string_view name) {
    for (const Entry& e : kIcons) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// Added at registration, read whenever an icon is drawn (the picture provider may run on
// a worker), hence the lock.
struct Added {
    std::mutex mutex;
    std::vector<std::pair<std::string, IconDrawing>> icons;
};
Added& TheAdded() {
    static Added added;
    return added;
}

IconDrawing AddedDrawing(std::string_view name) {
    Added& added = TheAdded();
    std::lock_guard lock(added.mutex);
    for (const auto& [n, draw] : added.icons) {
        if (n == name) return draw;
    }
    return nullptr;
}

}  // namespace

// The span points at static data and stays valid for the whole run.
std::span<const std::string_view> IconNames() { return kNames; }

bool AddIcon(std::string_view name, IconDrawing draw) {
    if (!draw || BuiltIn(name)) return false;
    Added& added = TheAdded();
    std::lock_guard lock(added.mutex);
    for (auto& [n, d] : added.icons) {
        if (n == name) {
            d = draw;
            return true;
        }
    }
    added.icons.emplace_back(std::string(name), draw);
    return true;
}

void RemoveAddedIcons() {
    Added& added = TheAdded();
    std::lock_guard lock(added.mutex);
    added.icons.clear();
}

bool HasIcon(std::string_view name) { return BuiltIn(name) || AddedDrawing(name); }

bool DrawIcon(std::string_view name, IconCanvas& canvas) {
    if (const Entry* e = BuiltIn(name)) {
        e->draw(canvas);
        return true;
    }
    if (IconDrawing draw = AddedDrawing(name)) {
        draw(canvas);
        return true;
    }
    return false;
}

}  // namespace content
