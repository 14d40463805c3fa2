#include "game/shell/ParentalScreen.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
    if (dataStatusLabel) dataStatusLabel->SetText("");
    if (onlineToggle) onlineToggle->SetIsOn(OnlineLeaderboard::IsOn(), false);
    ShowOnlineState();
    if (deleteDialog) deleteDialog->SetActive(false);
    if (onlineFailedDialog) onlineFailedDialog->SetActive(false);
}

void ParentalScreen::OnClickExport() {
    if (!chooser) return;
    chooser->Open(engine::Device::DataFolder(), [this](const std::string& folder) -> std::string {
        const std::string path = PlayerData::ExportToFolder(folder);
        if (path.empty()) return LocalizationText::GetText("data_failed");
        if (dataStatusLabel) dataStatusLabel->SetText(LocalizationText::GetText("data_exported") + "\n" + path);
        return "";
    });
}

void ParentalScreen::OnClickDelete() {
    if (PlayerData::DeleteInProgress()) return;
    if (deleteDialog) deleteDialog->SetActive(true);
}

void ParentalScreen::OnClickDeleteConfirm() {
    if (deleteDialog) deleteDialog->SetActive(false);
    if (PlayerData::DeleteInProgress()) return;
    if (dataStatusLabel) dataStatusLabel->SetText(LocalizationText::GetText("data_deleting"));
    std::weak_ptr<int> alive = alive_;
    PlayerData::DeleteEverywhere([this, alive](const PlayerData::DeleteResult& result) {
        // Whatever the screen, the outcome is decided; only what it shows needs the screen.
        if (alive.expired()) return;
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

void ParentalScreen::ShowOnlineState() {
    if (onlineLabel) onlineLabel->SetText(LocalizationText::GetText(OnlineLeaderboard::IsOn() ? "parent_online_on" : "parent_online_off"));
}

void ParentalScreen::OnClickRate() { GameHelper::OpenRatePage(); }

void ParentalScreen::OnClickMoreGames() { GameHelper::OpenMoreGames(); }

void ParentalScreen::OnClickRecommend() { GameHelper::RecommendGame(); }

void ParentalScreen::OnClickConsent() {
    if (consentOpen_) return;
    consentOpen_ = true;
    ShowPrivacyOptions(true);
}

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

void BuildParentalScreenScene(engine::Scene&) {
    engine::GameObject* canvas = Fill(nullptr, "Canvas");
    engine::GameObject* controller = engine::GameObject::Create("ParentalScreen", canvas);
    auto* screen = controller->AddComponent<ParentalScreen>();

    // Back to the menu: the same round arrow in the top-left corner as on every screen.
    engine::Button* back = IconButton(canvas, "btnBack", "back", ButtonStyle::Secondary, kTopLeft, {56, 56}, 64);
    auto* exit = back->gameObject()->AddComponent<ExitButton>();
    exit->toMainMenu = true;
    engine::AddBackAction(back->gameObject(), engine::BackAction::Screen, [exit] { exit->Leave(); });

    engine::GameObject* card = Card(canvas, "card", kCenter, {0, 24}, {1080, 560})->gameObject();
    engine::Image* badge = Box(card, "badge", palette::primarySoft, 40, kTop, {0, 40}, {80, 80});
    badge->raycastTarget = false;
    Icon(badge->gameObject(), "icon", "lock", palette::primary, kCenter, {0, 0}, 44);
    screen->titleLabel = Label(card, "txtTitle", "", palette::type::heading + 6, palette::text, TextAlign::MiddleCenter, kTop,
                             {0, 132}, {560, 52}, engine::FontWeight::Bold);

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
    float y = 216;
    for (const Action& a : actions) {
        engine::Button* button = MakeButton(card, a.name, "", ButtonStyle::Quiet, kTop, {-260, y}, {480, 64}, a.icon);
        auto handler = a.handler;
        button->AddListener([screen, handler] { (screen->*handler)(); });
        *a.label = button->gameObject()->Find("Text")->GetComponent<engine::Text>();
        y += 80;
    }

    // The player's data, beside the other actions.
    screen->dataTitleLabel = Label(card, "txtDataTitle", "", palette::type::body, palette::muted, TextAlign::MiddleCenter, kTop,
                                 {260, 216}, {480, 40}, engine::FontWeight::Bold);
    engine::Button* exportData = MakeButton(card, "btnExport", "", ButtonStyle::Quiet, kTop, {260, 264}, {480, 64}, "share");
    exportData->AddListener([screen] { screen->OnClickExport(); });
    screen->exportLabel = exportData->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::Button* deleteData = MakeButton(card, "btnDelete", "", ButtonStyle::Quiet, kTop, {260, 344}, {480, 64}, "close");
    deleteData->AddListener([screen] { screen->OnClickDelete(); });
    screen->deleteLabel = deleteData->gameObject()->Find("Text")->GetComponent<engine::Text>();
    // Whether anything may go to the online leaderboard: a scored run, a rank, a delete.
    engine::GameObject* online = Node(card, "onlineOption", kTop, {260, 424}, {480, 64});
    screen->onlineLabel = Label(online, "txtOnline", "", palette::type::small, palette::text, TextAlign::MiddleLeft, kLeft, {16, 0},
                              {360, 56}, engine::FontWeight::Bold);
    screen->onlineToggle = Switch(online, "btnOnline", kRight, {-16, 0});
    screen->onlineToggle->onValueChanged.AddListener([screen](bool on) { screen->OnOnlineChanged(on); });
    screen->dataStatusLabel = Label(card, "txtDataStatus", "", palette::type::small, palette::muted, TextAlign::MiddleCenter, kTop,
                                  {260, 496}, {480, 56});

    engine::GameObject* dialog = Fill(canvas, "dialogDelete");
    Scrim(dialog, "scrim");
    engine::GameObject* dialogCard = Card(dialog, "card", kCenter, {0, 0}, {700, 420})->gameObject();
    Icon(dialogCard, "icon", "info", palette::wrong, kTop, {0, 36}, 60);
    screen->deleteQuestionLabel = Label(dialogCard, "txtQuestion", "", palette::type::body, palette::text, TextAlign::MiddleCenter, kCenter,
                                      {0, -8}, {620, 160});
    engine::Button* no = MakeButton(dialogCard, "btnNo", "", ButtonStyle::Secondary, kBottom, {-155, -36}, {270, 64});
    no->AddListener([screen] { screen->OnClickDeleteCancel(); });
    screen->deleteNoLabel = no->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::Button* yes = MakeButton(dialogCard, "btnYes", "", ButtonStyle::Primary, kBottom, {155, -36}, {270, 64}, "close");
    yes->AddListener([screen] { screen->OnClickDeleteConfirm(); });
    screen->deleteYesLabel = yes->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::AddBackAction(dialog, engine::BackAction::Dialog, [screen] { screen->OnClickDeleteCancel(); });
    screen->deleteDialog = dialog;
    dialog->SetActive(false);

    // The leaderboard could not delete: the player decides, nothing is deleted before.
    engine::GameObject* failed = Fill(canvas, "dialogOnlineFailed");
    Scrim(failed, "scrim");
    engine::GameObject* failedCard = Card(failed, "card", kCenter, {0, 0}, {720, 420})->gameObject();
    Icon(failedCard, "icon", "info", palette::accent, kTop, {0, 36}, 60);
    screen->onlineFailedLabel = Label(failedCard, "txtQuestion", "", palette::type::body, palette::text, TextAlign::MiddleCenter,
                                    kCenter, {0, -14}, {640, 170});
    engine::Button* keep = MakeButton(failedCard, "btnKeep", "", ButtonStyle::Secondary, kBottom, {-170, -36}, {300, 64});
    keep->AddListener([screen] { screen->OnClickKeepData(); });
    screen->keepDataLabel = keep->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::Button* here = MakeButton(failedCard, "btnHereOnly", "", ButtonStyle::Primary, kBottom, {170, -36}, {300, 64}, "close");
    here->AddListener([screen] { screen->OnClickDeleteHereOnly(); });
    screen->deleteHereLabel = here->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::AddBackAction(failed, engine::BackAction::Dialog, [screen] { screen->OnClickKeepData(); });
    screen->onlineFailedDialog = failed;
    failed->SetActive(false);

    screen->chooser = FolderChooser::Build(canvas, "dialogFolder");
}

}  // namespace game
