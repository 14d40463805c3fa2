// The field's pictures: turned the right way, and made once rather than every frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/games/g06_hidden_objects/AnimationPlayer.h"
#include "game/games/g06_hidden_objects/ObjectPicture.h"
#include "support/World.h"

namespace {

uint32_t PixelAt(SDL_Surface* s, int x, int y) { return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]; }

// 8 x 4: the left half red, the right half blue, all opaque.
SDL_Surface* HalfAndHalf() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = x < 4 ? 0xFFFF0000 : 0xFF0000FF;
    }
    return s;
}

TEST(ObjectPictureTest, AQuarterTurnClockwisePutsTheLeftOnTop) {
    SDL_Surface* source = HalfAndHalf();
    SDL_Surface* turned = game::ObjectPicture::Rotate(source, 90);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->w, 4);
    EXPECT_EQ(turned->h, 8);
    EXPECT_EQ(PixelAt(turned, 2, 1), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(turned, 2, 6), 0xFF0000FFu);
    SDL_FreeSurface(turned);

    // A slight turn keeps the colours and clears the corners it leaves.
    turned = game::ObjectPicture::Rotate(source, 30);
    EXPECT_GT(turned->w, 8);
    EXPECT_EQ(PixelAt(turned, 0, 0) >> 24, 0u);
    SDL_FreeSurface(turned);
    SDL_FreeSurface(source);
}

TEST(ObjectPictureTest, APictureIsMadeOnceAndAgainOnlyWhenItTurnsADegree) {
    testsupport::World world;
    world.NewScene();
    world.EnableRendering();
    engine::GameObject* o = engine::GameObject::Create("apple(Clone)");
    o->transform()->Place({0.5f, 0.5f}, {0, 0}, {64, 64});
    auto* picture = o->AddComponent<game::ObjectPicture>();
    picture->sprite = engine::Sprite::FromSurface("apple", HalfAndHalf());
    world.Step(3);
    EXPECT_EQ(picture->bakeCount(), 1);
    // Falling by fractions of a pixel and turning by less than a degree reuse it.
    for (int i = 1; i <= 10; ++i) {
        o->transform()->SetAnchoredPosition({0.37f * i, 0.61f * i});
        o->transform()->SetRotation(0.04f * i);
        world.Step(1);
    }
    EXPECT_EQ(picture->bakeCount(), 1);
    o->transform()->SetRotation(1.2f);
    world.Step(1);
    EXPECT_EQ(picture->bakeCount(), 2);
}

// The canvas redraws only what changed, so a picture's look changes exactly when its
// pixels do: its sprite, its colour, the whole degree it is turned by, and the pose of
// its animation (a hint pulses in place).
TEST(ObjectPictureTest, ItsLookChangesExactlyWhenItsPixelsDo) {
    testsupport::World world;
    world.NewScene();
    engine::GameObject* o = engine::GameObject::Create("apple(Clone)");
    o->transform()->Place({0.5f, 0.5f}, {0, 0}, {64, 64});
    auto* picture = o->AddComponent<game::ObjectPicture>();
    auto* player = o->AddComponent<game::AnimationPlayer>();
    player->AddStandardClips();
    picture->sprite = engine::Sprite::FromSurface("apple", HalfAndHalf());
    const engine::Rect rect = o->transform()->WorldRect();
    EXPECT_EQ(picture->Overhang(rect), 0);

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool looksDifferent;
    };
    const std::vector<Change> changes = {
        {"turned by less than half a degree", [&] { o->transform()->SetRotation(0.3f); }, false},
        {"turned past half a degree", [&] { o->transform()->SetRotation(0.6f); }, true},
        {"another sprite", [&] { picture->sprite = engine::Sprite::FromSurface("pear", HalfAndHalf()); }, true},
        {"tinted", [&] { picture->SetTint({1, 1, 1, 0.5f}); }, true},
        {"drawn farther back", [&] { picture->depthScale = 0.8f; }, true},
        {"hazed", [&] { picture->haze = 0.3f; }, true},
        {"a hint pulsing", [&] { player->Play("Hint"); world.Step(3, 0.05f); }, true},
    };
    for (const Change& c : changes) {
        const uint64_t before = picture->LookHash();
        c.apply();
        EXPECT_NE(picture->LookHash(), engine::Graphic::kLookUnknown) << c.what;
        EXPECT_EQ(picture->LookHash() != before, c.looksDifferent) << c.what;
    }
    // Swollen by the pulse, it draws past its rectangle, and the canvas is told how far.
    EXPECT_GT(player->pose().scale, 1);
    EXPECT_GT(picture->Overhang(rect), 0);
}

// Farther back, a picture is drawn smaller than its rectangle and paler, and a tap is
// counted by that smaller drawing: what Covers says is what the screen shows.
TEST(ObjectPictureTest, FartherBackItIsDrawnSmallerAndPalerAndCoversOnlyWhatItDraws) {
    testsupport::World world;
    world.NewScene();
    world.EnableRendering();
    engine::GameObject* o = engine::GameObject::Create("apple(Clone)");
    o->transform()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* picture = o->AddComponent<game::ObjectPicture>();
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xFFFF0000);
    picture->sprite = engine::Sprite::FromSurface("apple", red);
    const engine::Rect rect = o->transform()->WorldRect();
    const engine::Vec2 centre = rect.center(), nearEdge{rect.x + 0.1f * rect.width, centre.y};

    // The red pixels drawn across the middle row, and the colour in the middle.
    auto drawn = [&](int& redRun, uint32_t& middle) {
        world.Step(2);
        const engine::Rect px{rect.x * world.renderer()->scale(), rect.y * world.renderer()->scale(),
                              rect.width * world.renderer()->scale(), rect.height * world.renderer()->scale()};
        const int y = static_cast<int>(px.y + px.height / 2), x0 = static_cast<int>(px.x) - 4, w = static_cast<int>(px.width) + 8;
        std::vector<uint32_t> row(w);
        SDL_Rect area{x0, y, w, 1};
        ASSERT_EQ(SDL_RenderReadPixels(world.renderer()->sdl(), &area, SDL_PIXELFORMAT_ARGB8888, row.data(), w * 4), 0) << SDL_GetError();
        redRun = 0;
        for (uint32_t p : row) redRun += ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 200;
        middle = row[w / 2];
    };
    int full = 0, far = 0;
    uint32_t fullMiddle = 0, farMiddle = 0;
    drawn(full, fullMiddle);
    ASSERT_GT(full, 90) << "the whole width drawn red";
    EXPECT_TRUE(picture->Covers(centre));
    EXPECT_TRUE(picture->Covers(nearEdge));

    picture->depthScale = 0.6f;
    picture->haze = 0.5f;
    picture->hazeColour = 0xFFFFFFFF;
    drawn(far, farMiddle);
    EXPECT_NEAR(far, 0.6f * full, 3);
    EXPECT_TRUE(picture->Covers(centre));
    EXPECT_FALSE(picture->Covers(nearEdge)) << "outside the smaller drawing";
    // Half way to white: the red stays, green and blue come up to about half.
    EXPECT_EQ((fullMiddle >> 8) & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>((farMiddle >> 8) & 0xFF), 128, 8);
    EXPECT_NEAR(static_cast<int>(farMiddle & 0xFF), 128, 8);
    EXPECT_EQ((farMiddle >> 16) & 0xFF, 255u);
}

}  // namespace
