#pragma once
// The review of a finished run, over its results screen: one row per game played, in
// play order, with its name, a check or a cross per repetition and the points it brought
// to the score.
#include <functional>

#include "engine/core/GameObject.h"

namespace game {

struct RunRecord;

// The layer (hidden), with its close button and back key calling onClose.
engine::GameObject* BuildReviewLayer(engine::GameObject* parent, std::function<void()> onClose);
// Replaces the rows with those of run.
void FillReviewList(engine::GameObject* reviewLayer, const RunRecord& run);

}  // namespace game
