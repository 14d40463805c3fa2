#include "game/shell/FolderChooser.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;
namespace fs = std::filesystem;

namespace {

// Positions are of top edges (anchored at the top) and bottom edges (at the bottom).
constexpr float kRowTop = 150, kRowStep = 64, kRowWidth = 720;
// A folder with more subfolders than this lists only the first ones (in name order):
// enough for any folder a player exports to, and the list stays quick to build.
constexpr size_t kMaxListed = 5000;
constexpr size_t kPathShown = 64;  // bytes of a long path shown, from its end

// An absolute, normalised path without a trailing separator (but "/" itself).
std::string Normal(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(folder, ec);
    if (ec) p = folder;
    std::string text = p.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The end of a long path, cut at a character boundary, after an ellipsis.
std::string ShownPath(const std::string& path) {
    if (path.size() <= kPathShown) return path;
    size_t start = path.size() - kPathShown;
    while (start < path.size() && (static_cast<unsigned char>(path[start]) & 0xC0) == 0x80) ++start;
    return "\xE2\x80\xA6" + path.substr(start);
}

// Names in alphabetical order whatever their case; the same name in two cases by bytes.
bool NameBefore(const std::string& a, const std::string& b) {
    auto lower = [](std::string text) {
        for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        return text;
    };
    const std::string la = lower(a), lb = lower(b);
    return la != lb ? la < lb : a < b;
}

engine::Text* LabelOf(engine::Button* button) {
    return button->gameObject()->Find("Text")->GetComponent<engine::Text>();
}

}  // namespace

FolderChooser* FolderChooser::Build(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* layer = Fill(parent, name);
    Scrim(layer, "scrim");
    auto* chooser = layer->AddComponent<FolderChooser>();
    chooser->layer = layer;

    engine::GameObject* card = Card(layer, "card", kCenter, {0, 0}, {900, 640})->gameObject();
    chooser->titleLabel = Label(card, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop,
                              {0, 44}, {760, 44}, engine::FontWeight::Bold);
    chooser->pathLabel = Label(card, "txtPath", "", palette::type::small, palette::muted, TextAlign::MiddleLeft, kTop,
                             {0, 100}, {820, 36});
    chooser->pathLabel->wrap = false;

    engine::GameObject* list = Node(card, "list", kTop, {-40, kRowTop}, {kRowWidth, kRowStep * kRows});
    for (int i = 0; i < kRows; ++i) {
        engine::Button* row = MakeButton(list, "row" + std::to_string(i), "", ButtonStyle::Quiet, kTop,
                                         {0, kRowStep * i}, {kRowWidth, kRowStep - 8});
        engine::Text* label = LabelOf(row);
        label->alignment = TextAlign::MiddleLeft;
        label->weight = engine::FontWeight::Regular;
        row->AddListener([chooser, i] { chooser->Enter(chooser->first_ + i); });
        chooser->rows.push_back(row);
    }
    Label(list, "txtNone", "", palette::type::body, palette::muted, TextAlign::MiddleCenter, kCenter, {0, 0}, {kRowWidth, 60});

    // A page earlier and a page later, beside the list: the play triangle turned up and down.
    chooser->earlierButton = IconButton(card, "btnEarlier", "play", ButtonStyle::Quiet, kTopRight, {-36, kRowTop}, 56);
    chooser->earlierButton->gameObject()->Find("Icon")->transform()->SetRotation(-90);
    chooser->earlierButton->AddListener([chooser] { chooser->Scroll(-kRows); });
    chooser->laterButton = IconButton(card, "btnLater", "play", ButtonStyle::Quiet, kTopRight,
                                   {-36, kRowTop + kRowStep * kRows - 64}, 56);
    chooser->laterButton->gameObject()->Find("Icon")->transform()->SetRotation(90);
    chooser->laterButton->AddListener([chooser] { chooser->Scroll(kRows); });

    chooser->messageLabel = Label(card, "txtMessage", "", palette::type::small, palette::wrong, TextAlign::MiddleCenter, kTop,
                                {0, kRowTop + kRowStep * kRows + 4}, {820, 48});

    chooser->upButton = MakeButton(card, "btnUp", "", ButtonStyle::Secondary, kBottom, {-290, -40}, {260, 64}, "back");
    chooser->upButton->AddListener([chooser] { chooser->Up(); });
    chooser->upLabel = LabelOf(chooser->upButton);
    engine::Button* cancel = MakeButton(card, "btnCancel", "", ButtonStyle::Secondary, kBottom, {0, -40}, {260, 64});
    cancel->AddListener([chooser] { chooser->Cancel(); });
    chooser->cancelLabel = LabelOf(cancel);
    engine::Button* here = chooser->hereButton = MakeButton(card, "btnHere", "", ButtonStyle::Primary, kBottom, {290, -40}, {260, 64}, "share");
    here->AddListener([chooser] { chooser->ChooseHere(); });
    chooser->hereLabel = LabelOf(here);

    engine::AddBackAction(layer, engine::BackAction::Dialog, [chooser] { chooser->Cancel(); });
    layer->SetActive(false);
    return chooser;
}

void FolderChooser::Open(const std::string& folder, OnChosen onChosen, std::function<void()> onCancel) {
    onChosen_ = std::move(onChosen);
    onCancel_ = std::move(onCancel);
    titleLabel->SetText(LocalizationText::GetText("data_choose_title"));
    upLabel->SetText(LocalizationText::GetText("data_folder_up"));
    hereLabel->SetText(LocalizationText::GetText("data_export_here"));
    cancelLabel->SetText(LocalizationText::GetText("data_cancel"));
    // A folder that has gone opens its nearest parent that is still there.
    std::string start = Normal(folder.empty() ? "." : folder);
    while (!IsFolder(start) && fs::path(start).has_parent_path() && fs::path(start).parent_path() != start) {
        start = fs::path(start).parent_path().string();
    }
    layer->SetActive(true);
    Show(start);
    // A keyboard player's ring moves into the chooser; a mouse player sees no ring.
    auto& focus = engine::KeyboardFocus::Instance();
    if (focus.Focused()) focus.SetFocused(subfolders_.empty() ? hereButton->gameObject() : rows[0]->gameObject());
}

bool FolderChooser::IsOpen() const { return layer && layer->activeSelf(); }

std::string FolderChooser::Message() const { return messageLabel ? messageLabel->text() : ""; }

void FolderChooser::Show(const std::string& folder) {
    folder_ = Normal(folder);
    subfolders_.clear();
    first_ = 0;
    messageLabel->SetText("");
    std::error_code ec;
    fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        engine::Log::Warning("FolderChooser: cannot list " + engine::Log::Printable(folder_) + ": " + ec.message());
        messageLabel->SetText(LocalizationText::GetText("data_folder_unreadable"));
    }
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (name.empty() || name[0] == '.' || !it->is_directory(typeEc)) continue;
        subfolders_.push_back(name);
    }
    std::sort(subfolders_.begin(), subfolders_.end(), NameBefore);
    if (subfolders_.size() > kMaxListed) subfolders_.resize(kMaxListed);
    Refresh();
}

void FolderChooser::Refresh() {
    pathLabel->SetText(ShownPath(folder_));
    const int count = static_cast<int>(subfolders_.size());
    for (int i = 0; i < kRows; ++i) {
        const int index = first_ + i;
        rows[i]->gameObject()->SetActive(index < count);
        if (index < count) LabelOf(rows[i])->SetText(subfolders_[index]);
    }
    if (engine::GameObject* none = layer->Find("card/list/txtNone")) {
        none->GetComponent<engine::Text>()->SetText(count == 0 ? LocalizationText::GetText("data_folder_none") : "");
    }
    // The paging buttons show only when there is more than a page, and go quiet at the ends.
    earlierButton->gameObject()->SetActive(count > kRows);
    laterButton->gameObject()->SetActive(count > kRows);
    earlierButton->SetInteractable(first_ > 0);
    laterButton->SetInteractable(first_ + kRows < count);
    upButton->SetInteractable(fs::path(folder_).parent_path() != fs::path(folder_));
    // A ring on a row that has just gone moves to the first row, or to "Export here".
    auto& focus = engine::KeyboardFocus::Instance();
    engine::GameObject* focused = focus.Focused();
    for (engine::Button* row : rows) {
        if (focused == row->gameObject() && !focused->activeSelf()) {
            focus.SetFocused(count > 0 ? rows[0]->gameObject() : hereButton->gameObject());
        }
    }
}

void FolderChooser::Enter(int index) {
    if (index < 0 || index >= static_cast<int>(subfolders_.size())) return;
    Show((fs::path(folder_) / subfolders_[index]).string());
}

void FolderChooser::Up() {
    const fs::path here(folder_);
    if (!here.has_parent_path() || here.parent_path() == here) return;
    const std::string from = here.filename().string();
    Show(here.parent_path().string());
    // The folder just left stays in view, so that Up then Enter is a round trip.
    const auto found = std::find(subfolders_.begin(), subfolders_.end(), from);
    if (found != subfolders_.end()) {
        Scroll(static_cast<int>(found - subfolders_.begin()) / kRows * kRows);
    }
}

void FolderChooser::Scroll(int by) {
    const int count = static_cast<int>(subfolders_.size());
    const int last = std::max(0, (count - 1) / kRows * kRows);
    first_ = std::clamp(first_ + by, 0, last);
    Refresh();
}

std::string FolderChooser::Check(const std::string& folder) {
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (ec || !fs::is_directory(status)) return "data_folder_missing";
    // Permission bits do not tell everything (a read-only mount, a folder only root may
    // write, a system folder that takes no files): a file made and removed at once does.
    const std::string probe = (fs::path(folder) / (".cogniflux-probe-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return "data_folder_readonly";
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

void FolderChooser::ChooseHere() {
    const std::string refused = Check(folder_);
    if (!refused.empty()) {
        engine::Log::Warning("FolderChooser: " + engine::Log::Printable(folder_) + " cannot take the export (" + refused + ")");
        messageLabel->SetText(LocalizationText::GetText(refused));
        return;
    }
    const std::string failed = onChosen_ ? onChosen_(folder_) : "";
    if (!failed.empty()) {
        messageLabel->SetText(failed);
        return;
    }
    layer->SetActive(false);
}

void FolderChooser::Cancel() {
    layer->SetActive(false);
    if (onCancel_) onCancel_();
}

}  // namespace game
