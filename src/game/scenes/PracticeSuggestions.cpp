/*
 * Keeps one record of marks per game and hangs the marks on that game's card, found by name.
 * Refresh applies a PracticeAdvice by showing or hiding the marks and measuring the tag, Arrange
 * switches between the portrait and landscape layouts, and Place, run from Update, resizes marks
 * whose card has changed size. Refresh and Arrange both zero placedAt to force a new placing, and
 * both pass the tag to the grid through TellGrid. Marks can be made once their card exists, and
 * portrait_ is right only after Arrange has run.
 */
#include "game/scenes/PracticeSuggestions.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameCatalogue.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/TextFormat.h"
#include "game/core/UiKit.h"
#include "game/modes/PracticeMode.h"
#include "game/scenes/GameMenuGrid.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {
engine::GameObject* CardOf(engine::GameObject* menu, int game) {
    // Game 3 is looked up as "btnGame3", so the card names must keep this pattern; null means
    // there is no such card.
    return menu->Find(("btnGame" + std::to_string(game)).c_str());
}
}  // namespace

// Makes the marks on first use and returns the same record afterwards. Without a card the record
// stays in the map with null pointers, so its users must test one first, and the next call tries
// again. The reference stays valid while other games are added, because std::map does not move its
// elements.
PracticeSuggestions::Marks& PracticeSuggestions::MarksOf(int game) {
    Marks& m = marks_[game];
    if (m.suggested) return m;
    engine::GameObject* card = CardOf(gameObject(), game);
    if (!card) return m;
    m.card = card;
    engine::Image* star = Box(card, "suggested", palette::accent, 18, kTopRight, {-6, 6}, {36, 36});
    // The marks lie on top of the card and must not take the presses meant for it.
    star->raycastTarget = false;
    Icon(star->gameObject(), "icon", "star", engine::Color::White(), kCenter, {0, 0}, 24);
    m.suggested = star->gameObject();
    engine::Image* pill = Box(card, "newForYou", palette::primary, 11, kBottom, {0, -8}, {128, 22});
    pill->raycastTarget = false;
    m.fresh = pill->gameObject();
    m.freshLabel = Label(m.fresh, "txt", "", 15, engine::Color::White(), TextAlign::MiddleCenter, kCenter, {0, 0}, {120, 22},
                         engine::FontWeight::Bold);
    m.freshLabel->bestFit = true;
    m.freshLabel->minSize = 10;
    m.freshLabel->wrap = false;
    m.suggested->SetActive(false);
    m.fresh->SetActive(false);
    return m;
}

engine::GameObject* PracticeSuggestions::SuggestedMark(int game) { return MarksOf(game).suggested; }
engine::GameObject* PracticeSuggestions::NewMark(int game) { return MarksOf(game).fresh; }

// The card's own parts are scaled by the grid; its marks follow the card's size. On a
// phone a row is too low for a mark under the name: the tag, as wide as its text at the
// small size, stands where the grid gives it room beside the name.
void PracticeSuggestions::Place(Marks& m) {
    if (!m.card) return;
    const engine::Rect rect = m.card->transform()->LocalRect();
    const engine::Vec2 size{rect.width, rect.height};
    // Skips a card that has no width yet or has kept its size since the last placing, so a still
    // menu costs little per frame.
    if (size.x <= 0 || size == m.placedAt) return;
    m.placedAt = size;
    auto* pill = m.fresh->GetComponent<engine::Image>();
    if (portrait_) {
        // The tag itself the grid places, with the row's name.
        m.suggested->transform()->Place(kTopLeft, {44, 2}, {24, 24});
        m.suggested->GetComponent<engine::Image>()->cornerRadius = 12;
        if (engine::GameObject* icon = m.suggested->Find("icon")) icon->transform()->SetSize({16, 16});
        return;
    }
    // The width alone sets the scale: at half of kCardSize.x, s is 0.5, the star is 18 by 18 with
    // a radius of 9, and the label's 15 * 0.5, cut to 7, is raised to 10.
    const float s = size.x / GameMenuGrid::kCardSize.x;
    m.suggested->transform()->Place(kTopRight, {-6 * s, 6 * s}, {36 * s, 36 * s});
    m.suggested->GetComponent<engine::Image>()->cornerRadius = 18 * s;
    if (engine::GameObject* icon = m.suggested->Find("icon")) icon->transform()->SetSize({24 * s, 24 * s});
    m.fresh->transform()->Place(kBottom, {0, -8 * s}, {128 * s, 22 * s});
    pill->cornerRadius = 11 * s;
    m.freshLabel->transform()->SetSize({120 * s, 22 * s});
    m.freshLabel->fontSize = std::max(10, static_cast<int>(15 * s));
    m.freshLabel->minSize = 10;
}

// Hands over the tag only in portrait and while it is active, and null otherwise, so this must
// follow any change of portrait_ or of the tag's active state.
void PracticeSuggestions::TellGrid(int game, const Marks& m) {
    const bool tagged = portrait_ && m.fresh->activeSelf();
    if (grid) grid->SetTag(game, tagged ? m.fresh : nullptr, m.tagWidth);
}

void PracticeSuggestions::Arrange(const engine::ScreenFrame& frame) {
    portrait_ = frame.portrait();
    for (auto& [game, m] : marks_) {
        if (!m.fresh) continue;
        // The layout can change while a card keeps its size; zero never equals a real size, so the
        // next Update places the marks again.
        m.placedAt = {0, 0};
        if (portrait_) {
            m.freshLabel->fontSize = palette::type::small;
            m.freshLabel->minSize = palette::type::small;
        } else {
            m.freshLabel->minSize = 10;
        }
        TellGrid(game, m);
    }
    // adaptiveLabel gets no null check of its own below, because the builder sets it together with
    // the toggle.
    engine::GameObject* row = adaptiveToggle ? adaptiveToggle->gameObject()->parent() : nullptr;
    if (!portrait_) {
        if (suggestionLabel) Put(suggestionLabel->gameObject(), kBottom, {0, -10}, {1000, 30});
        if (row) {
            Put(row, kTopRight, {-24, 40}, {200, 56});
            Put(adaptiveLabel->gameObject(), kLeft, {0, 0}, {104, 56});
            adaptiveLabel->alignment = TextAlign::MiddleRight;
            adaptiveLabel->minSize = 11;
            PutSwitch(adaptiveToggle, kRight, {0, 0}, 44);
        }
        return;
    }
    const engine::Vec2 size = frame.size();
    // A frame 390 wide gives an inner width of 342, which leaves the adaptive label 342 - 104 - 12
    // = 226.
    const float inner = size.x - 48;
    // Two lines of the small size between the cards and the frame's edge.
    if (suggestionLabel) Put(suggestionLabel->gameObject(), kBottom, {0, -24}, {inner, GameMenuGrid::kPortraitBottom - 30});
    if (row) {
        // The label from the start, the switch at a thumb's size at the far end.
        Put(row, kTopLeft, {24, 128}, {inner, 56});
        Put(adaptiveLabel->gameObject(), kLeft, {0, 0}, {inner - 104 - 12, 56});
        adaptiveLabel->alignment = TextAlign::MiddleLeft;
        adaptiveLabel->minSize = palette::type::small;
        PutSwitch(adaptiveToggle, kRight, {0, 0}, 56);
    }
}

void PracticeSuggestions::Refresh() { Refresh(PracticeAdvice::Load()); }

void PracticeSuggestions::Refresh(const PracticeAdvice& advice) {
    advice_ = advice;
    for (int game : GameCatalogue::Available()) {
        Marks& m = MarksOf(game);
        if (!m.suggested) continue;
        const bool fresh = std::find(advice_.newForYou.begin(), advice_.newForYou.end(), game) != advice_.newForYou.end();
        m.suggested->SetActive(advice_.suggestedGame == game);
        m.fresh->SetActive(fresh);
        m.freshLabel->SetText(LocalizationText::GetText("practice_new"));
        // The tag's width on a phone: the narrowest that holds the text at the small size.
        m.freshLabel->fontSize = palette::type::small;
        // With the minimum equal to the font size the text has no room to shrink, so the loop
        // measures it at the full small size.
        m.freshLabel->minSize = palette::type::small;
        // Grows in steps of 8 with 16 kept free inside: a text 90 wide fails at 104, which leaves
        // 88, and fits at 112, which leaves 96. It stops at 240 even if the text still does not
        // fit.
        m.tagWidth = 64;
        while (m.tagWidth < 240 &&
               !m.freshLabel->FitIn(static_cast<int>(m.tagWidth - 16), static_cast<int>(GameMenuGrid::kRowTagHeight)).fits) {
            m.tagWidth += 8;
        }
        if (!portrait_) m.freshLabel->minSize = 10;
        // Measuring overwrote the font size, so in landscape Place has to set it again even on a
        // card of unchanged size.
        m.placedAt = {0, 0};
        TellGrid(game, m);
        Place(m);
    }
    if (suggestionLabel) {
        // Without a suggested game the line is emptied, so that no earlier suggestion stays on
        // show.
        suggestionLabel->SetText(advice_.suggestedGame
                                     ? FillText(LocalizationText::GetText("practice_suggested"),
                                                {LocalizationText::GetText(GameCatalogue::NameKey(*advice_.suggestedGame)),
                                                 LocalizationText::GetText(SkillWeakKey(advice_.weakest))})
                                     : std::string());
    }
    if (adaptiveLabel) adaptiveLabel->SetText(LocalizationText::GetText("practice_adaptive"));
    if (adaptiveToggle) adaptiveToggle->SetIsOn(PracticeMode::AdaptiveOn(), false);
}

void PracticeSuggestions::OnEnable() { Refresh(); }

// Checking the card sizes here picks up a rescale by the grid without the grid having to report
// it.
void PracticeSuggestions::Update() {
    for (auto& [game, m] : marks_) Place(m);
}

// Sets up the landscape positions; the caller runs Arrange afterwards to suit the real frame.
PracticeSuggestions* BuildPracticeSuggestions(engine::GameObject* menu, GameMenuGrid* grid) {
    auto* suggestions = menu->AddComponent<PracticeSuggestions>();
    suggestions->grid = grid;
    // The line under the cards, in the margin the grid keeps free.
    suggestions->suggestionLabel = Label(menu, "txtSuggested", "", palette::type::small, palette::text, TextAlign::MiddleCenter,
                                         kBottom, {0, -10}, {1000, 30}, engine::FontWeight::Bold);
    // The adaptive switch at the top, beside the title, away from the way back.
    engine::GameObject* row = Node(menu, "adaptiveOption", kTopRight, {-24, 40}, {200, 56});
    suggestions->adaptiveLabel = Label(row, "txtAdaptive", "", palette::type::small, palette::text, TextAlign::MiddleRight, kLeft,
                                       {0, 0}, {104, 56}, engine::FontWeight::Bold);
    suggestions->adaptiveLabel->bestFit = true;
    suggestions->adaptiveLabel->minSize = 11;
    suggestions->adaptiveToggle = Switch(row, "btnAdaptive", kRight, {0, 0});
    // Passes each change straight to PracticeMode, from which Refresh reads the state back.
    suggestions->adaptiveToggle->onValueChanged.AddListener([](bool on) { PracticeMode::SetAdaptiveOn(on); });
    return suggestions;
}

}  // namespace game
