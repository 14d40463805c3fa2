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
#include "game/scores/LocalScoreTable.h"
#include "services/leaderboard/LeaderboardStore.h"

namespace engine {
class Image;
}

namespace game {

// A score as the player reads it: two decimals, in the current language's decimal
// separator ("37.44", "37,44" in German). Stored values and the machine-read lines keep
// their own formats; this is for the screen only.
std::string FormatScore(float points);
// The same for a score that arrives as text (the online rows); text that does not read
// as a number is shown as it is.
std::string FormatScoreText(const std::string& points);
// What an empty row shows in place of points.
inline constexpr const char* kNoScore = "\u2014";

// A card holding ten rows named "0".."9"; returns the rows' parent (localScoreList).
engine::GameObject* BuildScoreList(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor,
                                   engine::Vec2 position, engine::Vec2 size);
// Places the list's card (the rows' parent's parent) again, its rows sized for it.
void ArrangeScoreList(engine::GameObject* listCard, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// Writes one row: rank, name, points.
void SetScoreRow(engine::GameObject* list, int row, const std::string& position, const std::string& name,
                 const std::string& points);
// Empties every row: rank k+1, no name, no points (kNoScore).
void BlankScoreRows(engine::GameObject* list);
// Fills the rows from the local table; positions never written stay empty rows.
void FillLocalRows(engine::GameObject* list, const std::vector<LocalScoreTable::Entry>& entries);
// Fills the first rows from the online top ten; the rest keep what they show.
void FillOnlineRows(engine::GameObject* list, const std::vector<services::LeaderboardStore::Row>& rows);

// The tabs of every switch between views (local and online, the two modes, the
// difficulties), on the leaderboard, the results and the progress screens alike: a soft
// track, the shown tab on a primary highlight, every label at one size whether selected
// or not. A tab is an object with a highlight "fondo", an optional "icon" and a label "txt".
engine::GameObject* Tab(engine::GameObject* parent, const std::string& name, const std::string& label, const std::string& icon,
                        std::function<void()> onPress);
// Places a tab's icon and label for its size.
void LayOutTab(engine::GameObject* tab, engine::Vec2 size);
// The highlight and the ink of a shown (selected) or other tab.
void PaintTab(engine::GameObject* tab, bool selected);
// The track a row of tabs sits on.
engine::Image* TabTrack(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// Places the track and shares it out among its tabs (its children, or its siblings laid
// over it).
void ArrangeTabs(const std::vector<engine::GameObject*>& tabs, engine::GameObject* track, engine::Vec2 anchor, engine::Vec2 position,
                 engine::Vec2 size);

// The local/online switch; onSelect(0) local, onSelect(1) online.
engine::GameObject* BuildTableSwitch(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
                                     std::function<void(int)> onSelect);
void ArrangeTableSwitch(engine::GameObject* tableSwitch, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// Shows layer `type` of the two and the highlight of the matching side of the switch.
void SelectTable(engine::GameObject* tableSwitch, engine::GameObject* const (&scoreLayers)[2], int type);

// The badge of the difficulty: a label "txt" and one of "1", "2", "3".
engine::GameObject* BuildDifficultyBadge(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position);
// Hides the three, then shows the one of this difficulty (none outside 1..3).
void ShowDifficulty(engine::GameObject* badge, int difficulty);

}  // namespace game
