// The games' own graphics tell their look: for every change in the table, the look
// summary changes exactly when the drawn pixels do (a change it misses leaves a stale
// picture on a partly redrawn screen; one it reports for nothing redraws for nothing).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/games/g07_cube_tower/TowerPicture.h"
#include "game/games/g07_cube_tower/TowerView.h"
#include "game/games/g11_picture_detail/CloseUpImage.h"
#include "support/World.h"

namespace {

using engine::Color;
using engine::GameObject;

// Copies the whole buffer, pitch times height bytes, so that two frames can be compared with one
// vector comparison after the surface has been drawn over.
std::vector<uint8_t> Pixels(SDL_Surface* s) {
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + size_t(s->pitch) * s->h};
}

// Red grows with x and green with y, so neighbouring pixels differ and a shifted or differently
// cropped picture shows in the comparison. The factor 4 keeps 63 * 4 = 252 within a byte. Only the
// low byte of `tint` is used, as blue: with 0x20 the top right pixel is 0xFFFC0020.
std::shared_ptr<engine::Sprite> Gradient(uint32_t tint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 64; ++y) {
        // The pitch counts bytes, so it is divided by 4 to step in 32-bit pixels.
        for (int x = 0; x < 64; ++x) static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = 0xFF000000u | (x * 4 << 16) | (y * 4 << 8) | (tint & 0xFF);
    }
    return engine::Sprite::FromSurface("gradient", s);
}

// One row of a table. The changes add up, each acting on the state the earlier ones left, so
// moving a row can turn its expected result around.
struct Case {
    std::string name;
    std::function<void()> change;
    bool changesPixels;
};

// Draws each frame whole, so that the surface shows the real state of the graphic whatever its
// look summary says, and compares the two in Check.
class CustomGraphicsLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.NewScene();
        world.EnableRendering();
        engine::Canvas::SetPartialRedraw(false);  // the truth: every frame drawn whole
    }
    // The switch is static and would stay off for the tests that follow.
    void TearDown() override { engine::Canvas::SetPartialRedraw(true); }

    // Draws once for a starting picture, then for each case records look and pixels, applies the
    // change, draws one frame and compares both with what was recorded. A summary equal to
    // kLookUnknown fails too, since it tells nothing about the picture.
    void Check(const engine::Graphic& graphic, const std::vector<Case>& cases) {
        world.Step(1);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const uint64_t look = graphic.LookHash();
            const std::vector<uint8_t> before = Pixels(world.surface());
            c.change();
            world.Step(1);
            EXPECT_NE(graphic.LookHash(), engine::Graphic::kLookUnknown);
            const bool pixelsChanged = Pixels(world.surface()) != before;
            // The table is checked against the pixels first. If they disagree the test stops,
            // because the comparison of the looks would then rest on a wrong expectation.
            ASSERT_EQ(pixelsChanged, c.changesPixels) << "the case itself is wrong";
            // Holds both ways: a missed change fails here just as a change reported without any
            // new pixels does.
            EXPECT_EQ(graphic.LookHash() != look, pixelsChanged);
        }
    }
    testsupport::World world;
};

TEST_F(CustomGraphicsLookTest, TheTurningTower) {
    GameObject* zone = GameObject::Create("zone");
    zone->transform()->Place({0, 0}, {100, 100}, {500, 520});
    auto* view = zone->AddComponent<game::TowerView>();
    view->materials = {Color::Hex(0x3366CC), Color::Hex(0xCC6633)};
    game::Tower tower;
    // Each place holds an index into `materials`, and -1 leaves it without a cube. Here two cubes
    // use materials 0 and 1, so the material appended later as number 2 cannot show.
    tower.fill(-1);
    tower[0] = 0;
    tower[4] = 1;
    view->SetTower(tower);
    // The first case expects no change from a yaw of -30, so it relies on that being the turn the
    // view starts with.
    Check(*view, {
                     {"the same turn again", [&] { view->SetYaw(-30); }, false},
                     {"turned", [&] { view->SetYaw(10); }, true},
                     {"its own colour, which it does not draw", [&] { view->SetColor(Color::Hex(0xFF0000)); }, false},
                     {"a material's colour", [&] { view->materials[1] = Color::Hex(0x22AA22); }, true},
                     {"a material no cube uses", [&] { view->materials.push_back(Color::Hex(0x123456)); }, false},
                     {"another cube", [&] { tower[1] = 0; view->SetTower(tower); }, true},
                     {"the field of view", [&] { view->SetFieldOfView(25); }, true},
                     {"the plate", [&] { view->plateColour = Color::Hex(0x101010); }, true},
                 });
}

TEST_F(CustomGraphicsLookTest, TheFlatTowerPicture) {
    GameObject* picture = GameObject::Create("picture");
    picture->transform()->Place({0, 0}, {100, 100}, {180, 180});
    auto* drawing = picture->AddComponent<game::TowerPicture>();
    drawing->SetColor(Color::Hex(0xEEEEEE));
    std::vector<engine::Image*> parts;
    for (int k = 0; k < 3; ++k) {
        GameObject* o = GameObject::Create("part" + std::to_string(k), picture);
        // The parts stand side by side at x = 10, 60 and 110, each 40 wide, so none covers another
        // and a change to one of them is visible.
        o->transform()->Place({0, 0}, {10.0f + 50 * k, 20}, {40, 40});
        auto* image = o->AddComponent<engine::Image>();
        image->SetColor(Color::Hex(0x3366CC));
        drawing->AddPart(image);
        parts.push_back(image);
    }
    // The order matters for the second part: it is hidden first, so its new colour must change
    // neither the pixels nor the look. With the two rows swapped the colour would show. The third
    // part moves from y = 20 to y = 100 with its size unchanged.
    Check(*drawing, {
                        {"a part's colour set to what it is", [&] { parts[0]->SetColor(Color::Hex(0x3366CC)); }, false},
                        {"a part's colour", [&] { parts[0]->SetColor(Color::Hex(0xCC3333)); }, true},
                        {"a part hidden", [&] { parts[1]->gameObject()->SetActive(false); }, true},
                        {"a hidden part's colour", [&] { parts[1]->SetColor(Color::Hex(0x00FF00)); }, false},
                        {"a part moved", [&] { parts[2]->gameObject()->transform()->Place({0, 0}, {110, 100}, {40, 40}); }, true},
                        {"the background", [&] { drawing->SetColor(Color::Hex(0xDDDDFF)); }, true},
                    });
}

TEST_F(CustomGraphicsLookTest, TheCloseUpSeenThroughItsCard) {
    GameObject* card = GameObject::Create("card");
    card->transform()->Place({0, 0}, {300, 200}, {120, 120});
    GameObject* o = GameObject::Create("closeUp", card);
    // Anchors and pivot at one half keep the picture centred on its card. At 300 by 300 it is
    // larger than the 120 by 120 card, which therefore shows only the middle of it.
    o->transform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    o->transform()->pivot = {0.5f, 0.5f};
    o->transform()->anchoredPosition = {0, 0};
    o->transform()->sizeDelta = {300, 300};
    auto* image = o->AddComponent<game::CloseUpImage>();
    image->SetSprite(Gradient(0x20));
    // The card's centre stays at 300 + 60 = 280 + 80 = 360, so the picture does not move while the
    // wider card uncovers 20 more columns on each side. The look must therefore depend on the
    // card's rectangle as well as on the image's own.
    Check(*image, {
                      {"the card wider, the picture where it was",
                       [&] { card->transform()->Place({0, 0}, {280, 200}, {160, 120}); }, true},
                      {"a fill it does not use", [&] { image->SetFillAmount(0.5f); }, false},
                      {"another picture", [&] { image->SetSprite(Gradient(0xE0)); }, true},
                      {"its colour", [&] { image->SetColor(Color::Hex(0x808080)); }, true},
                  });
}

}  // namespace
