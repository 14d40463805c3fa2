#include "game/shell/FolderChooser.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/ScreenFrame.h"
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
std::string ShownPath(const std::string& path, size_t shown) {
    if (path.size() <= shown) return path;
    size_t start = path.size() - shown;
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

namespace {

struct ChooserParts {
    engine::GameObject *card = nullptr, *title = nullptr, *path = nullptr, *list = nullptr, *none = nullptr, *message = nullptr;
    engine::GameObject *earlier = nullptr, *later = nullptr, *up = nullptr, *cancel = nullptr, *here = nullptr;
    std::vector<engine::GameObject*> rows;
};

void ArrangeChooser(FolderChooser* chooser, const ChooserParts& p, const engine::ScreenFrame& frame) {
    const bool portrait = frame.portrait();
    // A long path shows its end, as much as the line holds at the small size.
    chooser->pathShown = portrait ? 34 : 64;
    const engine::Vec2 card = portrait ? engine::Vec2{frame.size().x - 24, frame.size().y - 24} : engine::Vec2{900, 640};
    const float inner = card.x - (portrait ? 40 : 80);
    const float rowTop = portrait ? 124 : kRowTop;
    // The list leaves room at its end for the two page buttons.
    const float listWidth = inner - 72;
    Put(p.card, kCenter, {0, 0}, card);
    Put(p.title, kTop, {0, portrait ? 24.0f : 44.0f}, {inner, 44});
    Put(p.path, kTop, {0, portrait ? 76.0f : 100.0f}, {inner, 36});
    Put(p.list, kTopLeft, {(card.x - inner) / 2, rowTop}, {listWidth, kRowStep * FolderChooser::kRows});
    for (size_t i = 0; i < p.rows.size(); ++i) PutButton(p.rows[i], kTop, {0, kRowStep * static_cast<float>(i)}, {listWidth, kRowStep - 8});
    // "No folders here" in the middle of the card, not of the list beside the page buttons.
    Put(p.none, kTop, {0, rowTop + kRowStep * FolderChooser::kRows / 2 - 30}, {inner, 60});
    Put(p.earlier, kTopRight, {-(card.x - inner) / 2, rowTop}, {56, 56});
    Put(p.later, kTopRight, {-(card.x - inner) / 2, rowTop + kRowStep * FolderChooser::kRows - 64}, {56, 56});
    Put(p.message, kTop, {0, rowTop + kRowStep * FolderChooser::kRows + 4}, {inner, portrait ? 72.0f : 48.0f});
    if (portrait) {
        // "Export here" alone on the last row, Up and Cancel side by side above it.
        ButtonRow({p.up, p.cancel}, 24 + 64 + 12, inner, 64, 12);
        ButtonRow({p.here}, 24, inner, 64);
    } else {
        ButtonRow({p.up, p.cancel, p.here}, 40, 3 * 260 + 2 * 30, 64, 30);
    }
}

}  // namespace

FolderChooser* FolderChooser::Build(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* layer = Fill(parent, name);
    Scrim(layer, "scrim");
    auto* chooser = layer->AddComponent<FolderChooser>();
    chooser->layer = layer;
    ChooserParts parts;

    engine::GameObject* card = parts.card = Card(layer, "card", kCenter, {0, 0}, {900, 640})->gameObject();
    chooser->titleLabel = Label(card, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop,
                                {0, 44}, {760, 44}, engine::FontWeight::Bold);
    chooser->pathLabel = Label(card, "txtPath", "", palette::type::small, palette::muted, TextAlign::MiddleLeft, kTop,
                               {0, 100}, {820, 36});
    chooser->pathLabel->wrap = false;
    parts.title = chooser->titleLabel->gameObject();
    parts.path = chooser->pathLabel->gameObject();

    engine::GameObject* list = parts.list = Node(card, "list", kTop, {-40, kRowTop}, {kRowWidth, kRowStep * FolderChooser::kRows});
    for (int i = 0; i < kRows; ++i) {
        engine::Button* row = MakeButton(list, "row" + std::to_string(i), "", ButtonStyle::Quiet, kTop,
                                         {0, kRowStep * i}, {kRowWidth, kRowStep - 8}, "folder");
        engine::Text* label = LabelOf(row);
        label->alignment = TextAlign::MiddleLeft;
        label->weight = engine::FontWeight::Regular;
        label->wrap = false;
        row->AddListener([chooser, i] { chooser->Enter(chooser->first_ + i); });
        chooser->rows.push_back(row);
        parts.rows.push_back(row->gameObject());
    }
    parts.none = Label(card, "txtNone", "", palette::type::body, palette::muted, TextAlign::MiddleCenter, kTop, {0, 0}, {kRowWidth, 60})
                     ->gameObject();

    // A page earlier and a page later, beside the list: the play triangle turned up and down.
    chooser->earlierButton = IconButton(card, "btnEarlier", "play", ButtonStyle::Quiet, kTopRight, {-36, kRowTop}, 56);
    chooser->earlierButton->gameObject()->Find("Icon")->transform()->SetRotation(-90);
    chooser->earlierButton->AddListener([chooser] { chooser->Scroll(-kRows); });
    chooser->laterButton = IconButton(card, "btnLater", "play", ButtonStyle::Quiet, kTopRight,
                                      {-36, kRowTop + kRowStep * FolderChooser::kRows - 64}, 56);
    chooser->laterButton->gameObject()->Find("Icon")->transform()->SetRotation(90);
    chooser->laterButton->AddListener([chooser] { chooser->Scroll(kRows); });
    parts.earlier = chooser->earlierButton->gameObject();
    parts.later = chooser->laterButton->gameObject();

    chooser->messageLabel = Label(card, "txtMessage", "", palette::type::small, palette::danger, TextAlign::MiddleCenter, kTop,
                                  {0, kRowTop + kRowStep * FolderChooser::kRows + 4}, {820, 48});
    parts.message = chooser->messageLabel->gameObject();

    chooser->upButton = MakeButton(card, "btnUp", "", ButtonStyle::Secondary, kBottom, {-290, -40}, {260, 64}, "back");
    chooser->upButton->AddListener([chooser] { chooser->Up(); });
    chooser->upLabel = LabelOf(chooser->upButton);
    engine::Button* cancel = MakeButton(card, "btnCancel", "", ButtonStyle::Secondary, kBottom, {0, -40}, {260, 64});
    cancel->AddListener([chooser] { chooser->Cancel(); });
    chooser->cancelLabel = LabelOf(cancel);
    engine::Button* here = chooser->hereButton = MakeButton(card, "btnHere", "", ButtonStyle::Primary, kBottom, {290, -40}, {260, 64}, "export");
    here->AddListener([chooser] { chooser->ChooseHere(); });
    chooser->hereLabel = LabelOf(here);
    parts.up = chooser->upButton->gameObject();
    parts.cancel = cancel->gameObject();
    parts.here = here->gameObject();
    SameTextSize(card, {parts.up, parts.cancel, parts.here});

    engine::AddBackAction(layer, engine::BackAction::Dialog, [chooser] { chooser->Cancel(); });
    Frame(layer, [chooser, parts](const engine::ScreenFrame& frame) { ArrangeChooser(chooser, parts, frame); });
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
    pathLabel->SetText(ShownPath(folder_, pathShown));
    const int count = static_cast<int>(subfolders_.size());
    for (int i = 0; i < kRows; ++i) {
        const int index = first_ + i;
        rows[i]->gameObject()->SetActive(index < count);
        if (index < count) LabelOf(rows[i])->SetText(subfolders_[index]);
    }
    if (engine::GameObject* none = layer->Find("card/txtNone")) {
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
