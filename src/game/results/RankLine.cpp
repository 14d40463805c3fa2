/*
 * Fills a label with the standing of a score. Show first works out a line from the stored runs,
 * then asks the store for a count, and WorldText turns that into a percentage when it can. A
 * request number ties each answer to the Show that asked for it.
 */
#include "game/results/RankLine.h"

#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/TextFormat.h"
#include "game/core/UiKit.h"
#include "game/scores/RunHistory.h"
#include "services/leaderboard/LeaderboardStore.h"

namespace game {

// An empty or contradictory count gives no text. Multiplying before dividing keeps the whole
// percentage: a total of 200 with 53 higher gives 147 * 100 / 200 = 73.
std::optional<std::string> RankLine::WorldText(const services::RankCount& rank) {
    if (rank.total <= 0 || rank.higher < 0 || rank.higher > rank.total) return std::nullopt;
    const int64_t percent = (rank.total - rank.higher) * 100 / rank.total;
    return FillText(LocalizationText::GetText("rank_world"), {std::to_string(percent)});
}

std::string RankLine::HistoryText(int higher, int total) {
    if (total <= 1) return LocalizationText::GetText("rank_history_first");
    if (higher <= 0) return FillText(LocalizationText::GetText("rank_history_best"), {std::to_string(total)});
    return FillText(LocalizationText::GetText("rank_history"), {Ordinal(higher + 1), std::to_string(total)});
}

void RankLine::Show(const std::string& collection, const RunRecord& run) {
    if (label) label->SetText("");
    // Raised before the early return, so an answer still on its way for an earlier run cannot fill
    // the line just cleared.
    const int request = ++request_;
    if (run.mode.empty()) return;
    // The history's line is decided now, while the run is the last one stored.
    const int higher = RunHistory::CountHigher(run.mode, run.difficulty, run.score, run.id);
    // A run with id 0 is added by hand: 40 counted runs become 41.
    const int total = RunHistory::RunCount(run.mode, run.difficulty) + (run.id == 0 ? 1 : 0);
    std::string fallback = HistoryText(higher, total);
    if (collection.empty()) {
        if (label) label->SetText(fallback);
        return;
    }
    if (!store_) store_ = std::make_unique<services::LeaderboardStore>();
    // The store drops the answer when this component goes; a newer Show overrides an older.
    store_->LoadRank(collection, run.score, [this, request, fallback](std::optional<services::RankCount> rank) {
        if (request != request_ || !label) return;
        // No answer and an unusable count end alike, with the history's line.
        std::optional<std::string> world = rank ? WorldText(*rank) : std::nullopt;
        label->SetText(world ? *world : fallback);
    });
}

void RankLine::OnDestroy() { store_.reset(); }

RankLine* BuildRankLine(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::Text* label = ui::Label(parent, "txtRank", "", palette::type::small, palette::primary, engine::TextAlign::MiddleCenter,
                                    anchor, position, size, engine::FontWeight::Bold);
    auto* line = label->gameObject()->AddComponent<RankLine>();
    line->label = label;
    return line;
}

}  // namespace game
