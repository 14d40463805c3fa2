/*
 * Generates each scene from its number alone and maps resource names to those numbers and back to
 * the pool pictures used. Make seeds a private generator and draws from it in a fixed order, so
 * adding, removing or moving a draw changes everything drawn after it. PicturesOf relies on this:
 * it makes the scene anew and gets the same pictures that will be drawn.
 */
#include "game/games/g11_picture_detail/DetailScene.h"

#include <charconv>
#include <cmath>

#include "content/pictures/PictureSelection.h"
#include "engine/core/Random.h"

namespace game {

// The index ties a spot to its entry in pictures and to its marker. The rows at y = 132 and -132
// set kEdgeMargin: 190 - 132 = 58.
const std::array<engine::Vec2, DetailScene::kSpots>& DetailScene::Spots() {
    static const std::array<engine::Vec2, kSpots> spots{{
        {-120, -122}, {0, -132}, {120, -122},
        {-64, 0}, {64, 0},
        {-120, 122}, {0, 132}, {120, 122},
    }};
    return spots;
}

int DetailScene::NumberOf(std::string_view name) {
    constexpr std::string_view prefix = "detail/";
    if (name.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view number = name.substr(prefix.size());
    int n = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
    // Checking end refuses trailing text such as "detail/3x"; the range check refuses "detail/10".
    if (ec != std::errc() || end != number.data() + number.size() || n < 0 || n >= kScenes) return -1;
    return n;
}

std::vector<std::string> DetailScene::PicturesOf(std::string_view name) {
    const int n = NumberOf(name);
    if (n < 0) return {};
    const DetailScene scene = Make(n);
    return {scene.pictures.begin(), scene.pictures.end()};
}

DetailScene DetailScene::Make(int n) {
    // The second remainder handles negatives: -1 becomes 9, and 12 becomes 2.
    n = ((n % kScenes) + kScenes) % kScenes;
    // Its own generator: drawing a scene never moves the game's random sequence.
    engine::Pcg32 rng(0x5eed0000u + static_cast<uint64_t>(n) * 7919u);
    DetailScene scene;
    static constexpr uint32_t kBackgrounds[] = {0xFFFDF3E1, 0xFFE8F4FD, 0xFFEAF7EC, 0xFFF6ECFA, 0xFFFFF0F0};
    scene.background = kBackgrounds[n % 5];

    std::vector<std::string> names = content::PictureSelection::AllNames();
    for (int i = 0; i < static_cast<int>(names.size()); ++i) std::swap(names[i], names[rng.Range(i, static_cast<int>(names.size()))]);
    content::PictureSelection::SpreadGroups(names, kSpots);
    for (int s = 0; s < kSpots; ++s) scene.pictures[s] = names[s];

    static constexpr uint32_t kInks[] = {0xFF5B5BD6, 0xFFFF9F43, 0xFF56B4E9, 0xFF009E73, 0xFFCC79A7, 0xFFF0E442, 0xFFD55E00};
    const float half = kPictureSize / 2;
    for (int i = 0; i < 46; ++i) {
        DetailShape shape;
        shape.centre = {rng.Range(-half, half), rng.Range(-half, half)};
        shape.size = rng.Range(10.0f, 30.0f);
        shape.kind = rng.Range(0, 4);
        // Swaps the ink's alpha for 0x99, about 60 %: 0xFF5B5BD6 becomes 0x995B5BD6.
        shape.colour = (kInks[rng.Range(0, 7)] & 0x00FFFFFFu) | 0x99000000u;
        scene.shapes.push_back(shape);
    }
    return scene;
}

}  // namespace game
