/*
 * Builds the help card, the exit button, the mascot's host and the covered board for the mode
 * scenes, and wires their callbacks. BuildHelpLayer makes its widgets once and hands Frame a
 * layout callback that moves the same widgets between a landscape and a portrait arrangement. The
 * card starts hidden, with an empty title and text: the mode fills in the words, ShowGameInHelp
 * sets the icon and the preview board, and the mode activates the layer. The objects hang under
 * the parent passed in, and callers get plain pointers to them.
 */
#include "game/modes/ModeLayers.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/platform/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/core/ExitButton.h"
#include "game/modes/HelpPreview.h"
#include "game/core/LocalizationText.h"
#include "game/core/Mascot.h"
#include "game/modes/ModeMascot.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

HelpLayer BuildHelpLayer(engine::GameObject* parent, std::function<void()> onClose, std::function<void()> onNoShow) {
    HelpLayer help;
    help.layer = Fill(parent, "helpLayer");
    Scrim(help.layer, "scrim");
    // The game's icon and name over its board drawn small beside the text that explains it.
    engine::GameObject* card = Card(help.layer, "card", kCenter, {0, 0}, {980, 560})->gameObject();
    help.card = card;
    engine::Image* badge = Box(card, "iconBadge", palette::primarySoft, 36, kTop, {0, 28}, {72, 72});
    badge->raycastTarget = false;
    help.icon = Icon(badge->gameObject(), "icon", "brain", palette::primary, kCenter, {0, 0}, 44);
    help.title = Label(card, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 108},
                       {900, 44}, engine::FontWeight::Bold);
    engine::Image* frame = Box(card, "preview", palette::primarySoft, palette::cardRadius, kTopLeft, {40, 176},
                               {kHelpPreviewWidth, kHelpPreviewWidth * HelpPreview::kBoardHeight / HelpPreview::kBoardWidth});
    frame->raycastTarget = false;
    frame->gameObject()->AddComponent<engine::RectMask>();
    // Shown, never played: the board under it takes no taps.
    auto* still = frame->gameObject()->AddComponent<engine::CanvasGroup>();
    still->interactable = false;
    still->blocksRaycasts = false;
    help.preview = frame->gameObject()->AddComponent<HelpPreview>();
    // Wraps at the body size, never below 22, rather than shrinking to one small line.
    help.text = Label(card, "txtHelp", "", palette::type::body, palette::text, TextAlign::MiddleLeft, kTopRight, {-40, 176},
                      {kHelpTextWidth, 240});
    help.text->shrinkFloor = kHelpTextFloor;
    float playX = onNoShow ? 170 : 0;
    engine::Button* play = MakeButton(card, "btnPlay", LocalizationText::GetText("help_play"), ButtonStyle::Primary, kBottom,
                                      {playX, -64}, {300, 64}, "play");
    // Back closes the layer as its play button does.
    engine::AddBackAction(help.layer, engine::BackAction::Layer, onClose);
    // Moved only now, after the back action was given the callback: once moved from, onClose may
    // be empty.
    play->AddListener(std::move(onClose));
    if (onNoShow) {
        engine::Button* noShow = MakeButton(card, "btnNoShow", LocalizationText::GetText("menu_no_explanation"),
                                            ButtonStyle::Quiet, kBottom, {-170, -64}, {320, 64});
        noShow->AddListener(std::move(onNoShow));
        help.noShowLabel = noShow->gameObject()->Find("Text")->GetComponent<engine::Text>();
    }
    // The card's frame: as made in landscape; on a phone as wide as the screen, the board
    // over the text and the buttons one above the other.
    engine::GameObject* noShowButton = card->Find("btnNoShow");
    engine::GameObject* title = help.title->gameObject();
    engine::GameObject* text = help.text->gameObject();
    engine::GameObject* badgeObject = badge->gameObject();
    engine::GameObject* previewObject = frame->gameObject();
    // Read before the layout callback exists, because its portrait branch writes a new size into
    // this transform. The landscape size and the ratio must come from the size given at the build.
    const engine::Vec2 previewSize = frame->transform()->sizeDelta;
    Frame(help.layer, [=](const engine::ScreenFrame& screen) {
        std::vector<engine::GameObject*> buttons = {card->Find("btnPlay")};
        if (noShowButton) buttons.insert(buttons.begin(), noShowButton);
        if (!screen.portrait()) {
            Put(card, kCenter, {0, 0}, {980, 560});
            Put(badgeObject, kTop, {0, 28}, {72, 72});
            Put(title, kTop, {0, 108}, {900, 44});
            Put(previewObject, kTopLeft, {40, 176}, previewSize);
            Put(text, kTopRight, {-40, 176}, {kHelpTextWidth, 240});
            ButtonRow(buttons, 32, noShowButton ? 660.0f : 300.0f, 64, 40);
            return;
        }
        const float width = screen.size().x - 48, inner = width - 40;
        // Two buttons need 64 * 2 + 12 = 140, one needs 64. The list holds at least the play
        // button, so the unsigned size() - 1 does not wrap.
        const float buttonsHeight = 64.0f * buttons.size() + 12 * (buttons.size() - 1);
        // On a phone the icon stands beside the title, and the board over the text is as
        // wide as it can be up to 320, so that the text keeps its size.
        const float previewWidth = std::min(inner, 320.0f);
        const engine::Vec2 preview{previewWidth, previewWidth * previewSize.y / previewSize.x};
        const float previewTop = 92, textTop = previewTop + preview.y + 12;
        const float height = PutUnderTopBar(card, screen, {width, textTop + 240 + 28 + buttonsHeight + 16});
        Put(badgeObject, kTopLeft, {20, 20}, {56, 56});
        // Keeps the centred title off the icon: on a screen 720 wide the card is 672 and inner is
        // 632, so the title is 496 wide and starts at 88, while the icon ends at 76.
        Put(title, kTop, {0, 20}, {inner - 2 * 68, 56});
        Put(previewObject, kTop, {0, previewTop}, preview);
        // The text takes the room between the board and the buttons.
        Put(text, kTop, {0, textTop}, {inner, std::max(0.0f, height - textTop - 28 - buttonsHeight - 16)});
        std::reverse(buttons.begin(), buttons.end());  // play first, on top
        ButtonColumn(buttons, 28, inner, 64);
    });
    help.layer->SetActive(false);
    return help;
}

void ShowGameInHelp(const HelpLayer& help, int gameIndex) {
    if (help.icon) help.icon->SetSprite(engine::Resources::LoadPicture(std::string("icon/").append(GameCatalogue::Icon(gameIndex))));
    if (help.preview) help.preview->Show(gameIndex);
}

// For a mode that keeps just the layer object. The paths repeat the names BuildHelpLayer gives its
// widgets, so a rename there must be made here too, or the card silently keeps the previous
// picture.
void ShowGameInHelp(engine::GameObject* helpLayer, int gameIndex) {
    if (!helpLayer) return;
    HelpLayer help;
    engine::GameObject* icon = helpLayer->transform()->Find("card/iconBadge/icon");
    engine::GameObject* preview = helpLayer->transform()->Find("card/preview");
    help.icon = icon ? icon->GetComponent<engine::Image>() : nullptr;
    help.preview = preview ? preview->GetComponent<HelpPreview>() : nullptr;
    ShowGameInHelp(help, gameIndex);
}

engine::GameObject* BuildExitButton(engine::GameObject* parent, bool showInterstitial) {
    engine::Button* button = IconButton(parent, "btnExit", "back", ButtonStyle::Secondary, kTopLeft, {56, 56}, 64);
    auto* exit = button->gameObject()->AddComponent<ExitButton>();
    exit->showInterstitial = showInterstitial;
    engine::AddBackAction(button->gameObject(), engine::BackAction::Screen, [exit] { exit->Leave(); });
    return button->gameObject();
}

ModeMascot* BuildModeMascot(engine::GameObject* parent, engine::GameObject* zone, engine::GameObject* cover, const HelpLayer* help) {
    engine::GameObject* host = Fill(parent, "mascotHost");
    auto* mode = host->AddComponent<ModeMascot>();
    mode->mascot = Mascot::Create(host, "mascot", kBottomLeft, {ModeMascot::kEdge, -ModeMascot::kEdge}, ModeMascot::kWidths[0]);
    // Only the figure is hidden. The host stays active, so that ModeMascot::Update can run and
    // show the figure once it has found a free place.
    mode->mascot->gameObject()->SetActive(false);
    mode->gameZone = zone;
    mode->loadingLayer = cover;
    if (help) {
        mode->helpLayer = help->layer;
        mode->helpCard = help->card;
    }
    return mode;
}

void BuildGameUnderCover(int index, engine::GameObject* zone, engine::GameObject* cover) {
    GameCatalogue::Instantiate(index, zone);
    // The game has to be in the zone first, as the preparation works on what the zone holds. With
    // no cover, or a hidden one, the game is still built and the preparation is skipped.
    if (cover && cover->activeInHierarchy()) engine::Canvas::PrepareUnderCover(zone, cover);
}

}  // namespace game
