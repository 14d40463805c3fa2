#pragma once
// The process-wide state the game keeps across scenes, put back to its launch values so
// that one test's mode flags, scores or frozen clock never leak into the next.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "engine/core/GamePause.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/core/LocalizationText.h"

namespace gametest {

inline void ResetGameState() {
    game::GameHelper::ResetForTests();
    game::IqTestMode::score = 0;
    game::SurvivalMode::score = 0;
    engine::Time::timeScale = 1;
    engine::GamePause::Reset();
    game::GameCatalogue::ClearForTests();
    game::LocalizationText::ResetForTests();
}

// Fresh game state around every test; the templates' missing sounds and icons would
// otherwise fill the output with warnings.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine::Log::SetQuiet(false);
        ResetGameState();
    }
};

}  // namespace gametest
