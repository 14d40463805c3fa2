/*
 * Shows a place in two steps: Show puts a kept answer on the label at once if it was given for the
 * same best score, then asks the service when that answer is missing, for another score or from
 * another day. The reply goes to the preference store first, and to the label only if no later
 * Show has come in between. Read and the callback share one text format, so a change to either
 * must be made in both.
 */
#include "game/shell/WorldRank.h"

#include <cstdio>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/TextFormat.h"
#include "game/core/UiKit.h"
#include "game/scores/DailyTest.h"
#include "game/scores/OnlineLeaderboard.h"
#include "services/leaderboard/LeaderboardStore.h"

namespace game {

namespace {
// The best score as kept beside its answer: exact for a float, so a changed best is seen.
std::string ScoreText(float score) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(score));
    return text;
}
}  // namespace

bool WorldRank::Read(const std::string& collection, Kept& out) {
    const std::string text = engine::PlayerPrefs::GetString(KeyFor(collection), "");
    char date[16] = {};
    double score = 0;
    long long higher = -1, total = -1;
    // The width of 10 keeps the date within its 16 bytes. Text that ends early is refused:
    // "2027-01-31|172.8" fills two fields, not four. On a refusal out is left as it was.
    if (std::sscanf(text.c_str(), "%10[0-9-]|%lf|%lld|%lld", date, &score, &higher, &total) != 4) return false;
    if (higher < 0 || total < higher) return false;
    out = {date, static_cast<float>(score), higher, total};
    return true;
}

std::string WorldRank::Text(long long higher, long long total) {
    // higher counts the scores above this one, so 1203 of them make place 1204.
    return FillText(LocalizationText::GetText("prg_world_rank"), {std::to_string(higher + 1), std::to_string(total)});
}

void WorldRank::Show(const std::string& collection, float best) {
    // Taken before the early returns, so that even a call that shows nothing makes an older reply
    // miss the label.
    const int request = ++request_;
    if (label) label->SetText("");
    if (collection.empty() || best <= 0 || !OnlineLeaderboard::IsOn()) return;
    const std::string today = DailyTest::Today();
    Kept kept;
    const bool known = Read(collection, kept) && ScoreText(kept.score) == ScoreText(best);
    if (known && label) label->SetText(Text(kept.higher, kept.total));
    if (known && kept.date == today) return;
    if (!store_) store_ = std::make_unique<services::LeaderboardStore>();
    store_->LoadRank(collection, best, [this, request, collection, best, today](std::optional<services::RankCount> rank) {
        if (!rank || rank->total <= 0) return;
        // Stored even when a later Show has replaced this one: the key, score and day are the
        // captured ones, so the entry still matches its question.
        engine::PlayerPrefs::SetString(KeyFor(collection), today + "|" + ScoreText(best) + "|" + std::to_string(rank->higher) +
                                                               "|" + std::to_string(rank->total));
        if (request == request_ && label) label->SetText(Text(rank->higher, rank->total));
    });
}

void WorldRank::OnDestroy() { store_.reset(); }

WorldRank* BuildWorldRank(engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::Text* label = ui::Label(parent, "txtWorldRank", "", palette::type::body, palette::primary, engine::TextAlign::MiddleLeft,
                                    anchor, position, size, engine::FontWeight::Bold);
    auto* rank = label->gameObject()->AddComponent<WorldRank>();
    rank->label = label;
    return rank;
}

}  // namespace game
