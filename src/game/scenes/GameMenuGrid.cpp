#include "game/scenes/GameMenuGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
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

// Whether a label's text fits its box as it will be drawn: in the output's pixels, through
// the screen frame's scale above it (a script's tall marks need those pixels' room).
bool Fits(const engine::Text* label) {
    float scale = engine::Canvas::ScaleFactor();
    for (const engine::GameObject* o = label->gameObject(); o; o = o->parent()) {
        const engine::Transform* t = o->transform();
        if (t->layoutScale) scale *= std::min(std::fabs(t->localScale.x), std::fabs(t->localScale.y));
    }
    const engine::Vec2 box = label->transform()->sizeDelta;
    return label->FitIn(static_cast<int>(box.x * scale), static_cast<int>(box.y * scale), scale, label->alignment).fits;
}
}  // namespace

engine::Rect GameMenuGrid::CardArea(engine::Vec2 canvas) {
    if (engine::ScreenFrame::PortraitCanvas(canvas)) {
        // A phone's frame: below the title, the round buttons and the adaptive switch, above
        // the suggestion line, 24 from the sides.
        return {24, kPortraitTop, std::max(0.0f, canvas.x - 48), std::max(0.0f, canvas.y - kPortraitTop - kPortraitBottom)};
    }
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
    parts.name->alignment = TextAlign::MiddleCenter;
    parts.name->fontSize = Scaled(palette::type::small, scale);
    parts.name->minSize = std::max(10, parts.name->fontSize / 2);
    if (parts.soon) {
        parts.soon->transform()->Place(kBottom, {0, s(-10)}, {s(132), s(24)});
        parts.soon->fontSize = Scaled(palette::type::small, scale);
        parts.soon->minSize = std::max(10, parts.soon->fontSize / 2);
    }
}

// On a phone a game is a row: its badge at the start, its name beside it, on two lines
// when it needs them, at the small size whatever the row's width; a tag at the row's end
// (in a row alone on its line, above a name too long to stand beside it).
void GameMenuGrid::PlaceRow(const CardParts& parts, const engine::Rect& rect, bool alone) {
    parts.card->transform()->Place({0, 0}, {rect.x, rect.y}, {rect.width, rect.height});
    parts.face->cornerRadius = palette::cardRadius;
    parts.badge->transform()->Place(kLeft, {10, 0}, {48, 48});
    parts.badge->cornerRadius = 24;
    parts.icon->transform()->SetSize({28, 28});
    const float nameTop = parts.soon ? -10.0f : 0.0f;
    const float nameWidth = rect.width - 74;
    if (parts.tag) {
        const float tagHeight = kRowTagHeight, width = parts.tagWidth;
        Put(parts.tag, kRight, {-8, 0}, {width, tagHeight});
        parts.name->transform()->Place(kLeft, {66, 0}, {std::max(0.0f, nameWidth - width - 8), rect.height - 8});
        if (alone && !Fits(parts.name)) {
            Put(parts.tag, kTopRight, {-8, 4}, {width, tagHeight});
            parts.name->transform()->Place(kBottomLeft, {66, -4}, {nameWidth, rect.height - 12 - tagHeight});
        }
        if (engine::GameObject* label = parts.tag->Find("txt")) label->transform()->SetSize({width - 12, tagHeight});
        if (auto* pill = parts.tag->GetComponent<engine::Image>()) pill->cornerRadius = tagHeight / 2;
    } else {
        parts.name->transform()->Place(kLeft, {66, nameTop}, {nameWidth, parts.soon ? 44.0f : rect.height - 8});
    }
    parts.name->alignment = TextAlign::MiddleLeft;
    parts.name->fontSize = palette::type::small;
    parts.name->minSize = palette::type::small;
    if (parts.soon) {
        parts.soon->transform()->Place(kBottomLeft, {66, -4}, {rect.width - 74, 26});
        parts.soon->fontSize = palette::type::small;
        parts.soon->minSize = palette::type::small;
    }
}

void GameMenuGrid::Arrange() {
    const engine::ScreenFrame* frame = engine::ScreenFrame::Of(gameObject());
    const engine::Vec2 canvas = frame ? frame->size() : engine::Canvas::Size();
    arrangedFor_ = canvas;
    const bool rows = engine::ScreenFrame::PortraitCanvas(canvas);
    const engine::Rect area = CardArea(canvas);
    if (rows) {
        // Two columns of rows filling the width, never smaller than they are made; one
        // column (on pages if need be) when a name has a word too long for half the width.
        for (int columns = 2; columns >= 1; --columns) {
            const engine::Vec2 row{(area.width - kRowGap.x * static_cast<float>(columns - 1)) / static_cast<float>(columns), kRowHeight};
            layout_ = GameGridLayout::Arrange(static_cast<int>(cards_.size()), area, row, kRowGap, 1, 1);
            bool namesFit = true;
            for (size_t k = 0; k < cards_.size(); ++k) {
                PlaceRow(cards_[k], layout_.cards[k].rect, columns == 1);
                namesFit = namesFit && Fits(cards_[k].name);
            }
            if (namesFit) break;
        }
    } else {
        layout_ = GameGridLayout::Arrange(static_cast<int>(cards_.size()), area, kCardSize, kGap);
        for (size_t k = 0; k < cards_.size(); ++k) Place(cards_[k], layout_.cards[k].rect, layout_.scale);
    }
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

void GameMenuGrid::SetTag(int index, engine::GameObject* tag, float width) {
    if (index < 0 || index >= static_cast<int>(cards_.size())) return;
    CardParts& parts = cards_[index];
    if (parts.tag == tag && parts.tagWidth == width) return;
    parts.tag = tag;
    parts.tagWidth = width;
    arrangedFor_ = {0, 0};
}

void GameMenuGrid::Update() {
    const engine::ScreenFrame* frame = engine::ScreenFrame::Of(gameObject());
    if ((frame ? frame->size() : engine::Canvas::Size()) != arrangedFor_) Arrange();
}

}  // namespace game
