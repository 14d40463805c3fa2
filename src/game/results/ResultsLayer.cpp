#include "game/results/ResultsLayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/Mascot.h"
#include "game/core/MascotPlacement.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/results/OverlayParticlesLayer.h"
#include "game/results/RankLine.h"
#include "game/results/ReviewList.h"
#include "game/results/ResultsScreen.h"
#include "game/scores/ScoreWidgets.h"
#include "game/results/ResultSharing.h"
#include "game/core/LocalizationText.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

engine::InputField* NameField(engine::GameObject* parent, engine::Text*& placeholderOut) {
    engine::GameObject* o = Node(parent, "inputName", kCenter, {0, 20}, {460, 64});
    auto* face = o->AddComponent<engine::RawImage>();
    face->SetColor(engine::Color::Hex(0xF4F1FB));
    face->cornerRadius = palette::buttonRadius;
    auto* border = Node(o, "border", kCenter, {0, 0}, {460, 64})->AddComponent<engine::RawImage>();
    border->SetColor(palette::primary);
    border->cornerRadius = palette::buttonRadius;
    border->outlineThickness = 2;
    border->raycastTarget = false;
    auto* field = o->AddComponent<engine::InputField>();
    field->characterLimit = 20;
    engine::Text* text = Label(o, "Text", "", palette::type::body, palette::text, TextAlign::MiddleLeft, kCenter, {0, 0}, {420, 52});
    // Twenty wide characters (emoji) do not fit at the body size: the text shrinks.
    text->bestFit = true;
    text->minSize = 10;
    text->wrap = false;
    engine::Text* placeholder = Label(o, "Placeholder", "", palette::type::body, palette::muted, TextAlign::MiddleLeft, kCenter,
                                      {0, 0}, {420, 52});
    field->textComponent = text;
    field->placeholder = placeholder;
    placeholderOut = placeholder;
    return field;
}

}  // namespace

engine::GameObject* BuildResultsLayer(engine::GameObject* parent) {
    engine::GameObject* layer = Fill(parent, "winLayer");
    auto* backdrop = layer->AddComponent<engine::Image>();
    backdrop->SetColor(palette::backgroundTop);
    layer->AddComponent<engine::AudioSource>();
    auto* resultsScreen = layer->AddComponent<ResultsScreen>();
    resultsScreen->winSound = Sound("fanfare");
    resultsScreen->clickSound = Sound("click");

    // The score card on the left, the tables on the right.
    engine::GameObject* scoreCard = Card(layer, "scoreCard", kCenter, {-300, -64}, {500, 400})->gameObject();
    Icon(scoreCard, "trophy", "trophy", palette::accent, kTop, {0, 40}, 84);
    resultsScreen->modeLabel = Label(scoreCard, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 136},
                         {440, 44}, engine::FontWeight::Bold);
    resultsScreen->pointsLabel = Label(scoreCard, "txtPoints", "", palette::type::score, palette::primary, TextAlign::MiddleCenter, kTop,
                           {0, 196}, {460, 80}, engine::FontWeight::Bold);
    resultsScreen->rankLine = BuildRankLine(scoreCard, kTop, {0, 266}, {460, 32});
    resultsScreen->seedLabel = Label(scoreCard, "txtSeed", "", palette::type::small, palette::muted, TextAlign::MiddleCenter, kTop, {0, 294},
                         {440, 28});
    resultsScreen->difficultyBadge = BuildDifficultyBadge(scoreCard, kBottom, {0, -36});
    // Standing on the card's top corner, its feet on the card, clear of the trophy in the
    // middle.
    resultsScreen->mascot = Mascot::Create(scoreCard, "mascot", kTopLeft, {20, 20 - MascotPlacement::BoxSize(80).y}, 80);

    // The picture a share sends: the score and its difficulty on a card of its own, laid
    // over the score card and shown only while it is captured.
    engine::GameObject* capture = Card(layer, "zonaCapura", kCenter, {-300, -64}, {500, 400})->gameObject();
    Icon(capture, "logo", "brain", palette::primary, kTop, {0, 36}, 64);
    Label(capture, "txtBrand", "Cogniflux", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 110},
          {440, 44}, engine::FontWeight::Bold);
    resultsScreen->capturePointsLabel = Label(capture, "txtPointsShare", "", palette::type::score, palette::primary, TextAlign::MiddleCenter,
                                kTop, {0, 176}, {460, 80}, engine::FontWeight::Bold);
    BuildDifficultyBadge(capture, kBottom, {0, -36});
    capture->SetActive(false);

    // Tables.
    engine::GameObject* tables = Node(layer, "tables", kCenter, {300, 0}, {520, 600});
    resultsScreen->tableSwitch = BuildTableSwitch(tables, kTop, {0, 0}, [resultsScreen](int type) { resultsScreen->ShowTable(type); });
    engine::GameObject* localLayer = Fill(tables, "localLayer");
    resultsScreen->localScoreList = BuildScoreList(localLayer, "listPuntuaciones", kTop, {0, 72}, {520, 520});
    engine::GameObject* onlineLayer = Fill(tables, "onlineLayer");
    resultsScreen->onlineScoreList = BuildScoreList(onlineLayer, "listPuntOnline", kTop, {0, 72}, {520, 520});
    BlankScoreRows(resultsScreen->onlineScoreList);
    resultsScreen->scoreLayers[0] = localLayer;
    resultsScreen->scoreLayers[1] = onlineLayer;

    // Share and exit under the score card.
    engine::GameObject* shareControls = Fill(layer, "canvasShare");
    engine::Button* share = MakeButton(shareControls, "menuShare", "", ButtonStyle::Secondary, kCenter, {-420, 196}, {230, 64}, "share");
    resultsScreen->shareButton = share->gameObject();
    auto* sharing = layer->AddComponent<ResultSharing>();
    sharing->captureArea = capture;
    sharing->shareControls = shareControls;
    share->AddListener([sharing] { sharing->ShareCaptureArea(); });
    engine::Button* exit = MakeButton(layer, "menuExit", "", ButtonStyle::Primary, kCenter, {-180, 196}, {230, 64}, "home");
    resultsScreen->exitButton = exit->gameObject();
    resultsScreen->exitLabel = exit->gameObject()->Find("Text")->GetComponent<engine::Text>();
    exit->AddListener([resultsScreen] { resultsScreen->ReturnToMainMenu(); });
    // The run itself: look back over its games, or play the same test again.
    engine::GameObject* runMenu = Fill(layer, "menuRun");
    engine::Button* review = MakeButton(runMenu, "btnReview", "", ButtonStyle::Secondary, kCenter, {-420, 276}, {230, 60}, "info");
    review->AddListener([resultsScreen] { resultsScreen->ClickReview(); });
    engine::Button* again = MakeButton(runMenu, "btnAgain", "", ButtonStyle::Secondary, kCenter, {-180, 276}, {230, 60}, "refresh");
    again->AddListener([resultsScreen] { resultsScreen->ClickPlayAgain(); });
    resultsScreen->runMenu = runMenu;

    // The opening banner stands where the tables will appear, beside the counting score.
    engine::GameObject* banner = Card(layer, "textWin", kCenter, {300, 0}, {520, 600})->gameObject();
    Icon(banner, "star", "star", palette::accent, kCenter, {0, -90}, 120);
    Label(banner, "txt", LocalizationText::GetText("txt_results"), palette::type::title, palette::text,
          TextAlign::MiddleCenter, kCenter, {0, 40}, {460, 70}, engine::FontWeight::Bold);
    resultsScreen->openingBanner = banner;
    // Confetti falls over the screen but behind its dialog.
    BuildOverlayParticles(layer);
    engine::AddBackAction(layer, engine::BackAction::Layer, [resultsScreen] { resultsScreen->ReturnToMainMenu(); });
    resultsScreen->reviewLayer = BuildReviewLayer(layer, [resultsScreen] { resultsScreen->CloseReview(); });

    // The new-high-score dialog: back saves the score as the save button does.
    engine::GameObject* dialog = Fill(layer, "dialogSaveScore");
    Scrim(dialog, "scrim");
    engine::GameObject* dialogCard = Card(dialog, "card", kCenter, {0, 0}, {620, 440})->gameObject();
    Icon(dialogCard, "icon", "trophy", palette::accent, kTop, {0, 40}, 60);
    resultsScreen->newHighScoreLabel = Label(dialogCard, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter,
                                       kTop, {0, 110}, {560, 44}, engine::FontWeight::Bold);
    resultsScreen->positionLabel = Label(dialogCard, "txtPosition", "", palette::type::body, palette::muted, TextAlign::MiddleCenter,
                                   kTop, {0, 156}, {560, 36});
    resultsScreen->nameInput = NameField(dialogCard, resultsScreen->namePlaceholder);
    resultsScreen->nameInput->gameObject()->transform()->SetAnchoredPosition({0, 20});
    engine::Button* save = MakeButton(dialogCard, "btnSave", "", ButtonStyle::Primary, kBottom, {0, -40}, {300, 64}, "check");
    resultsScreen->saveLabel = save->gameObject()->Find("Text")->GetComponent<engine::Text>();
    save->AddListener([resultsScreen] { resultsScreen->ClickSaveScore(); });
    resultsScreen->nameInput->onSubmit.AddListener([resultsScreen](const std::string&) { resultsScreen->ClickSaveScore(); });
    resultsScreen->saveScoreDialog = dialog;
    engine::AddBackAction(dialog, engine::BackAction::Dialog, [resultsScreen] { resultsScreen->ClickSaveScore(); });
    dialog->SetActive(false);
    // Its shapes and labels are made off-screen soon after the scene opens, so the frame
    // that shows the results only copies them.
    engine::Canvas::PrepareWhileHidden(layer);
    return layer;
}

}  // namespace game
