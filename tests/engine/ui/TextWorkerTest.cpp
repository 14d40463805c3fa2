// Labels made on the text worker: the same pixels as made on the spot, complete when a
// frame must be, the last text when it changed in quick succession, and a clean stop
// with work in flight.
#include <gtest/gtest.h>
#include <SDL.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ShapingBudget.h"
#include "engine/render/TextWorker.h"
#include "engine/ui/Text.h"
#include "support/World.h"

namespace {

// Latin, Arabic with digits, Devanagari conjuncts, Japanese, a long Russian label that
// must shrink and wrap, and an emoji: every face and both directions.
const std::vector<std::string> kTexts = {
    "Hello, world",
    "النتيجة: 123 نقطة",
    "नमस्ते दुनिया, क्षत्रिय",
    "日本語のテキストを表示します",
    "Конфиденциальность рекламы и данных пользователя",
    "Well done 😀",
};

class TextWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TextWorker::SetEnabled(true);
        world.EnableRendering();
        world.NewScene("Labels", [this](engine::Scene&) {
            labels.clear();
            for (size_t i = 0; i < kTexts.size(); ++i) {
                engine::GameObject* o = engine::GameObject::Create("label" + std::to_string(i));
                o->transform()->Place({0, 0}, {40.0f + 600.0f * (i % 2), 40.0f + 200.0f * (i / 2)}, {420, 90});
                auto* text = o->AddComponent<engine::Text>();
                text->fontSize = 40;
                labels.push_back(text);
            }
        });
        world.Step();  // the scene's first frame, drawn complete with empty labels
    }
    void TearDown() override { engine::TextWorker::SetEnabled(true); }

    void SetTexts(const std::string& suffix = "") {
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(kTexts[i] + suffix);
    }
    int PendingLabels() const {
        int n = 0;
        for (auto* label : labels) n += label->Pending() ? 1 : 0;
        return n;
    }
    // Steps until no label waits for the worker (at most 10 s of real time).
    void StepUntilReady() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            world.Step();
            if (PendingLabels() == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < end);
        FAIL() << PendingLabels() << " labels still wait for the worker";
    }
    std::vector<uint8_t> Picture() {
        SDL_Surface* s = world.surface();
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        return {p, p + size_t(s->pitch) * s->h};
    }
    // The picture with every label made on the spot.
    std::vector<uint8_t> SynchronousPicture(const std::string& suffix = "") {
        engine::TextWorker::SetEnabled(false);
        engine::ShapingBudget::SetUnlimited(true);
        SetTexts(suffix);
        world.Step();
        EXPECT_EQ(PendingLabels(), 0);
        std::vector<uint8_t> picture = Picture();
        engine::ShapingBudget::SetUnlimited(false);
        engine::TextWorker::SetEnabled(true);
        for (auto* label : labels) {
            label->Invalidate();  // made again, by the worker
            label->SetText("");
        }
        world.Step();
        return picture;
    }

    testsupport::World world;
    std::vector<engine::Text*> labels;
};

TEST_F(TextWorkerTest, TheWorkerDrawsTheSamePixelsAsTheMainThreadInEveryScript) {
    const std::vector<uint8_t> reference = SynchronousPicture();
    SetTexts();
    world.Step();
    // The frame did not wait: the labels are being made on the worker.
    EXPECT_GT(PendingLabels(), 0);
    StepUntilReady();
    EXPECT_TRUE(Picture() == reference);
    for (auto* label : labels) EXPECT_GT(label->LastWidth(), 0) << label->text();
}

TEST_F(TextWorkerTest, AFrameThatMustBeCompleteDrawsEveryLabel) {
    const std::vector<uint8_t> reference = SynchronousPicture();
    SetTexts();
    engine::ShapingBudget::RequireCompleteFrame();
    world.Step();
    EXPECT_EQ(PendingLabels(), 0);
    EXPECT_TRUE(Picture() == reference);
}

TEST_F(TextWorkerTest, ALabelChangedInQuickSuccessionEndsWithItsLastText) {
    const std::vector<uint8_t> reference = SynchronousPicture(" (3)");
    SetTexts(" (3)");
    StepUntilReady();
    // Each change lands while the one before is still on the worker, or just done; the
    // last goes back to the picture shown before them.
    for (int round = 0; round < 12; ++round) {
        SetTexts(" (" + std::to_string(round % 3 + 1) + ")" + (round < 11 ? "!" : ""));
        world.Step();
    }
    SetTexts(" (3)");
    StepUntilReady();
    EXPECT_TRUE(Picture() == reference);
}

TEST_F(TextWorkerTest, StoppingWithWorkInFlightSettlesEveryJob) {
    std::vector<std::shared_ptr<engine::TextJob>> jobs;
    for (int i = 0; i < 40; ++i) {
        auto job = std::make_shared<engine::TextJob>();
        job->text = kTexts[i % kTexts.size()] + " " + std::to_string(i);
        job->boxWidth = 600;
        job->boxHeight = 200;
        job->maxSize = job->smallSize = job->minSize = 20 + i;
        jobs.push_back(job);
        engine::TextWorker::Submit(job);
    }
    labels[0]->SetText(kTexts[0]);
    world.Step();  // a label waits too; its job may be dropped by the stop
    engine::TextWorker::Shutdown();
    EXPECT_EQ(engine::TextWorker::Pending(), 0);
    for (auto& job : jobs) {
        EXPECT_TRUE(job->Done() || job->Cancelled());
        if (job->Done()) {
            EXPECT_TRUE(job->surface);
        }
    }
    // The worker starts again for the next labels, and the one whose job was dropped.
    SetTexts();
    StepUntilReady();
    for (auto* label : labels) EXPECT_GT(label->LastWidth(), 0) << label->text();
}

}  // namespace
