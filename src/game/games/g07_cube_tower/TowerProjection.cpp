#include "game/games/g07_cube_tower/TowerProjection.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

struct V3 {
    float x, y, z;
    V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float Dot(const V3& o) const { return x * o.x + y * o.y + z * o.z; }
};

constexpr float kPi = 3.14159265f;

// The six faces of a unit cube by outward normal, with their corners counter-clockwise
// seen from outside.
struct CubeFace {
    V3 normal;
    std::array<V3, 4> corners;  // offsets from the cube's centre
    int dx, dy, dz;             // the neighbour across the face
};
const std::array<CubeFace, 6>& CubeFaces() {
    static const std::array<CubeFace, 6> faces{{
        {{0, 1, 0}, {{{-.5f, .5f, -.5f}, {-.5f, .5f, .5f}, {.5f, .5f, .5f}, {.5f, .5f, -.5f}}}, 0, 1, 0},
        {{0, -1, 0}, {{{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, -.5f, .5f}, {-.5f, -.5f, .5f}}}, 0, -1, 0},
        {{0, 0, 1}, {{{-.5f, -.5f, .5f}, {.5f, -.5f, .5f}, {.5f, .5f, .5f}, {-.5f, .5f, .5f}}}, 0, 0, 1},
        {{0, 0, -1}, {{{.5f, -.5f, -.5f}, {-.5f, -.5f, -.5f}, {-.5f, .5f, -.5f}, {.5f, .5f, -.5f}}}, 0, 0, -1},
        {{1, 0, 0}, {{{.5f, -.5f, .5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {.5f, .5f, .5f}}}, 1, 0, 0},
        {{-1, 0, 0}, {{{-.5f, -.5f, -.5f}, {-.5f, -.5f, .5f}, {-.5f, .5f, .5f}, {-.5f, .5f, -.5f}}}, -1, 0, 0},
    }};
    return faces;
}

}  // namespace

std::vector<TowerFace> TowerProjection::Project(const Tower& tower, engine::Vec2 centre) const {
    const float yaw = yawDegrees * kPi / 180, pitch = elevationDegrees * kPi / 180;
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    const float focal = canvasHeight * 0.5f / std::tan(fovDegrees * kPi / 360);
    // The distance that gives unitsPerCube at 19 degrees: a narrower view shows it larger.
    const float distance = canvasHeight * 0.5f / std::tan(19.0f * kPi / 360) / unitsPerCube;
    const V3 camera{0, distance * sp, distance * cp};  // tower space, turned with the tower

    // World (the tower turned by yaw, its middle at the origin) -> view -> canvas.
    auto turn = [&](const V3& p) { return V3{p.x * cy + p.z * sy, p.y, -p.x * sy + p.z * cy}; };
    auto project = [&](const V3& p) {
        const V3 w = turn(p);
        const float vx = w.x, vy = w.y * cp - w.z * sp;
        const float depth = distance - (w.y * sp + w.z * cp);
        return engine::Vec2{centre.x + vx * focal / depth, centre.y - vy * focal / depth};
    };
    // The camera in the tower's own (unturned) space, to tell which faces look at it.
    const V3 eye{-camera.z * sy, camera.y, camera.z * cy};
    auto distanceTo = [&](const V3& p) {
        const V3 d = eye - p;
        return std::sqrt(d.Dot(d));
    };

    struct Item {
        float depth;
        TowerFace face;
    };
    std::vector<Item> items;

    // The ground plate, one piece a little larger than the tower so that no cube stands on
    // its edge, and the strip that marks its front in the margin, clear of every cube.
    const float ground = -1.5f, margin = 0.16f;
    TowerFace plate;
    plate.corners = {project({-1.5f - margin, ground, -1.5f - margin}), project({-1.5f - margin, ground, 1.5f + margin}),
                     project({1.5f + margin, ground, 1.5f + margin}), project({1.5f + margin, ground, -1.5f - margin})};
    items.push_back({1e9f, plate});
    TowerFace front;
    front.material = -2;
    front.corners = {project({-1.5f - margin, ground, 1.54f}), project({-1.5f - margin, ground, 1.5f + margin}),
                     project({1.5f + margin, ground, 1.5f + margin}), project({1.5f + margin, ground, 1.54f})};
    items.push_back({1e9f, front});

    const V3 light = [] {
        const V3 l{-0.35f, 1.0f, 0.55f};
        return l * (1 / std::sqrt(l.Dot(l)));
    }();
    auto filled = [&](int level, int row, int col) {
        if (level < 0 || level >= kLevels || row < 0 || row >= 3 || col < 0 || col >= 3) return false;
        return tower[level * kPlacesPerLevel + row * 3 + col] >= 0;
    };
    std::vector<Item> cubes;
    for (int level = 0; level < kLevels; ++level) {
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const int material = tower[level * kPlacesPerLevel + row * 3 + col];
                if (material < 0) continue;
                const V3 c{col - 1.0f, level - 1.0f, row - 1.0f};
                for (const CubeFace& f : CubeFaces()) {
                    if (filled(level + f.dy, row + f.dz, col + f.dx)) continue;
                    const V3 mid = c + f.normal * 0.5f;
                    if (f.normal.Dot(eye - mid) <= 0) continue;
                    TowerFace face;
                    face.material = material;
                    // The light turns with the world, not with the tower.
                    const V3 n = turn(f.normal);
                    face.shade = 0.52f + 0.48f * std::max(0.0f, n.Dot(light));
                    for (int k = 0; k < 4; ++k) face.corners[k] = project(c + f.corners[k]);
                    // Cubes are drawn whole, farthest cube first: equal cubes on a grid do
                    // not interleave, and the visible faces of one cube never overlap.
                    cubes.push_back({distanceTo(c), face});
                }
            }
        }
    }
    std::stable_sort(cubes.begin(), cubes.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
    std::vector<TowerFace> out;
    out.reserve(items.size() + cubes.size());
    for (const Item& i : items) out.push_back(i.face);
    for (const Item& i : cubes) out.push_back(i.face);
    return out;
}

}  // namespace game
