#include "game/results/ResultsLayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillsWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScreenFrame.h"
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

// Says so when a name ran past the field's twenty characters and was cut.
class NameCutHint : public engine::Component {
public:
    engine::InputField* field = nullptr;
    engine::GameObject* hint = nullptr;

protected:
    void Update() override {
        const bool cut = field && field->cutAtLimit();
        if (hint && hint->activeSelf() != cut) hint->SetActive(cut);
    }
};

engine::InputField* NameField(engine::GameObject* parent, engine::Text*& placeholderOut) {
    engine::GameObject* o = Node(parent, "inputName", kCenter, {0, 20}, {460, 64});
    auto* face = o->AddComponent<engine::RawImage>();
    face->SetColor(engine::Color::Hex(0xF4F1FB));
    face->cornerRadius = palette::buttonRadius;
    engine::GameObject* borderObject = Fill(o, "border");
    auto* border = borderObject->AddComponent<engine::RawImage>();
    border->SetColor(palette::primary);
    border->cornerRadius = palette::buttonRadius;
    border->outlineThickness = 2;
    border->raycastTarget = false;
    auto* field = o->AddComponent<engine::InputField>();
    field->characterLimit = 20;
    engine::GameObject* textObject = Fill(o, "Text");
    textObject->transform()->Stretch(20, 6, 20, 6);
    auto* text = textObject->AddComponent<engine::Text>();
    text->fontSize = palette::type::body;
    text->SetColor(palette::text);
    text->alignment = TextAlign::MiddleLeft;
    // Twenty wide characters (emoji) do not fit at the body size: the text shrinks.
    text->bestFit = true;
    text->minSize = 10;
    text->wrap = false;
    engine::GameObject* placeholderObject = Fill(o, "Placeholder");
    placeholderObject->transform()->Stretch(20, 6, 20, 6);
    engine::Text* placeholder = placeholderObject->AddComponent<engine::Text>();
    placeholder->fontSize = palette::type::body;
    placeholder->SetColor(palette::muted);
    placeholder->alignment = TextAlign::MiddleLeft;
    placeholder->bestFit = true;
    placeholder->minSize = 12;
    field->textComponent = text;
    field->placeholder = placeholder;
    placeholderOut = placeholder;
    return field;
}

struct ResultsParts {
    engine::GameObject *scoreCard = nullptr, *capture = nullptr, *tables = nullptr, *banner = nullptr;
    engine::GameObject *share = nullptr, *exit = nullptr, *review = nullptr, *again = nullptr;
    engine::GameObject *tableSwitch = nullptr, *localList = nullptr, *onlineList = nullptr;
    engine::GameObject *dialogCard = nullptr, *reviewLayer = nullptr;
};

// The mascot at a box given in the card's own units, from its leading corner.
void PutMascot(Mascot* mascot, engine::GameObject* card, engine::Vec2 size, engine::Rect box) {
    const engine::Rect world = card->transform()->WorldRect();
    const float scale = size.x > 0 ? world.width / size.x : 1;
    if (engine::Transform::Mirrored()) box.x = size.x - box.x - box.width;
    mascot->MoveTo({world.x + box.x * scale, world.y + box.y * scale, box.width * scale, box.height * scale});
}

// The score card's parts, for either shape: the card's own (trophy or logo, then the mode
// or the brand, the points, where they rank, the seed, the difficulty).
void ArrangeScoreCard(engine::GameObject* card, engine::Vec2 size, bool portrait) {
    engine::GameObject* picture = card->Find("trophy") ? card->Find("trophy") : card->Find("logo");
    engine::GameObject* title = card->Find("txtTitle") ? card->Find("txtTitle") : card->Find("txtBrand");
    engine::GameObject* points = card->Find("txtPoints") ? card->Find("txtPoints") : card->Find("txtPointsShare");
    engine::GameObject* rank = card->Find("txtRank");
    engine::GameObject* seed = card->Find("txtSeed");
    engine::GameObject* badge = card->Find("diff");
    const float inner = size.x - 40;
    auto* mascot = card->Find("mascot") ? card->Find("mascot")->GetComponent<Mascot>() : nullptr;
    if (portrait) {
        // The picture beside the title on one line (the mascot at its end), the points
        // and their rank under them.
        const engine::Vec2 figure = MascotPlacement::BoxSize(44);
        Put(picture, kTopLeft, {20, 14}, {44, 44});
        Put(title, kTopLeft, {76, 12}, {size.x - 96 - (mascot ? figure.x + 8 : 0), 48});
        title->GetComponent<engine::Text>()->alignment = TextAlign::MiddleLeft;
        Put(points, kTop, {0, 60}, {inner, 48});
        if (rank) Put(rank, kTop, {0, 108}, {inner, 32});
        if (seed) Put(seed, kTop, {0, rank ? 140.0f : 112.0f}, {inner, 30});
        Put(badge, kBottom, {0, -6}, {340, 36});
        if (mascot) PutMascot(mascot, card, size, {size.x - 16 - figure.x, 4, figure.x, figure.y});
        return;
    }
    // Standing on the card's top corner, its feet on the card, clear of the trophy.
    if (mascot) {
        const engine::Vec2 figure = MascotPlacement::BoxSize(80);
        PutMascot(mascot, card, size, {20, 20 - figure.y, figure.x, figure.y});
    }
    Put(picture, kTop, {0, 28}, {72, 72});
    Put(title, kTop, {0, 108}, {size.x - 60, 44});
    title->GetComponent<engine::Text>()->alignment = TextAlign::MiddleCenter;
    Put(points, kTop, {0, 156}, {size.x - 40, 80});
    if (rank) Put(rank, kTop, {0, 238}, {size.x - 40, 30});
    if (seed) Put(seed, kTop, {0, 270}, {size.x - 60, 36});
    Put(badge, kBottom, {0, -28}, {340, 40});
}

void Arrange(const ResultsParts& p, const engine::ScreenFrame& frame) {
    if (!frame.portrait()) {
        // The score card on the left with its two rows of buttons exactly under it; the
        // tables on the right.
        const engine::Vec2 card{500, 400};
        for (engine::GameObject* c : {p.scoreCard, p.capture}) {
            Put(c, kCenter, {-300, -64}, card);
            ArrangeScoreCard(c, card, false);
        }
        const float half = (card.x - 16) / 2;
        PutButton(p.share, kCenter, {-300 - half / 2 - 8, 184}, {half, 64});
        PutButton(p.exit, kCenter, {-300 + half / 2 + 8, 184}, {half, 64});
        PutButton(p.review, kCenter, {-300 - half / 2 - 8, 260}, {half, 64});
        PutButton(p.again, kCenter, {-300 + half / 2 + 8, 260}, {half, 64});
        // The tables' top and bottom level with the card's top and the buttons' bottom.
        Put(p.tables, kCenter, {300, 14}, {520, 556});
        ArrangeTableSwitch(p.tableSwitch, kTop, {0, 0}, {520, 64});
        for (engine::GameObject* list : {p.localList, p.onlineList}) ArrangeScoreList(list, kTop, {0, 80}, {520, 476});
        Put(p.banner, kCenter, {300, 14}, {520, 556});
        Put(p.banner->Find("txt"), kCenter, {0, 40}, {460, 70});
        Put(p.dialogCard, kCenter, {0, 0}, {620, 460});
        return;
    }
    // Portrait: the score card at the top, the tables under it, the buttons at the bottom.
    const engine::Vec2 size = frame.size();
    const float inner = size.x - 48;
    const float extra = std::max(0.0f, size.y - engine::ScreenFrame::kPortraitReference.y);
    const engine::Vec2 card{inner, 220};
    for (engine::GameObject* c : {p.scoreCard, p.capture}) {
        Put(c, kTop, {0, 20}, card);
        ArrangeScoreCard(c, card, true);
    }
    const float tablesTop = 252, tablesHeight = 372 + extra;
    Put(p.tables, kTop, {0, tablesTop}, {inner, tablesHeight});
    ArrangeTableSwitch(p.tableSwitch, kTop, {0, 0}, {inner, 64});
    for (engine::GameObject* list : {p.localList, p.onlineList}) ArrangeScoreList(list, kTop, {0, 72}, {inner, tablesHeight - 72});
    Put(p.banner, kTop, {0, tablesTop}, {inner, tablesHeight});
    Put(p.banner->Find("txt"), kCenter, {0, 40}, {inner - 40, 70});
    const float half = (inner - 12) / 2;
    // Four to a phone's two rows: the labels take the icons' room.
    PutButton(p.share, kBottom, {-half / 2 - 6, -96}, {half, 68}, false);
    PutButton(p.exit, kBottom, {half / 2 + 6, -96}, {half, 68}, false);
    PutButton(p.review, kBottom, {-half / 2 - 6, -20}, {half, 68}, false);
    PutButton(p.again, kBottom, {half / 2 + 6, -20}, {half, 68}, false);
    Put(p.dialogCard, kCenter, {0, 0}, {inner, 480});
}

// The save dialog's parts: the same column in both shapes, as wide as its card.
void ArrangeSaveDialog(engine::GameObject* card) {
    const float width = card->transform()->sizeDelta.x - 60;
    Put(card->Find("icon"), kTop, {0, 36}, {60, 60});
    Put(card->Find("txtTitle"), kTop, {0, 108}, {width, 48});
    Put(card->Find("txtPosition"), kTop, {0, 158}, {width, 36});
    Put(card->Find("inputName"), kTop, {0, 208}, {std::min(460.0f, width), 64});
    Put(card->Find("txtNameCut"), kTop, {0, 280}, {width, 56});
    PutButton(card->Find("btnSave"), kBottom, {0, -32}, {std::min(320.0f, width), 64});
}

}  // namespace

engine::GameObject* BuildResultsLayer(engine::GameObject* parent) {
    engine::GameObject* layer = Fill(parent, "winLayer");
    engine::GameObject* backdropObject = Fill(layer, "backdrop");
    backdropObject->AddComponent<engine::FillsWindow>();
    backdropObject->AddComponent<engine::Image>()->SetColor(palette::backgroundTop);
    layer->AddComponent<engine::AudioSource>();
    auto* resultsScreen = layer->AddComponent<ResultsScreen>();
    resultsScreen->winSound = Sound("fanfare");
    resultsScreen->clickSound = Sound("click");
    ResultsParts parts;

    // The score card on the left, the tables on the right.
    engine::GameObject* scoreCard = parts.scoreCard = Card(layer, "scoreCard", kCenter, {-300, -64}, {500, 400})->gameObject();
    Icon(scoreCard, "trophy", "trophy", palette::accent, kTop, {0, 40}, 84);
    resultsScreen->modeLabel = Label(scoreCard, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop,
                                     {0, 136}, {440, 44}, engine::FontWeight::Bold);
    resultsScreen->pointsLabel = Label(scoreCard, "txtPoints", "", palette::type::score, palette::primary, TextAlign::MiddleCenter, kTop,
                                       {0, 196}, {460, 80}, engine::FontWeight::Bold);
    resultsScreen->rankLine = BuildRankLine(scoreCard, kTop, {0, 250}, {460, 30});
    resultsScreen->seedLabel = Label(scoreCard, "txtSeed", "", palette::type::small, palette::muted, TextAlign::MiddleCenter, kTop,
                                     {0, 288}, {440, 36});
    resultsScreen->difficultyBadge = BuildDifficultyBadge(scoreCard, kBottom, {0, -36});
    // Standing on the card's top corner, its feet on the card, clear of the trophy in the
    // middle.
    resultsScreen->mascot = Mascot::Create(scoreCard, "mascot", kTopLeft, {20, 20 - MascotPlacement::BoxSize(80).y}, 80);

    // Tables.
    engine::GameObject* tables = parts.tables = Node(layer, "tables", kCenter, {300, 0}, {520, 600});
    resultsScreen->tableSwitch = parts.tableSwitch =
        BuildTableSwitch(tables, kTop, {0, 0}, [resultsScreen](int type) { resultsScreen->ShowTable(type); });
    engine::GameObject* localLayer = Fill(tables, "localLayer");
    resultsScreen->localScoreList = BuildScoreList(localLayer, "listPuntuaciones", kTop, {0, 80}, {520, 520});
    engine::GameObject* onlineLayer = Fill(tables, "onlineLayer");
    resultsScreen->onlineScoreList = BuildScoreList(onlineLayer, "listPuntOnline", kTop, {0, 80}, {520, 520});
    BlankScoreRows(resultsScreen->onlineScoreList);
    resultsScreen->scoreLayers[0] = localLayer;
    resultsScreen->scoreLayers[1] = onlineLayer;
    parts.localList = resultsScreen->localScoreList->parent();
    parts.onlineList = resultsScreen->onlineScoreList->parent();

    // Share and exit under the score card.
    engine::GameObject* shareControls = Fill(layer, "canvasShare");
    engine::Button* share = MakeButton(shareControls, "menuShare", "", ButtonStyle::Secondary, kCenter, {-420, 196}, {230, 64}, "share");
    resultsScreen->shareButton = parts.share = share->gameObject();
    auto* sharing = layer->AddComponent<ResultSharing>();
    sharing->shareControls = shareControls;
    share->AddListener([sharing] { sharing->ShareCaptureArea(); });
    engine::Button* exit = MakeButton(layer, "menuExit", "", ButtonStyle::Primary, kCenter, {-180, 196}, {230, 64}, "home");
    resultsScreen->exitButton = parts.exit = exit->gameObject();
    resultsScreen->exitLabel = exit->gameObject()->Find("Text")->GetComponent<engine::Text>();
    exit->AddListener([resultsScreen] { resultsScreen->ReturnToMainMenu(); });
    // The run itself: look back over its games, or play the same test again.
    engine::GameObject* runMenu = Fill(layer, "menuRun");
    engine::Button* review = MakeButton(runMenu, "btnReview", "", ButtonStyle::Secondary, kCenter, {-420, 276}, {230, 64}, "info");
    review->AddListener([resultsScreen] { resultsScreen->ClickReview(); });
    engine::Button* again = MakeButton(runMenu, "btnAgain", "", ButtonStyle::Secondary, kCenter, {-180, 276}, {230, 64}, "refresh");
    again->AddListener([resultsScreen] { resultsScreen->ClickPlayAgain(); });
    resultsScreen->runMenu = runMenu;
    parts.review = review->gameObject();
    parts.again = again->gameObject();
    // The four labels under the card at one size, whatever the language makes of them.
    SameTextSize(layer, {parts.share, parts.exit, parts.review, parts.again});

    // The opening banner stands where the tables will appear, beside the counting score.
    engine::GameObject* banner = parts.banner = Card(layer, "textWin", kCenter, {300, 0}, {520, 600})->gameObject();
    Icon(banner, "star", "star", palette::accent, kCenter, {0, -90}, 120);
    Label(banner, "txt", LocalizationText::GetText("txt_results"), palette::type::title, palette::text,
          TextAlign::MiddleCenter, kCenter, {0, 40}, {460, 70}, engine::FontWeight::Bold);
    resultsScreen->openingBanner = banner;
    // Confetti falls over the screen but behind its dialog.
    BuildOverlayParticles(layer);

    // The picture a share sends: the score and its difficulty on a card of its own, laid
    // over the score card (above the confetti, which stays out of the picture) and shown
    // only while it is captured.
    engine::GameObject* capture = parts.capture = Card(layer, "zonaCapura", kCenter, {-300, -64}, {500, 400})->gameObject();
    Icon(capture, "logo", "brain", palette::primary, kTop, {0, 36}, 64);
    Label(capture, "txtBrand", "Cogniflux", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 110},
          {440, 44}, engine::FontWeight::Bold);
    resultsScreen->capturePointsLabel = Label(capture, "txtPointsShare", "", palette::type::score, palette::primary,
                                              TextAlign::MiddleCenter, kTop, {0, 176}, {460, 80}, engine::FontWeight::Bold);
    BuildDifficultyBadge(capture, kBottom, {0, -36});
    capture->SetActive(false);
    sharing->captureArea = capture;

    engine::AddBackAction(layer, engine::BackAction::Layer, [resultsScreen] { resultsScreen->ReturnToMainMenu(); });
    resultsScreen->reviewLayer = parts.reviewLayer = BuildReviewLayer(layer, [resultsScreen] { resultsScreen->CloseReview(); });

    // The new-high-score dialog: back saves the score as the save button does.
    engine::GameObject* dialog = Fill(layer, "dialogSaveScore");
    Scrim(dialog, "scrim");
    engine::GameObject* dialogCard = parts.dialogCard = Card(dialog, "card", kCenter, {0, 0}, {620, 460})->gameObject();
    Icon(dialogCard, "icon", "trophy", palette::accent, kTop, {0, 40}, 60);
    resultsScreen->newHighScoreLabel = Label(dialogCard, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter,
                                             kTop, {0, 110}, {560, 44}, engine::FontWeight::Bold);
    resultsScreen->positionLabel = Label(dialogCard, "txtPosition", "", palette::type::body, palette::muted, TextAlign::MiddleCenter,
                                         kTop, {0, 156}, {560, 36});
    resultsScreen->nameInput = NameField(dialogCard, resultsScreen->namePlaceholder);
    engine::Text* cut = Label(dialogCard, "txtNameCut", LocalizationText::GetText("rnk_name_cut"), palette::type::small, palette::muted,
                              TextAlign::MiddleCenter, kTop, {0, 280}, {560, 56});
    cut->gameObject()->SetActive(false);
    auto* hint = dialogCard->AddComponent<NameCutHint>();
    hint->field = resultsScreen->nameInput;
    hint->hint = cut->gameObject();
    engine::Button* save = MakeButton(dialogCard, "btnSave", "", ButtonStyle::Primary, kBottom, {0, -40}, {300, 64}, "check");
    resultsScreen->saveLabel = save->gameObject()->Find("Text")->GetComponent<engine::Text>();
    save->AddListener([resultsScreen] { resultsScreen->ClickSaveScore(); });
    resultsScreen->nameInput->onSubmit.AddListener([resultsScreen](const std::string&) { resultsScreen->ClickSaveScore(); });
    resultsScreen->saveScoreDialog = dialog;
    engine::AddBackAction(dialog, engine::BackAction::Dialog, [resultsScreen] { resultsScreen->ClickSaveScore(); });
    dialog->SetActive(false);
    Frame(layer, [parts](const engine::ScreenFrame& frame) {
        Arrange(parts, frame);
        ArrangeSaveDialog(parts.dialogCard);
    });
    // Its shapes and labels are made off-screen soon after the scene opens, so the frame
    // that shows the results only copies them.
    engine::Canvas::PrepareWhileHidden(layer);
    return layer;
}

}  // namespace game
