#include "content/mascot/MascotDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/shapes/ShapeCanvas.h"
#include "content/shapes/ShapeGeometry.h"
#include "engine/core/Math.h"

namespace content {

namespace {

using V = engine::Vec2;

// Soft versions of the game's primary and accent, so that the character sits on every
// screen without shouting over a board.
constexpr uint32_t kBody = 0xFF8E8BF3;
constexpr uint32_t kBodyShade = 0xFF7673E6;
constexpr uint32_t kTummy = 0xFFB4B2F8;
constexpr uint32_t kOutline = 0xFF4845B9;
constexpr uint32_t kInk = 0xFF1B1F3B;
constexpr uint32_t kMouth = 0xFF5B2542;
constexpr uint32_t kTongue = 0xFFFF8197;
constexpr uint32_t kCheek = 0xFFFF8FAA;
constexpr uint32_t kSpark = 0xFFFF9F43;
constexpr uint32_t kSparkEdge = 0xFFDD7A22;
constexpr uint32_t kGold = 0xFFFFC83D;
constexpr uint32_t kGoldEdge = 0xFFD99A14;
constexpr uint32_t kHeart = 0xFFFF6F8E;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kShadow = 0xFF1B1F3B;

constexpr float kEdge = 2.4f;  // the outline, in design units
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

float Circle(V p, V c, float r) { return (p - c).Length() - r; }

// A close approximation that keeps the one-pixel edge ramp even round the whole outline.
float Ellipse(V p, V c, V r) {
    const V q = p - c;
    const float k0 = std::hypot(q.x / r.x, q.y / r.y);
    const float k1 = std::hypot(q.x / (r.x * r.x), q.y / (r.y * r.y));
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(r.x, r.y);
}

float Segment(V p, V a, V b) {
    const V e = b - a, w = p - a;
    const float t = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
    return (w - e * t).Length();
}

float Capsule(V p, V a, V b, float r) { return Segment(p, a, b) - r; }

// A stroke of width w along the arc of radius r round c, from `from` to `to` degrees
// (clockwise on screen from +x), with round ends.
float Arc(V p, V c, float r, float from, float to, float w) {
    const V q = p - c;
    float a = std::atan2(q.y, q.x) / kDeg;
    while (a < from) a += 360;
    while (a > from + 360) a -= 360;
    if (a <= to) return std::abs(q.Length() - r) - w * 0.5f;
    const V e0 = c + V{std::cos(from * kDeg), std::sin(from * kDeg)} * r;
    const V e1 = c + V{std::cos(to * kDeg), std::sin(to * kDeg)} * r;
    return std::min((p - e0).Length(), (p - e1).Length()) - w * 0.5f;
}

// An open mouth: the part of a disc under its flat top edge, corners softened.
float OpenMouth(V p, V c, float r) { return std::max(Circle(p, c, r), c.y - p.y + 0.6f) - 0.6f; }

class Painter {
public:
    Painter(int px, bool mirrored) : canvas_(px, px), scale_(static_cast<float>(px) / 100.0f), mirrored_(mirrored) {}

    // Paints the shape given in design units; the box bounds it in design units too.
    template <class Distance>
    void Paint(V min, V max, Distance&& distance, uint32_t fill, uint32_t edge = 0, float edgeUnits = 0, float opacity = 1) {
        float x0 = min.x + shift_, x1 = max.x + shift_;
        if (mirrored_) {
            const float right = x1;
            x1 = 100 - x0;
            x0 = 100 - right;
        }
        Brush brush{fill, edge, edgeUnits * scale_, 0.0f, opacity};
        const float s = scale_;
        const bool mirrored = mirrored_;
        const float shift = shift_;
        canvas_.Paint(x0 * s - 1, min.y * s - 1, x1 * s + 1, max.y * s + 1,
                      [&](float x, float y) {
                          V p{x / s, y / s};
                          if (mirrored) p.x = 100 - p.x;
                          p.x -= shift;
                          return distance(p) * s;
                      },
                      brush);
    }
    void Disc(V c, float r, uint32_t fill, uint32_t edge = 0, float edgeUnits = 0, float opacity = 1) {
        Paint(c - V{r, r}, c + V{r, r}, [=](V p) { return Circle(p, c, r); }, fill, edge, edgeUnits, opacity);
    }
    void Oval(V c, V r, uint32_t fill, uint32_t edge = 0, float edgeUnits = 0, float opacity = 1) {
        Paint(c - r, c + r, [=](V p) { return Ellipse(p, c, r); }, fill, edge, edgeUnits, opacity);
    }
    void Limb(V a, V b, float r, uint32_t fill, uint32_t edge, float edgeUnits) {
        const V lo{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r}, hi{std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
        Paint(lo, hi, [=](V p) { return Capsule(p, a, b, r); }, fill, edge, edgeUnits);
    }
    void Stroke(V c, float r, float from, float to, float w, uint32_t colour, float opacity = 1) {
        const float reach = r + w;
        Paint(c - V{reach, reach}, c + V{reach, reach}, [=](V p) { return Arc(p, c, r, from, to, w); }, colour, 0, 0, opacity);
    }

    // Moves everything painted from now on along x (towards the face for positive dx).
    void Shift(float dx) { shift_ = dx; }
    PixelBuffer Picture() const { return canvas_.ToPixelBuffer(); }

private:
    ShapeCanvas canvas_;
    float scale_;
    bool mirrored_;
    float shift_ = 0;
};

// --- parts, back to front -------------------------------------------------------------------

constexpr V kBodyCentre{50, 60};
constexpr V kBodyRadii{34, 31};

void Shadow(Painter& p) { p.Oval({50, 95.5f}, {25, 3.2f}, kShadow, 0, 0, 0.14f); }

void Feet(Painter& p) {
    p.Oval({38.5f, 89.5f}, {9.5f, 5.5f}, kBodyShade, kOutline, kEdge);
    p.Oval({61.5f, 89.5f}, {9.5f, 5.5f}, kBodyShade, kOutline, kEdge);
}

// An arm from the shoulder (inside the body, which covers its start) to a round hand, with
// a finger or thumb when one is given: one shape, so one outline goes round all of it.
void Arm(Painter& p, V shoulder, V hand, float handRadius = 6.2f, V digitTip = {}, float digitRadius = 2.7f) {
    const bool digit = digitTip.x != 0 || digitTip.y != 0;
    const float reach = handRadius + 8;
    const V lo{std::min(shoulder.x, hand.x) - reach, std::min(shoulder.y, hand.y) - reach};
    const V hi{std::max(shoulder.x, hand.x) + reach, std::max(shoulder.y, hand.y) + reach};
    p.Paint(lo, hi,
            [=](V q) {
                float d = std::min(Capsule(q, shoulder, hand, 5.2f), Circle(q, hand, handRadius));
                if (digit) d = std::min(d, Capsule(q, hand, digitTip, digitRadius));
                return d;
            },
            kBody, kOutline, kEdge);
}
void BentArm(Painter& p, V shoulder, V elbow, V hand) {
    const V lo{std::min({shoulder.x, elbow.x, hand.x}) - 6, std::min({shoulder.y, elbow.y, hand.y}) - 6};
    const V hi{std::max({shoulder.x, elbow.x, hand.x}) + 6, std::max({shoulder.y, elbow.y, hand.y}) + 6};
    p.Paint(lo, hi, [=](V q) { return std::min(Capsule(q, shoulder, elbow, 5), Capsule(q, elbow, hand, 5)); }, kBody, kOutline, kEdge);
}
void RestingArm(Painter& p, bool left) {
    const V shoulder = left ? V{22, 62} : V{78, 62};
    const V hand = left ? V{13.5f, 72.5f} : V{86.5f, 72.5f};
    p.Limb(shoulder, hand, 5.4f, kBody, kOutline, kEdge);
}

void Body(Painter& p) {
    p.Oval(kBodyCentre, kBodyRadii, kBody, kOutline, kEdge);
    p.Oval({50, 80.5f}, {16, 7.5f}, kTummy, 0, 0, 0.8f);
    // The gloss that makes it round rather than flat.
    p.Oval({37, 41}, {11, 6}, kWhite, 0, 0, 0.38f);
    p.Disc({50.5f, 38.5f}, 2, kWhite, 0, 0, 0.3f);
}

void Antenna(Painter& p) {
    p.Limb({50, 31}, {54, 18.5f}, 1.7f, kOutline, 0, 0);
    p.Disc({55, 14.5f}, 5.6f, kSpark, kSparkEdge, 1.5f);
    p.Disc({53.2f, 12.6f}, 1.7f, kWhite, 0, 0, 0.85f);
}

void Cheeks(Painter& p, float opacity = 0.55f) {
    p.Oval({28.5f, 66}, {6, 3.8f}, kCheek, 0, 0, opacity);
    p.Oval({71.5f, 66}, {6, 3.8f}, kCheek, 0, 0, opacity);
}

// Round eyes with two shines; `look` shifts the pupils sideways.
void OpenEyes(Painter& p, float look = 0) {
    for (float x : {39.0f, 61.0f}) {
        p.Oval({x + look, 55}, {4.6f, 6}, kInk);
        p.Disc({x + look + 1.5f, 52.6f}, 1.8f, kWhite);
        p.Disc({x + look - 1.4f, 57.6f}, 0.85f, kWhite, 0, 0, 0.8f);
    }
}
// Eyes shut with joy: two arches.
void SmilingEyes(Painter& p) {
    p.Stroke({39, 58}, 5, 200, 340, 2.8f, kInk);
    p.Stroke({61, 58}, 5, 200, 340, 2.8f, kInk);
}
// Raised, gently arched brows: an eager, kind look.
void HopefulBrows(Painter& p) {
    p.Stroke({38, 52}, 9.5f, 242, 298, 2.4f, kInk, 0.85f);
    p.Stroke({62, 52}, 9.5f, 242, 298, 2.4f, kInk, 0.85f);
}

void Smile(Painter& p, float radius, float from, float to) { p.Stroke({50, 62.5f}, radius, from, to, 2.6f, kInk); }
void Laugh(Painter& p, V centre, float radius) {
    p.Paint(centre - V{radius + 1, 1}, centre + V{radius + 1, radius + 1}, [=](V q) { return OpenMouth(q, centre, radius); }, kMouth,
            kInk, 1.6f);
    const V tongue = centre + V{0, radius * 0.95f};
    p.Paint(centre - V{radius, 0}, centre + V{radius, radius + 1},
            [=](V q) { return std::max(Circle(q, tongue, radius * 0.62f), OpenMouth(q, centre, radius - 1.6f)); }, kTongue);
}

// A twinkle: two crossed, pointed strokes.
void Sparkle(Painter& p, V c, float r, uint32_t colour) {
    p.Paint(c - V{r, r}, c + V{r, r}, [=](V q) { return std::min(Ellipse(q, c, {r, r * 0.24f}), Ellipse(q, c, {r * 0.24f, r})); },
            colour);
}

void Star(Painter& p, V c, float r) {
    p.Paint(c - V{r, r}, c + V{r, r}, [=](V q) { return ShapeDistance(ShapeKind::Star, (q.x - c.x) / r, (q.y - c.y) / r) * r; }, kGold,
            kGoldEdge, 1.4f);
}

void Heart(Painter& p, V c, float size) {
    // The unit heart's tip is at its origin, y up; here it stands on c + (0, size / 2).
    const V tip = c + V{0, size * 0.5f};
    p.Paint(c - V{size, size}, c + V{size, size},
            [=](V q) { return UnitHeartDistance((q.x - tip.x) / size, (tip.y - q.y) / size) * size; }, kHeart, 0xFFE0486C, 1.2f);
}

}  // namespace

std::string_view MascotMoodName(MascotMood mood) {
    switch (mood) {
        case MascotMood::Idle: return "idle";
        case MascotMood::Greeting: return "greeting";
        case MascotMood::Happy: return "happy";
        case MascotMood::Encouraging: return "encouraging";
        case MascotMood::Proud: return "proud";
        case MascotMood::Pointing: return "pointing";
    }
    return "idle";
}

PixelBuffer DrawMascot(MascotMood mood, int sizePx, bool facingLeft) {
    if (sizePx < 1 || sizePx > kMascotMaxSize) return {};
    Painter p(sizePx, facingLeft);
    // Pointing, it stands a little back, so that its hand has room inside the picture.
    if (mood == MascotMood::Pointing) p.Shift(-3);
    Shadow(p);
    Feet(p);
    // Arms behind the body, so that its outline closes each shoulder.
    switch (mood) {
        case MascotMood::Idle:
            RestingArm(p, true);
            RestingArm(p, false);
            break;
        case MascotMood::Greeting:
            RestingArm(p, true);
            Arm(p, {78, 58}, {90, 38.5f}, 6.6f);
            break;
        case MascotMood::Happy:
            Arm(p, {22, 57}, {10, 37.5f}, 6.8f);
            Arm(p, {78, 57}, {90, 37.5f}, 6.8f);
            break;
        case MascotMood::Encouraging:
            RestingArm(p, true);
            // A thumbs-up.
            Arm(p, {78, 62}, {87.5f, 50}, 7.2f, {86.5f, 39.5f}, 3.6f);
            break;
        case MascotMood::Proud:
            // Hands on hips: upper arm out, forearm back in.
            BentArm(p, {22, 60}, {10.5f, 69}, {20, 79});
            BentArm(p, {78, 60}, {89.5f, 69}, {80, 79});
            break;
        case MascotMood::Pointing:
            RestingArm(p, true);
            // Up and out, towards what stands beside it.
            Arm(p, {77, 58}, {89.5f, 44.5f}, 6.3f, {96.5f, 35.5f}, 3.1f);
            break;
    }
    Body(p);
    Antenna(p);

    switch (mood) {
        case MascotMood::Idle:
            OpenEyes(p);
            Cheeks(p);
            Smile(p, 7, 25, 155);
            break;
        case MascotMood::Greeting:
            OpenEyes(p);
            Cheeks(p);
            Laugh(p, {50, 64.5f}, 7.5f);
            p.Stroke({90, 38.5f}, 12.5f, 280, 322, 2.2f, kOutline, 0.55f);
            p.Stroke({90, 38.5f}, 17, 285, 318, 2.2f, kOutline, 0.35f);
            break;
        case MascotMood::Happy:
            SmilingEyes(p);
            Cheeks(p, 0.7f);
            Laugh(p, {50, 64}, 9);
            Sparkle(p, {14, 20}, 5, kSpark);
            Sparkle(p, {86, 18}, 4, kGold);
            break;
        case MascotMood::Encouraging:
            HopefulBrows(p);
            OpenEyes(p);
            Cheeks(p);
            Smile(p, 6, 30, 150);
            Heart(p, {81, 21}, 8);
            break;
        case MascotMood::Proud:
            SmilingEyes(p);
            Cheeks(p, 0.7f);
            Smile(p, 9, 20, 160);
            Star(p, {50, 80}, 8.5f);
            Sparkle(p, {17, 26}, 5, kGold);
            Sparkle(p, {85, 27}, 6, kGold);
            Sparkle(p, {77, 9}, 3.5f, kSpark);
            break;
        case MascotMood::Pointing:
            OpenEyes(p, 1.9f);
            Cheeks(p);
            Laugh(p, {51, 65}, 5.5f);
            break;
    }
    return p.Picture();
}

}  // namespace content
