#include "game/scenes/MainMenuScene.h"

#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Mascot.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/shell/LeaderboardLayer.h"
#include "game/core/LocalizationText.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ProgressScreen.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

engine::Text* ButtonLabel(engine::Button* button) { return button->gameObject()->Find("Text")->GetComponent<engine::Text>(); }

// A difficulty tab at the left edge: large when selected ("Imagen"), small and dimmed
// otherwise ("ImagenSmall", "colorDeselected").
engine::GameObject* DifficultyTab(engine::GameObject* parent, MainMenu* menu, int difficulty, float y) {
    static const char* keys[3] = {"diff_easy", "diff_normal", "diff_hard"};
    engine::GameObject* tab = GameObject::Create("btnDiff" + std::to_string(difficulty), parent);
    tab->transform()->anchorMin = tab->transform()->anchorMax = {0, 0.5f};
    tab->transform()->pivot = {0, 0.5f};
    tab->transform()->anchoredPosition = {-30, y};
    tab->transform()->sizeDelta = {300, 84};
    auto* face = tab->AddComponent<engine::RawImage>();
    face->SetColor(palette::card);
    face->cornerRadius = palette::buttonRadius;
    face->shadowAlpha = 0.12f;
    auto* button = tab->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->AddListener([menu, difficulty] { menu->SelectDifficulty(difficulty); });

    engine::GameObject* large = Fill(tab, "Imagen");
    Box(large, "accent", palette::primary, 4, kRight, {-12, 0}, {8, 56})->raycastTarget = false;
    for (int s = 0; s < difficulty; ++s) Icon(large, "star" + std::to_string(s), "star", palette::accent, kLeft, {48.0f + 28 * s, -16}, 24);
    Label(large, "txt", LocalizationText::GetText(keys[difficulty - 1]), palette::type::body, palette::primary, TextAlign::MiddleLeft,
          kLeft, {48, 14}, {220, 40}, engine::FontWeight::Bold);

    engine::GameObject* small = Fill(tab, "ImagenSmall");
    for (int s = 0; s < difficulty; ++s) Icon(small, "star" + std::to_string(s), "star", palette::muted, kLeft, {48.0f + 22 * s, 0}, 18);
    Label(small, "txt", LocalizationText::GetText(keys[difficulty - 1]), palette::type::small, palette::muted, TextAlign::MiddleLeft,
          kLeft, {130, 0}, {140, 36});

    engine::GameObject* dim = Fill(tab, "colorDeselected");
    auto* dimFace = dim->AddComponent<engine::RawImage>();
    dimFace->SetColor(engine::Color::Hex(0xE3ECFA, 0.35f));
    dimFace->cornerRadius = palette::buttonRadius;
    dimFace->raycastTarget = false;
    return tab;
}

engine::GameObject* SoundButton(engine::GameObject* parent, MainMenu* menu) {
    engine::GameObject* o = Node(parent, "btnMute", kTopRight, {-56, 56}, {64, 64});
    auto* face = o->AddComponent<engine::RawImage>();
    face->SetColor(palette::card);
    face->cornerRadius = 32;
    face->shadowAlpha = 0.12f;
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->AddListener([menu] { menu->OnClickChangeSound(); });
    Icon(o, "on", "sound_on", palette::primary, kCenter, {0, 0}, 34);
    Icon(o, "off", "sound_off", palette::muted, kCenter, {0, 0}, 34);
    Icon(o, "musicoff", "music_off", palette::primary, kCenter, {0, 0}, 34);
    return o;
}

// A settings row on the right: a label that wraps beside its switch. The rows start 24
// right of the mode buttons (they end at x 850), so a long label wraps instead of running
// into them.
engine::Toggle* SwitchRow(engine::GameObject* parent, const std::string& name, const std::string& labelName, float y,
                          engine::Text*& label, std::function<void()> onChange) {
    engine::GameObject* row = Node(parent, name, kTopRight, {-180, y}, {226, 64});
    label = Label(row, labelName, "", palette::type::small, palette::text, TextAlign::MiddleRight, kLeft, {0, 0}, {122, 56});
    engine::Toggle* toggle = Switch(row, "btnToggle", kRight, {0, 0});
    toggle->onValueChanged.AddListener([onChange = std::move(onChange)](bool) { onChange(); });
    return toggle;
}

}  // namespace

void BuildMainMenuScene(engine::Scene&) {
    engine::GameObject* canvas = Fill(nullptr, "Canvas");
    engine::GameObject* controller = GameObject::Create("MainMenu", canvas);
    controller->AddComponent<engine::AudioSource>();
    auto* music = AddMusic(controller);
    auto* menu = controller->AddComponent<MainMenu>();
    menu->touchSound = Sound("touch");
    menu->musicSource = music;

    // Difficulty tabs on the left.
    engine::GameObject* difficultyColumn = Fill(canvas, "difficulty");
    menu->difficultyLabel = Label(difficultyColumn, "txtDiff", "", palette::type::small, palette::muted, TextAlign::MiddleLeft, kLeft,
                          {40, -170}, {240, 36}, engine::FontWeight::Bold);
    for (int d = 1; d <= 3; ++d) menu->difficultyTabs[d - 1] = DifficultyTab(difficultyColumn, menu, d, -90.0f + 104.0f * (d - 1));

    // Title and the three modes in the middle.
    Icon(canvas, "logo", "brain", palette::primary, kCenter, {0, -250}, 84);
    Label(canvas, "txtTitle", "Cogniflux", 56, palette::text, TextAlign::MiddleCenter, kCenter, {0, -170}, {700, 76},
          engine::FontWeight::Bold);
    engine::Button* iq = MakeButton(canvas, "btnIQTest", "", ButtonStyle::Primary, kCenter, {0, -50}, {420, 84}, "brain");
    menu->iqTestLabel = ButtonLabel(iq);
    iq->AddListener([menu] { menu->LaunchMode(1); });
    engine::Button* survival = MakeButton(canvas, "btnSurvival", "", ButtonStyle::Secondary, kCenter, {0, 42}, {420, 72}, "heart");
    menu->survivalLabel = ButtonLabel(survival);
    survival->AddListener([menu] { menu->LaunchMode(2); });
    engine::Button* practice = MakeButton(canvas, "btnPractice", "", ButtonStyle::Secondary, kCenter, {0, 122}, {420, 72}, "star");
    menu->practiceLabel = ButtonLabel(practice);
    practice->AddListener([menu] { menu->LaunchMode(3); });
    // The day's test, the same for every player, and the days played in a row.
    engine::Button* daily = MakeButton(canvas, "btnDaily", "", ButtonStyle::Secondary, kCenter, {0, 202}, {420, 72}, "play");
    menu->dailyLabel = ButtonLabel(daily);
    daily->AddListener([menu] { menu->OnClickDaily(); });
    menu->streakLabel = Label(canvas, "txtStreak", "", palette::type::small, palette::muted, TextAlign::MiddleCenter, kCenter, {0, 258},
                            {520, 32});

    // Settings and the tables on the right.
    menu->soundButton = SoundButton(canvas, menu);
    engine::Button* ranking = MakeButton(canvas, "btnRanking", "", ButtonStyle::Secondary, kTopRight, {-180, 160}, {280, 64}, "ranking");
    menu->rankingLabel = ButtonLabel(ranking);
    ranking->AddListener([menu] { menu->OpenLeaderboard(); });
    menu->helpToggle = SwitchRow(canvas, "helpOption", "txtShowHelp", 244, menu->helpOptionLabel, [menu] { menu->OnClickToggleHelp(); });
    engine::Button* progress = MakeButton(canvas, "btnProgress", "", ButtonStyle::Secondary, kTopRight, {-180, 328}, {280, 64}, "ranking");
    menu->progressLabel = ButtonLabel(progress);
    progress->AddListener([menu] { menu->OpenProgress(); });
    menu->mascotToggle =
        SwitchRow(canvas, "mascotOption", "txtShowMascot", 412, menu->mascotOptionLabel, [menu] { menu->OnClickToggleMascot(); });

    // The parents' gate: hold, watch the ring fill, release.
    engine::GameObject* gate = Node(canvas, "btnParental", kBottomRight, {-72, -72}, {84, 84});
    auto* gateFace = gate->AddComponent<engine::RawImage>();
    gateFace->SetColor(palette::card);
    gateFace->cornerRadius = 42;
    gateFace->shadowAlpha = 0.12f;
    Icon(gate, "icon", "lock", palette::muted, kCenter, {0, 0}, 34);
    engine::Image* ring = Box(gate, "parentalRing", palette::primary, 0, kCenter, {0, 0}, {96, 96});
    ring->ringThickness = 6;
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->SetFillAmount(0);
    ring->raycastTarget = false;
    menu->parentalRing = ring;
    auto* trigger = gate->AddComponent<engine::PointerTrigger>();
    trigger->onDown = [menu] { menu->OnPointerDownParental(); };
    trigger->onUp = [menu] { menu->OnPointerUpParental(); };
    menu->parentalLabel = Label(canvas, "txtParental", "", palette::type::small, palette::muted, TextAlign::MiddleRight,
                              kBottomRight, {-176, -94}, {300, 40});

    // The mascot greets from a free corner; under the dialogs and layers opened over the menu.
    menu->mascot = Mascot::Create(canvas, "mascot", kBottomLeft, {24, -24}, MainMenu::kMascotWidths[0]);

    // The rate prompt.
    engine::GameObject* rate = Fill(canvas, "rateDialog");
    menu->rateDialog = rate;
    Scrim(rate, "scrim");
    engine::GameObject* rateCard = Card(rate, "card", kCenter, {0, 0}, {640, 360})->gameObject();
    Icon(rateCard, "icon", "star", palette::accent, kTop, {0, 36}, 72);
    menu->rateDialogLabel = Label(rateCard, "txtRateDialog", "", palette::type::body, palette::text, TextAlign::MiddleCenter, kCenter,
                                {0, -14}, {560, 110});
    engine::Button* no = MakeButton(rateCard, "btnNo", "", ButtonStyle::Secondary, kBottom, {-150, -36}, {260, 64});
    menu->rateNoLabel = ButtonLabel(no);
    no->AddListener([menu] { menu->CloseRateDialog(); });
    engine::Button* yes = MakeButton(rateCard, "btnYes", "", ButtonStyle::Primary, kBottom, {150, -36}, {260, 64}, "star");
    menu->rateYesLabel = ButtonLabel(yes);
    yes->AddListener([menu] { menu->OpenRatePageAndClose(); });
    engine::AddBackAction(rate, engine::BackAction::Dialog, [menu] { menu->CloseRateDialog(); });
    rate->SetActive(false);

    // The tables of scores, shown over the menu.
    engine::GameObject* board = BuildLeaderboardLayer(canvas, [] {});
    menu->leaderboardLayer = board;
    if (engine::GameObject* o = board->Find("card/btnTipoRanking0/Text")) menu->leaderboardIqTestLabel = o->GetComponent<engine::Text>();
    if (engine::GameObject* o = board->Find("card/btnTipoRanking1/Text")) menu->leaderboardSurvivalLabel = o->GetComponent<engine::Text>();
    board->SetActive(false);
    engine::Canvas::PrepareWhileHidden(board);
    menu->progressLayer = BuildProgressLayer(canvas);
    engine::Canvas::PrepareWhileHidden(menu->progressLayer);
}

}  // namespace game
