// The main menu. Sections: the difficulty tabs; the settings widgets (sound, help switch);
// the landscape arrangement (three columns: difficulty, modes, tables and settings); the
// portrait arrangement (the same parts stacked); the scene itself with its rate prompt and
// the layers it opens.
#include "game/scenes/MainMenuScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/BackAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/LocalizationText.h"
#include "game/core/Mascot.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "game/shell/LeaderboardLayer.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ProgressScreen.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

// Relies on MakeButton naming its label child "Text". The results of Find and GetComponent are
// used without a null check, so a button without that child must not be passed in.
engine::Text* ButtonLabel(engine::Button* button) { return button->gameObject()->Find("Text")->GetComponent<engine::Text>(); }

// --- Difficulty tabs ---------------------------------------------------------------------

// A difficulty tab: large when selected ("Imagen"), small and dimmed otherwise
// ("ImagenSmall", "colorDeselected"). The dimming lies under the labels, so that "Easy"
// and "Hard" keep their contrast on the pale face.
engine::GameObject* DifficultyTab(engine::GameObject* parent, MainMenu* menu, int difficulty) {
    static const char* keys[3] = {"diff_easy", "diff_normal", "diff_hard"};
    engine::GameObject* tab = GameObject::Create("btnDiff" + std::to_string(difficulty), parent);
    auto* face = tab->AddComponent<engine::RawImage>();
    face->SetColor(palette::card);
    face->cornerRadius = palette::buttonRadius;
    face->shadowAlpha = 0.12f;
    auto* button = tab->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->AddListener([menu, difficulty] { menu->SelectDifficulty(difficulty); });

    engine::GameObject* dim = Fill(tab, "colorDeselected");
    auto* dimFace = dim->AddComponent<engine::RawImage>();
    dimFace->SetColor(engine::Color::Hex(0xE3ECFA, 0.55f));
    dimFace->cornerRadius = palette::buttonRadius;
    dimFace->raycastTarget = false;

    engine::GameObject* large = Fill(tab, "Imagen");
    Box(large, "accent", palette::primary, 4, kRight, {-12, 0}, {8, 56})->raycastTarget = false;
    for (int s = 0; s < difficulty; ++s) Icon(large, "star" + std::to_string(s), "star", palette::accent, kLeft, {0, 0}, 24);
    Label(large, "txt", LocalizationText::GetText(keys[difficulty - 1]), palette::type::body, palette::primary, TextAlign::MiddleLeft,
          kLeft, {0, 0}, {220, 40}, engine::FontWeight::Bold);

    engine::GameObject* small = Fill(tab, "ImagenSmall");
    for (int s = 0; s < difficulty; ++s) Icon(small, "star" + std::to_string(s), "star", palette::muted, kLeft, {0, 0}, 18);
    Label(small, "txt", LocalizationText::GetText(keys[difficulty - 1]), palette::type::small, palette::muted, TextAlign::MiddleLeft,
          kLeft, {0, 0}, {140, 36});
    return tab;
}

// Lays out a tab's two faces. Landscape: the stars and the label side by side, the
// selection bar at the inner edge. Portrait: the stars over the label, the bar below.
void ArrangeDifficultyTab(engine::GameObject* tab, int difficulty, bool portrait, float width) {
    engine::GameObject* large = tab->Find("Imagen");
    engine::GameObject* small = tab->Find("ImagenSmall");
    if (portrait) {
        Put(large->Find("accent"), kBottom, {0, -6}, {40, 6});
        for (int s = 0; s < difficulty; ++s) {
            const float x = (static_cast<float>(s) - (difficulty - 1) / 2.0f) * 24;
            Put(large->Find("star" + std::to_string(s)), kTop, {x, 8}, {22, 22});
            Put(small->Find("star" + std::to_string(s)), kTop, {x, 10}, {18, 18});
        }
        Put(large->Find("txt"), kBottom, {0, -12}, {width - 12, 30});
        Put(small->Find("txt"), kBottom, {0, -12}, {width - 12, 30});
        small->Find("txt")->GetComponent<engine::Text>()->alignment = TextAlign::MiddleCenter;
        large->Find("txt")->GetComponent<engine::Text>()->alignment = TextAlign::MiddleCenter;
        return;
    }
    Put(large->Find("accent"), kRight, {-12, 0}, {8, 56});
    for (int s = 0; s < difficulty; ++s) {
        Put(large->Find("star" + std::to_string(s)), kLeft, {48.0f + 28 * s, -16}, {24, 24});
        Put(small->Find("star" + std::to_string(s)), kLeft, {48.0f + 22 * s, 0}, {18, 18});
    }
    Put(large->Find("txt"), kLeft, {48, 14}, {220, 40});
    Put(small->Find("txt"), kLeft, {130, 0}, {150, 36});
    small->Find("txt")->GetComponent<engine::Text>()->alignment = TextAlign::MiddleLeft;
    large->Find("txt")->GetComponent<engine::Text>()->alignment = TextAlign::MiddleLeft;
}

// --- Settings widgets ----------------------------------------------------------------------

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

// A settings row: the whole row is the switch, so the label takes a press as well. The
// knob runs the track's whole length, from one end to the other.
engine::Toggle* SwitchRow(engine::GameObject* parent, const std::string& name, const std::string& labelName, float y,
                          engine::Text*& label, std::function<void()> onChange) {
    engine::GameObject* row = Node(parent, name, kRight, {-48, y}, {280, 64});
    engine::GameObject* hit = Fill(row, "btnToggle");
    auto* hitFace = hit->AddComponent<engine::RawImage>();
    hitFace->SetColor(engine::Color(1, 1, 1, 0));
    label = Label(hit, labelName, "", palette::type::small, palette::text, TextAlign::MiddleRight, kLeft, {0, 0}, {176, 60});
    engine::GameObject* track = Node(hit, "track", kRight, {0, 0}, {88, 44});
    auto* trackFace = track->AddComponent<engine::Image>();
    trackFace->SetColor(engine::Color::Hex(0xC9CDE0));
    trackFace->cornerRadius = 22;
    trackFace->raycastTarget = false;
    Box(track, "knobOff", palette::card, 18, kLeft, {4, 0}, {36, 36})->raycastTarget = false;
    engine::GameObject* on = Fill(track, "Checkmark");
    auto* onFace = on->AddComponent<engine::Image>();
    onFace->SetColor(palette::primary);
    onFace->cornerRadius = 22;
    onFace->raycastTarget = false;
    Box(on, "knobOn", palette::card, 18, kRight, {-4, 0}, {36, 36})->raycastTarget = false;
    auto* toggle = hit->AddComponent<engine::Toggle>();
    toggle->graphic = on;
    toggle->targetGraphic = trackFace;
    toggle->onValueChanged.AddListener([onChange = std::move(onChange)](bool) { onChange(); });
    return toggle;
}

struct MenuParts {
    MainMenu* menu = nullptr;
    engine::GameObject *difficulty = nullptr, *logo = nullptr, *title = nullptr;
    engine::GameObject *iq = nullptr, *survival = nullptr, *practice = nullptr, *daily = nullptr, *streak = nullptr;
    engine::GameObject *sound = nullptr, *ranking = nullptr, *help = nullptr, *mascot = nullptr, *progress = nullptr;
    engine::GameObject *gate = nullptr, *gateLabel = nullptr;
    engine::GameObject *rateCard = nullptr, *rateNo = nullptr, *rateYes = nullptr, *rateText = nullptr, *rateIcon = nullptr;
    bool portrait = false;
    float width = 1280;
};

// Where each tab stands. In portrait the three share a row, and the offset the menu gives
// the tabs (the selected one stands further in from the edge, which only means something
// in the landscape column) is made up for by the anchor, so the row stays even.
void PlaceDifficultyTabs(const MenuParts& p) {
    const auto& tabs = p.menu->difficultyTabs;
    if (!p.portrait) {
        for (int i = 0; i < 3; ++i) {
            engine::Transform* t = tabs[i]->transform();
            t->anchorMin = t->anchorMax = {0, 0.5f};
            t->pivot = {0, 0.5f};
            t->SetAnchoredPosition({t->anchoredPosition.x, -90.0f + 104.0f * static_cast<float>(i)});
            t->SetSize({300, 84});
        }
        return;
    }
    const float width = (p.width - 48 - 16) / 3;
    for (int i = 0; i < 3; ++i) {
        engine::Transform* t = tabs[i]->transform();
        const float left = 24 + (width + 8) * static_cast<float>(i) - t->anchoredPosition.x;
        t->SetAnchors({left / p.width, 0}, {left / p.width, 0});
        t->pivot = {0, 0};
        t->SetAnchoredPosition({t->anchoredPosition.x, 132});
        t->SetSize({width, 68});
    }
}

// --- Landscape: three columns ----------------------------------------------------------

void ArrangeLandscape(MenuParts& p) {
    for (int d = 1; d <= 3; ++d) ArrangeDifficultyTab(p.menu->difficultyTabs[d - 1], d, false, 300);
    Put(p.menu->difficultyLabel->gameObject(), kLeft, {40, -170}, {240, 36});
    PlaceDifficultyTabs(p);

    // The middle column: the title over the modes, narrow enough to keep clear of the
    // columns either side at every width.
    Put(p.logo, kCenter, {0, -250}, {84, 84});
    Put(p.title, kCenter, {0, -170}, {480, 76});
    p.title->GetComponent<engine::Text>()->fontSize = 56;
    PutButton(p.iq, kCenter, {0, -50}, {420, 84});
    PutButton(p.survival, kCenter, {0, 42}, {420, 72});
    PutButton(p.practice, kCenter, {0, 122}, {420, 72});
    PutButton(p.daily, kCenter, {0, 202}, {420, 72});
    Put(p.streak, kCenter, {0, 258}, {520, 32});

    // The right column, 48 from the edge, its rows level with the modes'.
    PutButton(p.ranking, kRight, {-48, -50}, {280, 64});
    Put(p.help, kRight, {-48, 42}, {280, 64});
    PutButton(p.progress, kRight, {-48, 122}, {280, 64});
    Put(p.mascot, kRight, {-48, 202}, {280, 64});
    Put(p.sound, kTopRight, {-24, 24}, {64, 64});
    Put(p.gate, kBottomRight, {-30, -30}, {84, 84});
    Put(p.gateLabel, kBottomRight, {-130, -42}, {198, 60});

    Put(p.rateCard, kCenter, {0, 0}, {640, 360});
    Put(p.rateIcon, kTop, {0, 36}, {72, 72});
    Put(p.rateText, kCenter, {0, -14}, {560, 110});
    PutButton(p.rateNo, kBottom, {-150, -36}, {260, 64});
    PutButton(p.rateYes, kBottom, {150, -36}, {260, 64});
}

// --- Portrait: the same parts stacked ----------------------------------------------------

void ArrangePortrait(MenuParts& p, const engine::ScreenFrame& frame) {
    const float w = frame.size().x, h = frame.size().y;
    const float extra = std::max(0.0f, h - engine::ScreenFrame::kPortraitReference.y);
    const float inner = w - 48;
    for (int d = 1; d <= 3; ++d) ArrangeDifficultyTab(p.menu->difficultyTabs[d - 1], d, true, (w - 48 - 16) / 3);
    // A taller phone spreads the blocks: the title stays at the top, the modes move to
    // the middle, the tables and settings stay by the parents' gate at the bottom.
    const float middle = extra * 0.45f, lower = extra * 0.9f;

    Put(p.sound, kTopRight, {-24, 24}, {64, 64});
    Put(p.logo, kTop, {-150, 28}, {56, 56});
    Put(p.title, kTop, {10, 24}, {250, 64});
    p.title->GetComponent<engine::Text>()->fontSize = palette::type::title;
    Put(p.menu->difficultyLabel->gameObject(), kTopLeft, {24, 94}, {inner, 36});
    PlaceDifficultyTabs(p);

    PutButton(p.iq, kTop, {0, 212 + middle}, {inner, 68});
    PutButton(p.survival, kTop, {0, 288 + middle}, {inner, 56});
    PutButton(p.practice, kTop, {0, 352 + middle}, {inner, 56});
    PutButton(p.daily, kTop, {0, 416 + middle}, {inner, 56});
    Put(p.streak, kTop, {0, 474 + middle}, {inner, 32});

    // The tables, then the two settings rows, all above the parents' gate.
    const float half = (inner - 12) / 2;
    PutButton(p.ranking, kTopLeft, {24, 512 + lower}, {half, 56});
    PutButton(p.progress, kTopRight, {-24, 512 + lower}, {half, 56});
    Put(p.help, kTopLeft, {24, 574 + lower}, {inner, 56});
    Put(p.mascot, kTopLeft, {24, 636 + lower}, {inner, 56});
    // The gate's label leaves the leading corner to the mascot.
    Put(p.gate, kBottomRight, {-24, -20}, {76, 76});
    Put(p.gateLabel, kBottomRight, {-112, -20}, {inner - 160, 76});

    Put(p.rateCard, kCenter, {0, 0}, {inner, 440});
    Put(p.rateIcon, kTop, {0, 32}, {64, 64});
    Put(p.rateText, kTop, {0, 112}, {inner - 48, 200});
    PutButton(p.rateNo, kBottom, {-(half - 24) / 2 - 6, -32}, {half - 24, 64});
    PutButton(p.rateYes, kBottom, {(half - 24) / 2 + 6, -32}, {half - 24, 64});
}

void Arrange(MenuParts& p, const engine::ScreenFrame& frame) {
    p.portrait = frame.portrait();
    p.width = frame.size().x;
    // The toggle row reads the other way round in portrait: the label from the edge, the
    // switch at the far end.
    if (p.portrait) ArrangePortrait(p, frame);
    else ArrangeLandscape(p);
    for (engine::Text* label : {p.menu->helpOptionLabel, p.menu->mascotOptionLabel}) {
        if (!label) continue;
        if (p.portrait) {
            Put(label->gameObject(), kLeft, {0, 0}, {frame.size().x - 48 - 104, 56});
            label->alignment = TextAlign::MiddleLeft;
        } else {
            Put(label->gameObject(), kLeft, {0, 0}, {176, 60});
            label->alignment = TextAlign::MiddleRight;
        }
    }
    p.gateLabel->GetComponent<engine::Text>()->alignment = TextAlign::MiddleRight;
}

}  // namespace

// --- The scene -------------------------------------------------------------------------------

void BuildMainMenuScene(engine::Scene&) {
    engine::GameObject* canvas = Fill(nullptr, "Canvas");
    engine::GameObject* controller = GameObject::Create("MainMenu", canvas);
    controller->AddComponent<engine::AudioSource>();
    auto* music = AddMusic(controller);
    auto* menu = controller->AddComponent<MainMenu>();
    menu->touchSound = Sound("touch");
    menu->musicSource = music;
    auto parts = std::make_shared<MenuParts>();
    parts->menu = menu;

    // The difficulty tabs.
    parts->difficulty = Fill(canvas, "difficulty");
    menu->difficultyLabel = Label(parts->difficulty, "txtDiff", "", palette::type::small, palette::muted, TextAlign::MiddleLeft, kLeft,
                                  {40, -170}, {240, 36}, engine::FontWeight::Bold);
    for (int d = 1; d <= 3; ++d) menu->difficultyTabs[d - 1] = DifficultyTab(parts->difficulty, menu, d);

    // The title and the modes.
    parts->logo = Icon(canvas, "logo", "brain", palette::primary, kCenter, {0, -250}, 84)->gameObject();
    parts->title = Label(canvas, "txtTitle", "Cogniflux", 56, palette::text, TextAlign::MiddleCenter, kCenter, {0, -170}, {480, 76},
                         engine::FontWeight::Bold)
                       ->gameObject();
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
    parts->iq = iq->gameObject();
    parts->survival = survival->gameObject();
    parts->practice = practice->gameObject();
    parts->daily = daily->gameObject();
    parts->streak = menu->streakLabel->gameObject();

    // Settings and the tables.
    menu->soundButton = parts->sound = SoundButton(canvas, menu);
    engine::Button* ranking = MakeButton(canvas, "btnRanking", "", ButtonStyle::Secondary, kRight, {-48, -50}, {280, 64}, "ranking");
    menu->rankingLabel = ButtonLabel(ranking);
    ranking->AddListener([menu] { menu->OpenLeaderboard(); });
    menu->helpToggle = SwitchRow(canvas, "helpOption", "txtShowHelp", 42, menu->helpOptionLabel, [menu] { menu->OnClickToggleHelp(); });
    engine::Button* progress = MakeButton(canvas, "btnProgress", "", ButtonStyle::Secondary, kRight, {-48, 122}, {280, 64}, "progress");
    menu->progressLabel = ButtonLabel(progress);
    progress->AddListener([menu] { menu->OpenProgress(); });
    menu->mascotToggle =
        SwitchRow(canvas, "mascotOption", "txtShowMascot", 202, menu->mascotOptionLabel, [menu] { menu->OnClickToggleMascot(); });
    parts->ranking = ranking->gameObject();
    parts->help = canvas->Find("helpOption");
    parts->mascot = canvas->Find("mascotOption");
    parts->progress = progress->gameObject();

    // The parents' gate: hold, watch the ring fill, release.
    engine::GameObject* gate = Node(canvas, "btnParental", kBottomRight, {-30, -30}, {84, 84});
    auto* gateFace = gate->AddComponent<engine::RawImage>();
    gateFace->SetColor(palette::card);
    gateFace->cornerRadius = 42;
    gateFace->shadowAlpha = 0.12f;
    Icon(gate, "icon", "lock", palette::muted, kCenter, {0, 0}, 34);
    engine::GameObject* ringObject = Fill(gate, "parentalRing", -6);
    engine::Image* ring = ringObject->AddComponent<engine::Image>();
    ring->SetColor(palette::primary);
    ring->ringThickness = 6;
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->SetFillAmount(0);
    ring->raycastTarget = false;
    menu->parentalRing = ring;
    auto* trigger = gate->AddComponent<engine::PointerTrigger>();
    trigger->onDown = [menu] { menu->OnPointerDownParental(); };
    trigger->onUp = [menu] { menu->OnPointerUpParental(); };
    menu->parentalLabel = Label(canvas, "txtParental", "", palette::type::small, palette::muted, TextAlign::MiddleRight, kBottomRight,
                                {-130, -42}, {198, 60});
    parts->gate = gate;
    parts->gateLabel = menu->parentalLabel->gameObject();

    // The mascot greets from a free corner; under the dialogs and layers opened over the menu.
    menu->mascot = Mascot::Create(canvas, "mascot", kBottomLeft, {24, -24}, MainMenu::kMascotWidths[0]);

    // The rate prompt.
    engine::GameObject* rate = Fill(canvas, "rateDialog");
    menu->rateDialog = rate;
    Scrim(rate, "scrim");
    parts->rateCard = Card(rate, "card", kCenter, {0, 0}, {640, 360})->gameObject();
    parts->rateIcon = Icon(parts->rateCard, "icon", "star", palette::accent, kTop, {0, 36}, 72)->gameObject();
    menu->rateDialogLabel = Label(parts->rateCard, "txtRateDialog", "", palette::type::body, palette::text, TextAlign::MiddleCenter,
                                  kCenter, {0, -14}, {560, 110});
    parts->rateText = menu->rateDialogLabel->gameObject();
    engine::Button* no = MakeButton(parts->rateCard, "btnNo", "", ButtonStyle::Secondary, kBottom, {-150, -36}, {260, 64});
    menu->rateNoLabel = ButtonLabel(no);
    no->AddListener([menu] { menu->CloseRateDialog(); });
    engine::Button* yes = MakeButton(parts->rateCard, "btnYes", "", ButtonStyle::Primary, kBottom, {150, -36}, {260, 64}, "star");
    menu->rateYesLabel = ButtonLabel(yes);
    yes->AddListener([menu] { menu->OpenRatePageAndClose(); });
    parts->rateNo = no->gameObject();
    parts->rateYes = yes->gameObject();
    engine::AddBackAction(rate, engine::BackAction::Dialog, [menu] { menu->CloseRateDialog(); });
    rate->SetActive(false);

    // The tables of scores and the progress, shown over the menu in frames of their own.
    engine::GameObject* board = BuildLeaderboardLayer(canvas, [] {});
    menu->leaderboardLayer = board;
    if (engine::GameObject* o = board->Find("card/btnTipoRanking0/txt")) menu->leaderboardIqTestLabel = o->GetComponent<engine::Text>();
    if (engine::GameObject* o = board->Find("card/btnTipoRanking1/txt")) menu->leaderboardSurvivalLabel = o->GetComponent<engine::Text>();
    board->SetActive(false);
    engine::Canvas::PrepareWhileHidden(board);
    menu->progressLayer = BuildProgressLayer(canvas);
    engine::Canvas::PrepareWhileHidden(menu->progressLayer);

    // Labels side by side, or alike in a column, at one size in every language.
    SameTextSize(canvas, {parts->survival, parts->practice, parts->daily});
    SameTextSize(canvas, {parts->ranking, parts->progress});
    SameTextSize(parts->rateCard, {parts->rateNo, parts->rateYes});
    menu->onDifficultyShown = [parts] { PlaceDifficultyTabs(*parts); };
    Frame(canvas, [parts](const engine::ScreenFrame& frame) { Arrange(*parts, frame); });
}

}  // namespace game
