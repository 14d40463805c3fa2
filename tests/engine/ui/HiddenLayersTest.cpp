// Layers made ready before they show: a hidden layer prepared at the end of frames, and a
// layer that comes unasked (a question) held back until it is ready, so that the frame
// showing it makes no shadow or label of its own.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextWorker.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/World.h"

namespace {

// A card with a soft shadow and a label over the whole canvas, under a scrim.
struct Dialog {
    engine::GameObject* root = nullptr;
    engine::Text* label = nullptr;
};

Dialog MakeDialog(const std::string& name) {
    Dialog d;
    d.root = engine::GameObject::Create(name);
    d.root->transform()->Place({0, 0}, {0, 0}, {1280, 720});
    d.root->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.4f));
    engine::GameObject* card = engine::GameObject::Create("card", d.root);
    card->transform()->Place({0, 0}, {300, 200}, {680, 320});
    auto* image = card->AddComponent<engine::Image>();
    image->cornerRadius = 24;
    image->shadowAlpha = 0.18f;
    engine::GameObject* text = engine::GameObject::Create("txt", card);
    text->transform()->Place({0, 0}, {40, 40}, {600, 120});
    d.label = text->AddComponent<engine::Text>();
    d.label->fontSize = 36;
    d.label->SetText("Do you agree?");
    return d;
}

class HiddenLayersTest : public ::testing::Test {
protected:
    // Labels are made on the spot, so what is ready when does not hang on the worker's pace.
    void SetUp() override { engine::TextWorker::SetEnabled(false); }
    void TearDown() override { engine::TextWorker::SetEnabled(true); }
    void StartScene() {
        world.NewScene("Hidden", [](engine::Scene&) {
            engine::GameObject* background = engine::GameObject::Create("background");
            background->transform()->Place({0, 0}, {0, 0}, {1280, 720});
            background->AddComponent<engine::Image>()->SetColor(engine::Color(0.9f, 0.9f, 1, 1));
        });
        world.Step();  // the scene's first picture
    }
    testsupport::World world;
};

TEST_F(HiddenLayersTest, AQuestionShowsOnceReadyAndItsFrameMakesNothingNew) {
    world.EnableRendering();
    StartScene();
    Dialog dialog = MakeDialog("question");
    engine::Canvas::ShowWhenPrepared(dialog.root);
    EXPECT_FALSE(dialog.root->activeSelf()) << "held back while its shapes and label are made";

    // Prepared at the end of frames, a few milliseconds in each.
    ASSERT_TRUE(world.StepUntil([&] { return dialog.root->activeSelf(); }, 1));
    EXPECT_FALSE(dialog.label->Pending());
    EXPECT_GT(dialog.label->LastWidth(), 0) << "the label was made while the question was hidden";

    const size_t shapes = world.renderer()->CachedShapes();
    world.Step();  // the frame that shows it
    EXPECT_EQ(world.renderer()->CachedShapes(), shapes) << "the card and its shadow were made before";
}

TEST_F(HiddenLayersTest, WithoutPreparingAQuestionShowsAtOnce) {
    // No renderer: nothing is prepared, and nothing may wait for it.
    StartScene();
    Dialog dialog = MakeDialog("question");
    engine::Canvas::ShowWhenPrepared(dialog.root);
    EXPECT_TRUE(dialog.root->activeSelf());
    world.Step();
    EXPECT_TRUE(dialog.root->activeSelf());
}

TEST_F(HiddenLayersTest, ALayerGoneBeforeItWasReadyIsForgotten) {
    world.EnableRendering();
    StartScene();
    Dialog first = MakeDialog("first");
    Dialog second = MakeDialog("second");
    engine::Canvas::ShowWhenPrepared(first.root);
    engine::Canvas::ShowWhenPrepared(second.root);
    engine::GameObject::Destroy(first.root);  // answered elsewhere, or its scene was left
    EXPECT_TRUE(world.StepUntil([&] { return second.root->activeSelf(); }, 1)) << "the one behind it still shows";

}

TEST_F(HiddenLayersTest, AHiddenLayerIsPreparedAndStaysHidden) {
    world.EnableRendering();
    StartScene();
    Dialog later = MakeDialog("later");
    later.root->transform()->Place({0, 0}, {0, 0}, {1000, 600});  // a card of its own size
    later.root->SetActive(false);
    const size_t shapes = world.renderer()->CachedShapes();
    engine::Canvas::PrepareWhileHidden(later.root);
    world.Step(10);
    EXPECT_FALSE(later.root->activeSelf()) << "only its caches are made";
    EXPECT_GT(world.renderer()->CachedShapes(), shapes);

    later.root->SetActive(true);
    const size_t prepared = world.renderer()->CachedShapes();
    world.Step();
    EXPECT_EQ(world.renderer()->CachedShapes(), prepared);
}

}  // namespace
