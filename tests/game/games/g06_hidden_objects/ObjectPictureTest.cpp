// The field's pictures: turned the right way, and made once rather than every frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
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

}  // namespace
