/*
 * Builds and runs the screen that ends a practice: a banner, then a card with one mark for each
 * repetition. BuildPracticeResultsLayer makes the objects once and hands them to the component;
 * OnEnable then resets them at each showing and starts separate coroutines for the menu, the
 * confetti and the marks. The counts and results come from GameHelper, and the game's name and
 * icon from the scene's PracticeMode. The frame callback passes the width for the marks to
 * SetMarksArea, and PlaceSlots arranges them within it.
 */
#include "game/results/PracticeResultsScreen.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillsWindow.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/modes/PracticeMode.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/results/OverlayParticlesLayer.h"
#include "game/results/OverlayParticles.h"
#include "game/core/LocalizationText.h"
#include "game/core/TextFormat.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {
// The number of mark slots built. Counts from GameHelper are clamped to it before they are used to
// place or reveal slots.
constexpr int kSlots = 10;
// Takes k from 1 and goes by child order, so the slots must be the zone's first children, in
// order.
engine::GameObject* Slot(engine::GameObject* zone, int k) { return zone ? zone->GetChild(k - 1) : nullptr; }
}  // namespace

// Puts back everything an earlier showing changed, then starts the timed parts. Counted from here,
// the confetti starts at 1.8 seconds, the banner goes at 2.5, and the buttons come and the
// confetti stops at 5.5.
void PracticeResultsScreen::OnEnable() {
    GameHelper::RequestInterstitial();
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource && winSound) audioSource->PlayOneShot(winSound);
    if (openingBanner) openingBanner->SetActive(true);
    StartCoroutine(ShowMenu());
    if (celebrate) StartCoroutine(StartConfettiAfter(1.8f));
    if (exitButton) exitButton->SetActive(false);
    if (againButton) againButton->SetActive(false);
    for (int k = 1; k <= kSlots; ++k) {
        engine::GameObject* slot = Slot(marksRow, k);
        if (!slot) continue;
        // An earlier showing may have left the slot and one of its marks visible; RevealMarks only
        // ever turns them on.
        slot->SetActive(false);
        std::string base = "Obj" + std::to_string(k);
        if (engine::GameObject* ok = marksRow->Find(base + "/ok")) ok->SetActive(false);
        if (engine::GameObject* miss = marksRow->Find(base + "/mal")) miss->SetActive(false);
    }
    if (exitLabel) exitLabel->SetText(LocalizationText::GetText("txt_exit"));
    if (endLevelLabel) {
        static constexpr const char* kLevels[3] = {"diff_easy", "diff_normal", "diff_hard"};
        const int level = GameHelper::practiceEndLevel;
        // Levels run from 1 to 3, so level 2 reads kLevels[1], "diff_normal". Any other value
        // leaves the label empty.
        endLevelLabel->SetText(level >= 1 && level <= 3
                                   ? FillText(LocalizationText::GetText("practice_ended"), {LocalizationText::GetText(kLevels[level - 1])})
                                   : std::string());
    }
    if (againButton) {
        if (engine::GameObject* label = againButton->Find("Text")) {
            label->GetComponent<engine::Text>()->SetText(LocalizationText::GetText("practice_again"));
        }
    }
    // The game just practised, by its name and its icon.
    auto* practice = engine::FindObjectOfType<PracticeMode>();
    // Without a PracticeMode the index is -1. When the catalogue has no such game, the title falls
    // back to the general results text and the icon is hidden.
    const int game = practice ? practice->CurrentGameIndex() : -1;
    if (gameLabel) {
        gameLabel->SetText(GameCatalogue::Exists(game) ? LocalizationText::GetText(GameCatalogue::NameKey(game))
                                                       : LocalizationText::GetText("txt_results"));
    }
    if (gameIcon) {
        gameIcon->SetActive(GameCatalogue::Exists(game));
        if (GameCatalogue::Exists(game)) {
            gameIcon->GetComponent<engine::Image>()->SetSprite(engine::Resources::LoadPicture("icon/" + GameCatalogue::Icon(game)));
        }
    }
    // The slots get their places before RevealMarks starts to show them.
    PlaceSlots(std::clamp(GameHelper::practiceRounds, 0, kSlots));
    StartCoroutine(RevealMarks());
}

void PracticeResultsScreen::SetMarksArea(float width, float rowStep) {
    marksWidth_ = width;
    rowStep_ = rowStep;
    // While the screen is hidden the new area is only stored, since OnEnable places the slots with
    // the current count. While it is showing they move at once.
    if (gameObject()->activeInHierarchy()) PlaceSlots(std::clamp(GameHelper::practiceRounds, 0, kSlots));
}

void PracticeResultsScreen::PlaceSlots(int n) {
    // Besides having nothing to place, a count of 0 would give the clamp below an upper bound
    // under its lower one.
    if (!marksRow || n <= 0) return;
    // As many to a row as the width holds at the full step (ten on a landscape card, with
    // the step narrowed), the rows centred on the area.
    const int perRow = std::clamp(static_cast<int>((marksWidth_ - kSlotSize) / kSlotStep) + 1, 1, n);
    // Rounds up, so that a part-filled row counts: 7 marks at 3 to a row give (7 + 2) / 3 = 3
    // rows. An area at least kMarksRowWidth wide takes one row whatever perRow says.
    const int rows = marksWidth_ >= kMarksRowWidth ? 1 : (n + perRow - 1) / perRow;
    const int inRow = rows == 1 ? n : perRow;
    // A row spans one slot and inRow - 1 steps; the step shrinks when that would pass the width.
    // The max keeps a single slot from dividing by zero.
    const float step = std::min(kSlotStep, (marksWidth_ - kSlotSize) / static_cast<float>(std::max(1, inRow - 1)));
    for (int k = 1; k <= n; ++k) {
        const int row = (k - 1) / inRow, column = (k - 1) % inRow;
        // The last row may be shorter and is centred by its own count: with 7 marks in threes, the
        // seventh is alone in row 2, so its x is (0 - 0 / 2) * step = 0.
        const int count = std::min(inRow, n - row * inRow);
        if (engine::GameObject* slot = Slot(marksRow, k)) {
            slot->transform()->SetAnchoredPosition({(static_cast<float>(column) - (count - 1) / 2.0f) * step,
                                                    -14 + (static_cast<float>(row) - (rows - 1) / 2.0f) * rowStep_});
        }
    }
}

engine::Sequence PracticeResultsScreen::RevealMarks() {
    // Ten slots at most: a count above that has nothing more to show.
    const int n = std::clamp(GameHelper::practiceRounds, 0, kSlots);
    co_await engine::Wait(0.5f);
    for (int i = 0; i < n; ++i) {
        co_await engine::Wait(0.33f);
        if (engine::GameObject* slot = Slot(marksRow, i + 1)) slot->SetActive(true);
        if (audioSource && clickSound) audioSource->PlayOneShot(clickSound, 0.2f);
    }
    for (int i = 0; i < n; ++i) {
        co_await engine::Wait(0.25f);
        if (engine::GameObject* slot = Slot(marksRow, i + 1)) {
            // Any value other than 1 counts as a miss. The two names must match the children
            // BuildPracticeResultsLayer gives each slot.
            const char* mark = GameHelper::practiceRoundsSolved[i] == 1 ? "ok" : "mal";
            if (engine::GameObject* o = slot->Find(mark)) o->SetActive(true);
        }
        co_await engine::Wait(0.25f);
        if (audioSource && showSound) audioSource->PlayOneShot(showSound);
    }
}

// The second wait starts when the first ends, so the buttons come 5.5 seconds after the screen
// opens.
engine::Sequence PracticeResultsScreen::ShowMenu() {
    co_await engine::Wait(2.5f);
    if (openingBanner) openingBanner->SetActive(false);
    co_await engine::Wait(3.0f);
    if (exitButton) exitButton->SetActive(true);
    if (againButton) againButton->SetActive(true);
    if (celebrate) OverlayParticles::StopContinuousParticles();
}

// Runs as its own coroutine so that its wait delays neither the banner nor the marks. The confetti
// begins while the banner still covers the card, and ShowMenu ends it.
engine::Sequence PracticeResultsScreen::StartConfettiAfter(float time) {
    co_await engine::Wait(time);
    OverlayParticles::ShowContinuousParticles();
}

// Serves both the exit button and the back action. The interstitial shown here was requested in
// OnEnable.
void PracticeResultsScreen::OnClickExit() {
    GameHelper::ShowInterstitial();
    gameObject()->SetActive(false);
}

// Closes the results in any case, and restarts the practice only when its game is still known.
// Unlike OnClickExit, it shows no interstitial.
void PracticeResultsScreen::OnClickPlayAgain() {
    auto* practice = engine::FindObjectOfType<PracticeMode>();
    const int game = practice ? practice->CurrentGameIndex() : -1;
    gameObject()->SetActive(false);
    if (practice && GameCatalogue::Exists(game)) practice->OnClickLoadGame(game);
}

engine::GameObject* BuildPracticeResultsLayer(engine::GameObject* parent) {
    engine::GameObject* layer = Fill(parent, "winLayer");
    auto* backdrop = layer->AddComponent<engine::Image>();
    // Opaque: the game menu under it must not show through.
    backdrop->SetColor(palette::backgroundTop);
    // OnEnable looks for the AudioSource on this same object; without one the screen stays silent.
    layer->AddComponent<engine::AudioSource>();
    auto* resultsScreen = layer->AddComponent<PracticeResultsScreen>();
    resultsScreen->winSound = Sound("fanfare");
    resultsScreen->clickSound = Sound("click");
    resultsScreen->showSound = Sound("show");

    engine::GameObject* card = Card(layer, "card", kCenter, {0, -20}, {1000, 480})->gameObject();
    // The game practised names the card: its icon and its name.
    resultsScreen->gameIcon = Icon(card, "gameIcon", "star", palette::primary, kTop, {0, 28}, 56)->gameObject();
    resultsScreen->gameLabel = Label(card, "txtTitle", LocalizationText::GetText("txt_results"), palette::type::heading, palette::text,
                                     TextAlign::MiddleCenter, kTop, {0, 90}, {900, 48}, engine::FontWeight::Bold);
    // After an adaptive practice, the difficulty it ended at, under the game's name.
    resultsScreen->endLevelLabel = Label(card, "txtEndLevel", "", palette::type::body, palette::primary, TextAlign::MiddleCenter, kTop,
                                         {0, 132}, {900, 30}, engine::FontWeight::Bold);
    engine::GameObject* zone = Node(card, "zonaAciertos", kCenter, {0, 0}, {PracticeResultsScreen::kMarksRowWidth, 160});
    resultsScreen->marksRow = zone;
    // OnEnable and RevealMarks find these objects again by child order and by the names "Obj1" to
    // "Obj10", "ok" and "mal", so a change to either must be made there too.
    for (int k = 1; k <= kSlots; ++k) {
        // Placed when the screen is shown, once the number of marks is known.
        const float size = PracticeResultsScreen::kSlotSize;
        engine::Image* slot = Box(zone, "Obj" + std::to_string(k), engine::Color::Hex(0xF4F1FB), size / 2, kCenter, {0, -14},
                                  {size, size});
        slot->raycastTarget = false;
        // The repetition's number under its mark, clear of it.
        Label(slot->gameObject(), "num", std::to_string(k), palette::type::small, palette::muted, TextAlign::MiddleCenter, kBottom,
              {0, 32}, {size, 28}, engine::FontWeight::Bold);
        engine::Image* ok = Box(slot->gameObject(), "ok", palette::correct, 40, kCenter, {0, 0}, {80, 80});
        Icon(ok->gameObject(), "icon", "check", engine::Color::White(), kCenter, {0, 0}, 44);
        engine::Image* miss = Box(slot->gameObject(), "mal", palette::wrong, 40, kCenter, {0, 0}, {80, 80});
        Icon(miss->gameObject(), "icon", "cross", engine::Color::White(), kCenter, {0, 0}, 40);
    }
    // Both buttons are made without text: OnEnable writes their labels at each showing, finding
    // the second one's by the name "Text".
    engine::Button* exit = MakeButton(card, "menuExit", "", ButtonStyle::Secondary, kBottom, {-170, -40}, {320, 64}, "back");
    resultsScreen->exitButton = exit->gameObject();
    resultsScreen->exitLabel = exit->gameObject()->Find("Text")->GetComponent<engine::Text>();
    exit->AddListener([resultsScreen] { resultsScreen->OnClickExit(); });
    engine::Button* again = MakeButton(card, "btnAgain", "", ButtonStyle::Primary, kBottom, {170, -40}, {320, 64}, "refresh");
    again->AddListener([resultsScreen] { resultsScreen->OnClickPlayAgain(); });
    resultsScreen->againButton = again->gameObject();
    SameTextSize(card, {exit->gameObject(), again->gameObject()});
    engine::AddBackAction(layer, engine::BackAction::Layer, [resultsScreen] { resultsScreen->OnClickExit(); });

    // Added after the card, so it draws over it, and the card stays covered until ShowMenu hides
    // the banner.
    engine::GameObject* banner = Fill(layer, "textWin");
    banner->AddComponent<engine::FillsWindow>();
    banner->AddComponent<engine::Image>()->SetColor(palette::backgroundTop);
    Icon(banner, "star", "star", palette::accent, kCenter, {0, -110}, 100);
    engine::Text* bannerText = Label(banner, "txt", LocalizationText::GetText("txt_results"), palette::type::title + 12, palette::text,
                                     TextAlign::MiddleCenter, kCenter, {0, 10}, {900, 80}, engine::FontWeight::Bold);
    resultsScreen->openingBanner = banner;
    BuildOverlayParticles(layer);
    // Both layouts place the same items, so that a change of orientation leaves nothing at the
    // other layout's position or size. SetMarksArea comes last in each and places the marks again
    // if the screen is showing.
    Frame(layer, [=](const engine::ScreenFrame& frame) {
        if (!frame.portrait()) {
            Put(card, kCenter, {0, -20}, {1000, 440});
            Put(resultsScreen->gameLabel->gameObject(), kTop, {0, 90}, {900, 48});
            Put(zone, kCenter, {0, 0}, {PracticeResultsScreen::kMarksRowWidth, 160});
            ButtonRow({exit->gameObject(), again->gameObject()}, 36, 680, 64, 40);
            Put(bannerText->gameObject(), kCenter, {0, 10}, {900, 80});
            resultsScreen->SetMarksArea(PracticeResultsScreen::kMarksRowWidth, 130);
            return;
        }
        // A phone: the marks in rows of three, the two buttons one above the other.
        const float width = frame.size().x - 48, inner = width - 40;
        Put(card, kCenter, {0, 0}, {width, 620});
        Put(resultsScreen->gameLabel->gameObject(), kTop, {0, 90}, {inner, 64});
        Put(zone, kTop, {0, 176}, {inner, 260});
        ButtonColumn({again->gameObject(), exit->gameObject()}, 28, inner, 64);
        Put(bannerText->gameObject(), kCenter, {0, 10}, {frame.size().x - 48, 80});
        resultsScreen->SetMarksArea(inner, 130);
    });
    // Its shapes and labels are made off-screen soon after the scene opens, so the frame
    // that shows the results only copies them.
    engine::Canvas::PrepareWhileHidden(layer);
    return layer;
}

}  // namespace game
