#pragma once
// The widgets the results screen and the leaderboard screen share: the ten score rows
// (children "Position", "Name", "Points"), the local/online switch ("BtnLocal" and
// "BtnOnline", each with "txt" and "fondo"), and the difficulty badge ("1", "2", "3",
// "txt").
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

// A card holding ten rows named "0".."9"; returns the rows' parent (listPuntuaciones).
engine::GameObject* BuildScoreList(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                   engine::Vec2 position, engine::Vec2 size);
// Writes one row: rank, name, points.
void SetScoreRow(engine::GameObject* list, int row, const std::string& position, const std::string& name,
                 const std::string& points);
// Empties every row: rank k+1, no name, "0".
void BlankScoreRows(engine::GameObject* list);

// The local/online switch; onSelect(0) local, onSelect(1) online.
engine::GameObject* BuildTableSwitch(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                                     std::function<void(int)> onSelect);
// Shows layer `type` of the two and the highlight of the matching side of the switch.
void SelectTable(engine::GameObject* tableSwitch, engine::GameObject* const (&scoreLayers)[2], int type);

// The badge of the difficulty: a label "txt" and one of "1", "2", "3".
engine::GameObject* BuildDifficultyBadge(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position);
// Hides the three, then shows the one of this difficulty (none outside 1..3).
void ShowDifficulty(engine::GameObject* badge, int dificultad);

}  // namespace game
