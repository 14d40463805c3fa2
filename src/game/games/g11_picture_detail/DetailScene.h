#pragma once
// The detailed pictures of the picture-detail game, apart from any drawing: every scene
// has the same eight spots (so the markers over the sample stay put), a different pool
// picture at each spot (from eight look-alike groups, so no two close-ups can be
// confused), and shapes strewn between them for detail. A scene follows from its number.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct DetailShape {
    engine::Vec2 centre;  // picture units, from the picture's middle (y down)
    float size = 10;
    int kind = 0;         // 0 disc, 1 ring, 2 rounded square, 3 diamond
    uint32_t colour = 0xFF000000;
};

struct DetailScene {
    static constexpr int kSpots = 8;
    static constexpr float kPictureSize = 380;  // the sample picture's side in canvas units
    static constexpr float kSpotPictureSize = 96;
    static constexpr int kScenes = 10;
    // The least distance from a spot to the picture's edge.
    static constexpr float kEdgeMargin = 58;

    uint32_t background = 0xFFFFFFFF;
    std::array<std::string, kSpots> pictures;  // pool names, one per spot
    std::vector<DetailShape> shapes;

    // Where the spots are, the same in every scene.
    static const std::array<engine::Vec2, kSpots>& Spots();
    // Scene number n (0 .. kScenes - 1; others wrap round).
    static DetailScene Make(int n);
    // Its resource name, "detail/<n>".
    static std::string Name(int n) { return "detail/" + std::to_string(n); }
    // The scene number of a resource name, or -1.
    static int NumberOf(std::string_view name);
    // The pool pictures of the scene of that name (none for another name).
    static std::vector<std::string> PicturesOf(std::string_view name);
};

}  // namespace game
