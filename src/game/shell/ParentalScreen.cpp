/*
 * Builds the parents' area as one canvas, answers its buttons, and places the widgets for a
 * landscape or a portrait frame. The builder hands widgets to two holders: the ParentalScreen
 * component, which sets texts and opens dialogs, and a ParentsParts bundle, which Arrange
 * positions. The work itself goes to PlayerData, OnlineLeaderboard, GameHelper and the consent
 * module, and the outcome comes back as a status line, a dialog or a log warning. Deleting and the
 * ad-privacy question answer through callbacks that test alive_ before they touch the screen.
 */
#include "game/shell/ParentalScreen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameHelper.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/core/ExitButton.h"
#include "game/core/LocalizationText.h"
#include "game/scores/OnlineLeaderboard.h"
#include "game/scores/PlayerData.h"
#include "game/shell/FolderChooser.h"
#include "services/ads/ConsentForm.h"
#include "services/ads/ConsentInformation.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

// The builder creates its labels with empty text, so the words come from here, by key, in the
// language LocalizationText gives at that moment. A label that is still null is skipped. A label
// added to the screen needs its own line here or it stays blank.
void ParentalScreen::OnEnable() {
    auto set = [](engine::Text* label, const char* key) {
        if (label) label->SetText(LocalizationText::GetText(key));
    };
    set(titleLabel, "parent_title");
    set(rateLabel, "parent_rate");
    set(moreGamesLabel, "parent_more");
    set(recommendLabel, "parent_recommend");
    set(consentLabel, "parent_consent");
    set(dataTitleLabel, "data_title");
    set(exportLabel, "data_export");
    set(deleteLabel, "data_delete");
    set(deleteQuestionLabel, "data_confirm");
    set(deleteYesLabel, "data_delete_yes");
    set(deleteNoLabel, "data_cancel");
    set(onlineFailedLabel, "data_online_failed");
    set(deleteHereLabel, "data_delete_here");
    set(keepDataLabel, "data_cancel");
    // From here on the state is reset: no result of an earlier action, no open question, and a
    // switch and label that both follow OnlineLeaderboard::IsOn().
    if (dataStatusLabel) dataStatusLabel->SetText("");
    if (onlineToggle) onlineToggle->SetIsOn(OnlineLeaderboard::IsOn(), false);
    ShowOnlineState();
    if (deleteDialog) deleteDialog->SetActive(false);
    if (onlineFailedDialog) onlineFailedDialog->SetActive(false);
}

// Two ways out, by platform. Without a folder to choose, the JSON is handed over as a download and
// the result is known at once. Otherwise the press only opens the chooser, and the file is written
// later, in the callback, once a folder is picked.
void ParentalScreen::OnClickExport() {
    if (!engine::Device::CanChooseFolder()) {
        // The browser: the file goes to the player as a download.
        const bool sent = engine::Device::DownloadFile(PlayerData::kExportFileName, PlayerData::ExportJson());
        if (dataStatusLabel) {
            dataStatusLabel->SetText(sent ? LocalizationText::GetText("data_exported") + "\n" + PlayerData::kExportFileName
                                          : LocalizationText::GetText("data_failed"));
        }
        return;
    }
    if (!chooser) return;
    // The callback's return value is its error text: empty means the file was written. On failure
    // the message goes back to the chooser and the status line keeps what it had; on success the
    // status line shows the full path that ExportToFolder returned, on a line of its own.
    chooser->Open(engine::Device::DataFolder(), [this](const std::string& folder) -> std::string {
        const std::string path = PlayerData::ExportToFolder(folder);
        if (path.empty()) return LocalizationText::GetText("data_failed");
        if (dataStatusLabel) dataStatusLabel->SetText(LocalizationText::GetText("data_exported") + "\n" + path);
        return "";
    });
}

// Not even the question opens while a delete is running, so the status line's "deleting" text
// stays the only answer to a second press.
void ParentalScreen::OnClickDelete() {
    if (PlayerData::DeleteInProgress()) return;
    if (deleteDialog) deleteDialog->SetActive(true);
}

// Runs the delete in two stages: the status line says it is under way, then the callback turns the
// result into one of three outcomes. The progress test is repeated here, after the dialog is
// closed, so that a confirmation arriving during a running delete closes the question but starts
// nothing.
void ParentalScreen::OnClickDeleteConfirm() {
    if (deleteDialog) deleteDialog->SetActive(false);
    if (PlayerData::DeleteInProgress()) return;
    if (dataStatusLabel) dataStatusLabel->SetText(LocalizationText::GetText("data_deleting"));
    // The callback holds the raw `this`, which says nothing about whether the screen still exists.
    // The weak pointer expires together with alive_, so it has to be tested before any member is
    // read.
    std::weak_ptr<int> alive = alive_;
    PlayerData::DeleteEverywhere([this, alive](const PlayerData::DeleteResult& result) {
        // Whatever the screen, the outcome is decided; only what it shows needs the screen.
        if (alive.expired()) return;
        // A failed online delete is not reported as a final result: the "deleting" text is cleared
        // and the choice passes to the dialog, whose buttons lead to OnClickDeleteHereOnly or
        // OnClickKeepData. Only when the online part succeeded does result.local decide between
        // "data_deleted" and "data_failed".
        if (!result.online) {
            if (dataStatusLabel) dataStatusLabel->SetText("");
            if (onlineFailedDialog) onlineFailedDialog->SetActive(true);
            return;
        }
        if (dataStatusLabel) dataStatusLabel->SetText(LocalizationText::GetText(result.local ? "data_deleted" : "data_failed"));
    });
}

void ParentalScreen::OnClickDeleteCancel() {
    if (deleteDialog) deleteDialog->SetActive(false);
}

// The answer to a failed online delete that gives up on the leaderboard. Unlike DeleteEverywhere
// this call returns its result directly, so the status line goes straight to the outcome, with a
// text of its own that says the data was deleted here.
void ParentalScreen::OnClickDeleteHereOnly() {
    if (onlineFailedDialog) onlineFailedDialog->SetActive(false);
    const bool deleted = PlayerData::DeleteHereOnly();
    if (dataStatusLabel) dataStatusLabel->SetText(LocalizationText::GetText(deleted ? "data_deleted_here" : "data_failed"));
}

void ParentalScreen::OnClickKeepData() {
    if (onlineFailedDialog) onlineFailedDialog->SetActive(false);
    if (dataStatusLabel) dataStatusLabel->SetText(LocalizationText::GetText("data_kept"));
}

void ParentalScreen::OnOnlineChanged(bool on) {
    OnlineLeaderboard::SetOn(on);
    ShowOnlineState();
}

// Reads the state back from OnlineLeaderboard instead of taking the switch's value, so the label
// tells what is in force. OnOnlineChanged must therefore call SetOn first.
void ParentalScreen::ShowOnlineState() {
    if (onlineLabel) onlineLabel->SetText(LocalizationText::GetText(OnlineLeaderboard::IsOn() ? "parent_online_on" : "parent_online_off"));
}

void ParentalScreen::OnClickRate() { GameHelper::OpenRatePage(); }

void ParentalScreen::OnClickMoreGames() { GameHelper::OpenMoreGames(); }

void ParentalScreen::OnClickRecommend() { GameHelper::RecommendGame(); }

void ParentalScreen::OnClickConsent() {
    if (consentOpen_) return;
    // Set before the form is requested: a callback that answered at once would clear the flag, and
    // setting it afterwards would leave it true and block later presses.
    consentOpen_ = true;
    ShowPrivacyOptions(true);
}

// Shows the form, with at most one retry. With true, a kErrorNotUpdated answer leads to a consent
// update and then to a second call with false; if that one also reports kErrorNotUpdated, it is
// logged like other errors, so the two steps cannot loop. consentOpen_ stays true across the
// retry, and each path that ends the attempt on a living screen has to clear it, or the button
// would stay dead.
void ParentalScreen::ShowPrivacyOptions(bool updateWhenNeeded) {
    std::weak_ptr<int> alive = alive_;
    services::ConsentForm::ShowPrivacyOptionsForm([this, alive, updateWhenNeeded](std::optional<services::FormError> error) {
        if (alive.expired()) return;
        if (error && error->code == services::ConsentForm::kErrorNotUpdated && updateWhenNeeded) {
            // The menu's consent update has not come back (or failed): ask once more, then
            // show the question.
            services::ConsentRequestParameters parameters;
            parameters.debugSettings.testDeviceHashedIds = engine::Settings::GetStringList("ads.testDevices");
            services::ConsentInformation::Update(parameters, [this, alive](std::optional<services::FormError> updateError) {
                // The update is a second wait, during which the screen can go away too, so the
                // earlier test does not cover this callback.
                if (alive.expired()) return;
                if (updateError) {
                    engine::Log::Warning("ParentalScreen: the consent information could not be updated: " +
                                         updateError->ToString());
                    consentOpen_ = false;
                    return;
                }
                ShowPrivacyOptions(false);
            });
            return;
        }
        if (error) engine::Log::Warning("ParentalScreen: the privacy options could not be shown: " + error->ToString());
        consentOpen_ = false;
    });
}

namespace {

// The widgets that move when the frame changes, gathered so that Arrange needs no access to the
// component. The pointers own nothing; the objects belong to the canvas.
struct ParentsParts {
    engine::GameObject *back = nullptr, *card = nullptr, *badge = nullptr, *title = nullptr;
    std::vector<engine::GameObject*> actions;  // rate, more games, recommend, privacy
    engine::GameObject *dataTitle = nullptr, *exportData = nullptr, *deleteData = nullptr, *status = nullptr;
    engine::GameObject *online = nullptr, *onlineLabel = nullptr;  // the online switch's row and its label
    engine::Toggle* onlineSwitch = nullptr;
    // The two dialogs: card, icon, question, buttons.
    struct Dialog {
        engine::GameObject *card = nullptr, *icon = nullptr, *text = nullptr;
        std::vector<engine::GameObject*> buttons;
        bool stackOnPhone = false;  // labels too long to share a phone's row
    } confirm, failed;
};

// Landscape keeps one fixed card, where a row of 624 holds two buttons of 300 and a gap of 24.
// Portrait takes the card's width from the frame and its height from the contents.
void ArrangeDialog(const ParentsParts::Dialog& d, const engine::ScreenFrame& frame) {
    if (!frame.portrait()) {
        Put(d.card, kCenter, {0, 0}, {720, 420});
        Put(d.icon, kTop, {0, 36}, {60, 60});
        Put(d.text, kCenter, {0, -14}, {640, 170});
        ButtonRow(d.buttons, 36, 624, 64, 24);
        return;
    }
    const float width = frame.size().x - 48, inner = width - 48;
    // Two stacked buttons need 64 * 2 + 12 = 140, a shared row 64. Stacking expects at least one
    // button, because size() - 1 is unsigned and would wrap at zero.
    const float buttons = d.stackOnPhone ? 64.0f * d.buttons.size() + 12 * (d.buttons.size() - 1) : 64;
    // From the top: margin, icon, gap, question, gap, buttons, margin. That is 372 plus the
    // buttons, so 512 when two are stacked and 436 for a row. The question's offset of 108 below
    // is the first three terms, 32 + 60 + 16; change them together.
    const float height = 32 + 60 + 16 + 220 + 16 + buttons + 28;
    Put(d.card, kCenter, {0, 0}, {width, height});
    Put(d.icon, kTop, {0, 32}, {60, 60});
    Put(d.text, kTop, {0, 108}, {inner, 220});
    if (d.stackOnPhone) ButtonColumn(d.buttons, 28, inner, 64);
    else ButtonRow(d.buttons, 28, inner, 64, 12);
}

// The online switch's row: its label takes what the switch (16 from the edge; on a phone
// thumb-high) leaves.
void PutOnlineRow(const ParentsParts& p, engine::Vec2 position, float width, bool portrait) {
    const float switchHeight = portrait ? 56 : 44;
    Put(p.online, kTop, position, {width, 64});
    PutSwitch(p.onlineSwitch, kRight, {-16, 0}, switchHeight);
    // The switch is counted as twice as wide as it is high. In a landscape row of 440 the label
    // gets 440 - 16 - 88 - 16 - 12 = 308.
    Put(p.onlineLabel, kLeft, {16, 0}, {width - 16 - 2 * switchHeight - 16 - 12, 64});
}

void Arrange(const ParentsParts& p, const engine::ScreenFrame& frame) {
    if (!frame.portrait()) {
        // The back button where the games have theirs; the card keeps clear of it.
        Put(p.back, kTopLeft, {56, 56}, {64, 64});
        Put(p.card, kCenter, {0, 40}, {1000, 560});
        Put(p.badge, kTop, {0, 36}, {80, 80});
        Put(p.title, kTop, {0, 128}, {560, 52});
        // Four actions land at 208, 288, 368 and 448, so the last ends at 512 on a card 560 high.
        // A fifth would end at 592, past the card's edge.
        float y = 208;
        for (engine::GameObject* a : p.actions) {
            PutButton(a, kTop, {-240, y}, {440, 64});
            y += 80;
        }
        Put(p.dataTitle, kTop, {240, 208}, {440, 40});
        PutButton(p.exportData, kTop, {240, 256}, {440, 64});
        PutButton(p.deleteData, kTop, {240, 336}, {440, 64});
        PutOnlineRow(p, {240, 416}, 440, false);
        Put(p.status, kTop, {240, 488}, {440, 56});
    } else {
        // One column on a card below the back button.
        const engine::Vec2 size = frame.size();
        const float width = size.x - 24, inner = width - 48;
        Put(p.back, kTopLeft, {24, 24}, {64, 64});
        Put(p.card, kTop, {0, 104}, {width, size.y - 104 - 12});
        p.badge->SetActive(false);
        Put(p.title, kTop, {0, 18}, {inner, 48});
        float y = 76;
        for (engine::GameObject* a : p.actions) {
            PutButton(a, kTop, {0, y}, {inner, 64});
            y += 70;
        }
        // After four steps of 70 from 76, y is 356, and the data block hangs from it: title at
        // 360, export at 400, delete at 470, the switch at 540. Another action moves the whole
        // block down by 70.
        Put(p.dataTitle, kTop, {0, y + 4}, {inner, 36});
        PutButton(p.exportData, kTop, {0, y + 44}, {inner, 64});
        PutButton(p.deleteData, kTop, {0, y + 114}, {inner, 64});
        PutOnlineRow(p, {0, y + 184}, inner, true);
        // The rest of the card, down to its margin, for the data's status.
        const float cardHeight = size.y - 104 - 12;
        // With y at 356 the status starts at 608. A frame 1280 high has a card of 1164, which
        // leaves 1164 - 608 - 12 = 544; on a short frame the height stops at 60, even if that
        // reaches past the card.
        Put(p.status, kTop, {0, y + 252}, {inner, std::max(60.0f, cardHeight - y - 252 - 12)});
    }
    // Portrait hides the badge to give its room to the column. The same objects are arranged again
    // when the frame changes, so landscape has to bring it back.
    if (!frame.portrait()) p.badge->SetActive(true);
    ArrangeDialog(p.confirm, frame);
    ArrangeDialog(p.failed, frame);
}

}  // namespace

// Positions and sizes given during building are only starting values for the widgets in
// ParentsParts; Arrange sets the ones that count. Layout changes therefore belong there.
void BuildParentalScreenScene(engine::Scene&) {
    engine::GameObject* canvas = Fill(nullptr, "Canvas");
    engine::GameObject* controller = engine::GameObject::Create("ParentalScreen", canvas);
    auto* screen = controller->AddComponent<ParentalScreen>();
    ParentsParts parts;

    // Back to the menu: the same round arrow in the top-left corner as on every screen.
    engine::Button* back = IconButton(canvas, "btnBack", "back", ButtonStyle::Secondary, kTopLeft, {24, 24}, 64);
    auto* exit = back->gameObject()->AddComponent<ExitButton>();
    exit->toMainMenu = true;
    // Going back uses the ExitButton on the arrow itself, so toMainMenu holds for this way out as
    // well.
    engine::AddBackAction(back->gameObject(), engine::BackAction::Screen, [exit] { exit->Leave(); });
    parts.back = back->gameObject();

    engine::GameObject* card = parts.card = Card(canvas, "card", kCenter, {0, 32}, {1040, 560})->gameObject();
    engine::Image* badge = Box(card, "badge", palette::primarySoft, 40, kTop, {0, 36}, {80, 80});
    badge->raycastTarget = false;
    Icon(badge->gameObject(), "icon", "lock", palette::primary, kCenter, {0, 0}, 44);
    parts.badge = badge->gameObject();
    screen->titleLabel = Label(card, "txtTitle", "", palette::type::heading + 6, palette::text, TextAlign::MiddleCenter, kTop,
                               {0, 128}, {560, 52}, engine::FontWeight::Bold);
    parts.title = screen->titleLabel->gameObject();

    // One row per action button. `label` points at the component's own pointer, so the loop can
    // fill the field that OnEnable later writes through.
    struct Action {
        const char* name;
        const char* icon;
        engine::Text** label;
        void (ParentalScreen::*handler)();
    };
    const Action actions[] = {
        {"btnRate", "star", &screen->rateLabel, &ParentalScreen::OnClickRate},
        {"btnMore", "play", &screen->moreGamesLabel, &ParentalScreen::OnClickMoreGames},
        {"btnRecommend", "share", &screen->recommendLabel, &ParentalScreen::OnClickRecommend},
        {"btnConsent", "info", &screen->consentLabel, &ParentalScreen::OnClickConsent},
    };
    for (const Action& a : actions) {
        engine::Button* button = MakeButton(card, a.name, "", ButtonStyle::Quiet, kTop, {-250, 208}, {460, 64}, a.icon);
        // Copied out of the table because the listener outlives it: `a` refers to a local array
        // that is gone when the builder returns.
        auto handler = a.handler;
        button->AddListener([screen, handler] { (screen->*handler)(); });
        *a.label = button->gameObject()->Find("Text")->GetComponent<engine::Text>();
        parts.actions.push_back(button->gameObject());
    }

    // The player's data, beside the other actions: export to a folder, or delete (in the
    // warning colour, behind a question).
    screen->dataTitleLabel = Label(card, "txtDataTitle", "", palette::type::body, palette::muted, TextAlign::MiddleCenter, kTop,
                                   {250, 208}, {460, 40}, engine::FontWeight::Bold);
    parts.dataTitle = screen->dataTitleLabel->gameObject();
    engine::Button* exportData = MakeButton(card, "btnExport", "", ButtonStyle::Quiet, kTop, {250, 256}, {460, 64}, "export");
    exportData->AddListener([screen] { screen->OnClickExport(); });
    screen->exportLabel = exportData->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::Button* deleteData = MakeButton(card, "btnDelete", "", ButtonStyle::Quiet, kTop, {250, 336}, {460, 64}, "trash");
    deleteData->AddListener([screen] { screen->OnClickDelete(); });
    screen->deleteLabel = deleteData->gameObject()->Find("Text")->GetComponent<engine::Text>();
    screen->deleteLabel->SetColor(palette::danger);
    deleteData->gameObject()->Find("Icon")->GetComponent<engine::Image>()->SetColor(palette::danger);
    parts.exportData = exportData->gameObject();
    parts.deleteData = deleteData->gameObject();
    screen->dataStatusLabel = Label(card, "txtDataStatus", "", palette::type::small, palette::muted, TextAlign::MiddleCenter, kTop,
                                    {250, 416}, {460, 112});
    parts.status = screen->dataStatusLabel->gameObject();
    // Whether anything may go to the online leaderboard: a scored run, a rank, a delete.
    engine::GameObject* online = parts.online = Node(card, "onlineOption", kTop, {240, 416}, {440, 64});
    screen->onlineLabel = Label(online, "txtOnline", "", palette::type::small, palette::text, TextAlign::MiddleLeft, kLeft, {16, 0},
                                {308, 56}, engine::FontWeight::Bold);
    parts.onlineLabel = screen->onlineLabel->gameObject();
    screen->onlineToggle = parts.onlineSwitch = Switch(online, "btnOnline", kRight, {-16, 0});
    screen->onlineToggle->onValueChanged.AddListener([screen](bool on) { screen->OnOnlineChanged(on); });
    // Indexes the four entries of the table directly. Removing a row there would read past the end
    // of parts.actions, and an added one would be left out of the shared text size.
    SameTextSize(card, {parts.actions[0], parts.actions[1], parts.actions[2], parts.actions[3], parts.exportData, parts.deleteData});

    engine::GameObject* dialog = Fill(canvas, "dialogDelete");
    Scrim(dialog, "scrim");
    engine::GameObject* dialogCard = parts.confirm.card = Card(dialog, "card", kCenter, {0, 0}, {720, 420})->gameObject();
    parts.confirm.icon = Icon(dialogCard, "icon", "trash", palette::danger, kTop, {0, 36}, 60)->gameObject();
    screen->deleteQuestionLabel = Label(dialogCard, "txtQuestion", "", palette::type::body, palette::text, TextAlign::MiddleCenter, kCenter,
                                        {0, -14}, {640, 170});
    parts.confirm.text = screen->deleteQuestionLabel->gameObject();
    engine::Button* no = MakeButton(dialogCard, "btnNo", "", ButtonStyle::Secondary, kBottom, {-155, -36}, {300, 64});
    no->AddListener([screen] { screen->OnClickDeleteCancel(); });
    screen->deleteNoLabel = no->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::Button* yes = MakeButton(dialogCard, "btnYes", "", ButtonStyle::Primary, kBottom, {155, -36}, {300, 64}, "trash");
    // Deleting is not undone: its button wears the warning colour, not the primary one.
    yes->gameObject()->GetComponent<engine::RawImage>()->SetColor(palette::danger);
    yes->AddListener([screen] { screen->OnClickDeleteConfirm(); });
    screen->deleteYesLabel = yes->gameObject()->Find("Text")->GetComponent<engine::Text>();
    parts.confirm.buttons = {no->gameObject(), yes->gameObject()};
    SameTextSize(dialogCard, {no->gameObject(), yes->gameObject()});
    // Going back from the question counts as cancel, so leaving it this way cannot delete.
    engine::AddBackAction(dialog, engine::BackAction::Dialog, [screen] { screen->OnClickDeleteCancel(); });
    screen->deleteDialog = dialog;
    dialog->SetActive(false);

    // The leaderboard could not delete: the player decides, nothing is deleted before.
    engine::GameObject* failed = Fill(canvas, "dialogOnlineFailed");
    Scrim(failed, "scrim");
    engine::GameObject* failedCard = parts.failed.card = Card(failed, "card", kCenter, {0, 0}, {720, 420})->gameObject();
    parts.failed.icon = Icon(failedCard, "icon", "info", palette::accent, kTop, {0, 36}, 60)->gameObject();
    screen->onlineFailedLabel = Label(failedCard, "txtQuestion", "", palette::type::body, palette::text, TextAlign::MiddleCenter,
                                      kCenter, {0, -14}, {640, 170});
    parts.failed.text = screen->onlineFailedLabel->gameObject();
    engine::Button* keep = MakeButton(failedCard, "btnKeep", "", ButtonStyle::Secondary, kBottom, {-170, -36}, {300, 64});
    keep->AddListener([screen] { screen->OnClickKeepData(); });
    screen->keepDataLabel = keep->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::Button* here = MakeButton(failedCard, "btnHereOnly", "", ButtonStyle::Primary, kBottom, {170, -36}, {300, 64}, "trash");
    here->gameObject()->GetComponent<engine::RawImage>()->SetColor(palette::danger);
    here->AddListener([screen] { screen->OnClickDeleteHereOnly(); });
    screen->deleteHereLabel = here->gameObject()->Find("Text")->GetComponent<engine::Text>();
    parts.failed.buttons = {keep->gameObject(), here->gameObject()};
    // Only this dialog stacks its buttons in portrait; the delete question keeps its two side by
    // side.
    parts.failed.stackOnPhone = true;
    SameTextSize(failedCard, {keep->gameObject(), here->gameObject()});
    // Going back here counts as keeping the data, and the status line says so, just as after the
    // button.
    engine::AddBackAction(failed, engine::BackAction::Dialog, [screen] { screen->OnClickKeepData(); });
    screen->onlineFailedDialog = failed;
    failed->SetActive(false);

    screen->chooser = FolderChooser::Build(canvas, "dialogFolder");
    // Has to come after the last assignment to `parts`: the lambda takes a copy, since the local
    // is gone once the builder returns, and a pointer filled in later would still be null in that
    // copy.
    Frame(canvas, [parts](const engine::ScreenFrame& frame) { Arrange(parts, frame); });
}

}  // namespace game
