#include "game/scenes/GameMenuGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {
// Clear of the title (down to y 94) and the round buttons of the top bar (down to y 88);
// at 1280 x 720 fourteen cards sit where they always have.
constexpr float kAreaTop = 140, kAreaBottom = 40, kAreaSide = 88;

int Scaled(int size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }
}  // namespace

engine::Rect GameMenuGrid::CardArea(engine::Vec2 canvas) {
    return {kAreaSide, kAreaTop, std::max(0.0f, canvas.x - 2 * kAreaSide), std::max(0.0f, canvas.y - kAreaTop - kAreaBottom)};
}

engine::GameObject* GameMenuGrid::AddCard(int index, std::function<void()> onPress) {
    const bool playable = static_cast<bool>(onPress);
    CardParts parts;
    parts.face = Card(gameObject(), "btnGame" + std::to_string(index), kTopLeft, {0, 0}, kCardSize);
    parts.card = parts.face->gameObject();
    auto* button = parts.card->AddComponent<engine::Button>();
    button->targetGraphic = parts.face;
    parts.badge = Box(parts.card, "badge", playable ? palette::primarySoft : engine::Color::Hex(0xECEDF3), 32, kTop, {0, 22},
                      {64, 64});
    parts.badge->raycastTarget = false;
    parts.icon = Icon(parts.badge->gameObject(), "icon", GameCatalogue::Icon(index), playable ? palette::primary : palette::muted,
                      kCenter, {0, 0}, 34);
    parts.name = Label(parts.card, "txtName", LocalizationText::GetText(GameCatalogue::NameKey(index)), palette::type::small,
                       playable ? palette::text : palette::muted, TextAlign::MiddleCenter, kTop, {0, 94}, {132, 52},
                       engine::FontWeight::Bold);
    if (playable) {
        button->AddListener(std::move(onPress));
    } else {
        parts.soon = Label(parts.card, "txtSoon", LocalizationText::GetText("txt_soon"), palette::type::small, palette::muted,
                           TextAlign::MiddleCenter, kBottom, {0, -10}, {132, 24});
        button->SetInteractable(false);
    }
    cards_.push_back(parts);
    return parts.card;
}

void GameMenuGrid::AddPager() {
    pager = Node(gameObject(), "pager", kTopLeft, {0, 0}, {100, GameGridLayout::kPagerHeight});
    previousButton = IconButton(pager, "btnPagePrevious", "back", ButtonStyle::Secondary, kCenter, {-96, 0}, 60);
    previousButton->AddListener([this] { ShowPage(page_ - 1); });
    pageLabel = Label(pager, "txtPage", "", palette::type::body, palette::text, TextAlign::MiddleCenter, kCenter, {0, 0}, {120, 40},
                      engine::FontWeight::Bold);
    nextButton = IconButton(pager, "btnPageNext", "next", ButtonStyle::Secondary, kCenter, {96, 0}, 60);
    nextButton->AddListener([this] { ShowPage(page_ + 1); });
}

// The card's own layout at 1 (as AddCard makes it), times the scale.
void GameMenuGrid::Place(const CardParts& parts, const engine::Rect& rect, float scale) {
    const auto s = [scale](float v) { return v * scale; };
    parts.card->transform()->Place({0, 0}, {rect.x, rect.y}, {rect.width, rect.height});
    parts.face->cornerRadius = s(palette::cardRadius);
    parts.badge->transform()->Place(kTop, {0, s(22)}, {s(64), s(64)});
    parts.badge->cornerRadius = s(32);
    parts.icon->transform()->SetSize({s(34), s(34)});
    parts.name->transform()->Place(kTop, {0, s(94)}, {s(132), s(52)});
    parts.name->fontSize = Scaled(palette::type::small, scale);
    parts.name->minSize = std::max(10, parts.name->fontSize / 2);
    if (parts.soon) {
        parts.soon->transform()->Place(kBottom, {0, s(-10)}, {s(132), s(24)});
        parts.soon->fontSize = Scaled(palette::type::small, scale);
        parts.soon->minSize = std::max(10, parts.soon->fontSize / 2);
    }
}

void GameMenuGrid::Arrange() {
    const engine::Vec2 canvas = engine::Canvas::Size();
    arrangedFor_ = canvas;
    layout_ = GameGridLayout::Arrange(static_cast<int>(cards_.size()), CardArea(canvas), kCardSize, kGap);
    for (size_t k = 0; k < cards_.size(); ++k) Place(cards_[k], layout_.cards[k].rect, layout_.scale);
    if (pager) pager->transform()->Place({0, 0}, {layout_.pager.x, layout_.pager.y}, {layout_.pager.width, layout_.pager.height});
    ShowPage(page_);
}

void GameMenuGrid::ShowPage(int page) {
    page_ = std::clamp(page, 0, layout_.pages - 1);
    for (size_t k = 0; k < cards_.size(); ++k) cards_[k].card->SetActive(layout_.cards[k].page == page_);
    if (pager) pager->SetActive(layout_.pages > 1);
    if (previousButton) previousButton->SetInteractable(page_ > 0);
    if (nextButton) nextButton->SetInteractable(page_ + 1 < layout_.pages);
    if (pageLabel) pageLabel->SetText(std::to_string(page_ + 1) + " / " + std::to_string(layout_.pages));
}

void GameMenuGrid::Update() {
    if (engine::Canvas::Size() != arrangedFor_) Arrange();
}

}  // namespace game
