#include "content/icons/GameIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace content::gameicons {

namespace {
using Vec2 = engine::Vec2;
// The interface icons' weights: one stroke for the whole set, a lighter one for detail.
constexpr float kStroke = 2.3f;
constexpr float kLight = 1.9f;
constexpr float kBold = 2.9f;
}  // namespace

// A row that grows: a dot, a square, a triangle, each larger than the last.
void Sequence(IconCanvas& c) {
    c.Circle({4.6f, 14.6f}, 2.3f);
    c.RoundRect({8.7f, 10.7f}, {14.3f, 16.9f}, 1.0f);
    const std::array<Vec2, 3> triangle{Vec2{16.4f, 17.0f}, Vec2{21.6f, 17.0f}, Vec2{19.0f, 7.3f}};
    c.Polygon(triangle, 0.5f);
}

// A circle and a square laid over each other.
void TwoShapes(IconCanvas& c) {
    c.Ring({9.3f, 9.3f}, 5.6f, kStroke);
    c.RoundRectOutline({10.3f, 10.3f}, {20.7f, 20.7f}, 2.0f, kStroke);
}

// Two cards showing the same sign.
void Match(IconCanvas& c) {
    c.RoundRectOutline({2.7f, 4.3f}, {11.1f, 19.7f}, 2.0f, kStroke);
    c.RoundRectOutline({12.9f, 4.3f}, {21.3f, 19.7f}, 2.0f, kStroke);
    c.Circle({6.9f, 12.0f}, 2.2f);
    c.Circle({17.1f, 12.0f}, 2.2f);
}

// A tally of counts, one far above the others.
void Frequent(IconCanvas& c) {
    c.RoundRect({3.3f, 12.7f}, {7.7f, 20.3f}, 1.2f);
    c.RoundRect({9.8f, 3.7f}, {14.2f, 20.3f}, 1.2f);
    c.RoundRect({16.3f, 9.7f}, {20.7f, 20.3f}, 1.2f);
}

// An open eye: what was covered comes into sight.
void Reveal(IconCanvas& c) {
    c.Shape({1.5f, 5.0f}, {22.5f, 19.0f}, [](Vec2 p) {
        // The almond of an eye: two circle arcs meeting at the corners.
        const float r = 12.6f, off = 8.4f;
        const float upper = (p - Vec2{12.0f, 12.0f + off}).Length() - r;
        const float lower = (p - Vec2{12.0f, 12.0f - off}).Length() - r;
        const float almond = std::max(upper, lower);
        return std::abs(almond + kStroke * 0.5f) - kStroke * 0.5f;
    });
    c.Circle({12.0f, 12.0f}, 3.1f);
}

// Plus, minus, times and equals, one in each corner.
void Arithmetic(IconCanvas& c) {
    c.Line({3.7f, 7.0f}, {10.3f, 7.0f}, kStroke);
    c.Line({7.0f, 3.7f}, {7.0f, 10.3f}, kStroke);
    c.Line({13.7f, 7.0f}, {20.3f, 7.0f}, kStroke);
    c.Line({4.4f, 14.4f}, {9.6f, 19.6f}, kStroke);
    c.Line({9.6f, 14.4f}, {4.4f, 19.6f}, kStroke);
    c.Line({13.7f, 15.2f}, {20.3f, 15.2f}, kStroke);
    c.Line({13.7f, 18.8f}, {20.3f, 18.8f}, kStroke);
}

// A magnifying glass.
void Search(IconCanvas& c) {
    c.Ring({10.2f, 10.2f}, 6.3f, kStroke);
    c.Line({15.0f, 15.0f}, {20.4f, 20.4f}, kBold);
}

// Three cubes stacked: two below, one on top.
void Cubes(IconCanvas& c) {
    c.RoundRectOutline({2.7f, 12.7f}, {11.1f, 21.1f}, 1.4f, kLight);
    c.RoundRectOutline({12.9f, 12.7f}, {21.3f, 21.1f}, 1.4f, kLight);
    c.RoundRectOutline({7.8f, 3.1f}, {16.2f, 11.5f}, 1.4f, kLight);
    c.Circle({6.9f, 16.9f}, 1.3f);
    c.Circle({17.1f, 16.9f}, 1.3f);
    c.Circle({12.0f, 7.3f}, 1.3f);
}

// A picture cut into three strips, each shifted a little.
void Slice(IconCanvas& c) {
    c.RoundRect({3.3f, 4.3f}, {8.5f, 16.7f}, 1.2f);
    c.RoundRect({9.4f, 7.3f}, {14.6f, 19.7f}, 1.2f);
    c.RoundRect({15.5f, 2.8f}, {20.7f, 15.2f}, 1.2f);
}

// Two test tubes, open at the top with a rim, filled to different heights.
void Tubes(IconCanvas& c) {
    for (const auto& tube : {std::pair{7.4f, 11.6f}, std::pair{16.6f, 7.1f}}) {
        // Plain copies: clang 14 cannot capture structured bindings in a lambda.
        const float cx = tube.first, level = tube.second;
        constexpr float half = 3.1f, bottom = 17.7f;
        c.Line({cx - half, 4.4f}, {cx - half, bottom}, kLight);
        c.Line({cx + half, 4.4f}, {cx + half, bottom}, kLight);
        c.Arc({cx, bottom}, half, 0.0f, 180.0f, kLight);
        c.Line({cx - half - 1.3f, 3.3f}, {cx + half + 1.3f, 3.3f}, kLight);
        c.Shape({cx - half, level}, {cx + half, bottom + half}, [cx, level](Vec2 p) {
            // The liquid: the tube's inside below its level.
            const float inside = (p.y <= bottom ? std::abs(p.x - cx) : (p - Vec2{cx, bottom}).Length()) - (half - 1.6f);
            return std::max(inside, level - p.y);
        });
    }
}

// A photograph: a frame, a mountain and the sun.
void SamePicture(IconCanvas& c) {
    c.RoundRectOutline({2.7f, 4.3f}, {21.3f, 19.7f}, 2.2f, kStroke);
    const std::array<Vec2, 5> land{Vec2{5.6f, 16.6f}, Vec2{10.2f, 10.3f}, Vec2{13.4f, 14.1f}, Vec2{15.6f, 11.9f},
                                   Vec2{18.4f, 16.6f}};
    c.Polygon(land, 0.4f);
    c.Circle({16.2f, 8.6f}, 1.7f);
}

// Cross hairs on a ring: look closely at one spot.
void Detail(IconCanvas& c) {
    c.Ring({12.0f, 12.0f}, 6.7f, kStroke);
    c.Circle({12.0f, 12.0f}, 2.1f);
    c.Line({12.0f, 1.9f}, {12.0f, 5.1f}, kStroke);
    c.Line({12.0f, 18.9f}, {12.0f, 22.1f}, kStroke);
    c.Line({1.9f, 12.0f}, {5.1f, 12.0f}, kStroke);
    c.Line({18.9f, 12.0f}, {22.1f, 12.0f}, kStroke);
}

// A three-by-three grid with the cells to remember filled in.
void Memory(IconCanvas& c) {
    constexpr float start = 2.9f, cell = 5.4f, gap = 1.7f;
    constexpr bool filled[3][3] = {{true, false, false}, {false, true, true}, {false, false, true}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Vec2 min{start + col * (cell + gap), start + row * (cell + gap)};
            const Vec2 max{min.x + cell, min.y + cell};
            if (filled[row][col]) c.RoundRect(min, max, 1.2f);
            else c.RoundRectOutline(min, max, 1.2f, 1.3f);
        }
    }
}

// Letters in rows, one word of them ringed.
void WordSearch(IconCanvas& c) {
    for (float y : {4.6f, 19.4f}) {
        for (float x : {5.6f, 12.0f, 18.4f}) c.Circle({x, y}, 1.4f);
    }
    c.RoundRectOutline({2.3f, 8.7f}, {21.7f, 15.3f}, 3.3f, kLight);
    for (float x : {6.4f, 12.0f, 17.6f}) c.Circle({x, 12.0f}, 1.4f);
}

}  // namespace content::gameicons
