#pragma once
// A folder chooser drawn with the game's own widgets (SDL has no folder dialog): the
// current folder's path, its subfolders as a list that scrolls a page at a time, "Up" to
// the parent folder, "Export here" and "Cancel". Every control is a button, so the focus
// ring reaches it; the layout mirrors in a right-to-left language.
//
// "Export here" first checks the folder (still there, a folder, writable); a folder that
// fails shows why and stays open. A folder that passes goes to the callback, which writes
// and answers with a message to show when the write failed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class FolderChooser : public engine::Component {
public:
    static constexpr int kRows = 5;

    // What "Export here" does with a checked folder: "" when done (the chooser closes),
    // otherwise the text to show (it stays open).
    using OnChosen = std::function<std::string(const std::string& folder)>;

    // The chooser, hidden, as a full-screen layer of parent named name.
    static FolderChooser* Build(engine::GameObject* parent, const std::string& name);

    // Shows folder (or the nearest folder above it that exists).
    void Open(const std::string& folder, OnChosen onChosen, std::function<void()> onCancel = {});
    bool IsOpen() const;

    const std::string& Folder() const { return folder_; }
    // The subfolders' names, sorted; hidden ones (a leading dot) are left out.
    const std::vector<std::string>& Subfolders() const { return subfolders_; }
    // The index of the first subfolder shown.
    int FirstShown() const { return first_; }
    // The text shown under the list: why a folder was refused, or a read error.
    std::string Message() const;

    void Enter(int index);
    void Up();
    // Moves the list by that many rows, within its ends.
    void Scroll(int rows);
    void ChooseHere();
    void Cancel();

    // "" when the export can go to folder (it is there, a folder, and a file can be made
    // in it), otherwise the text key saying why not.
    static std::string Check(const std::string& folder);

    engine::GameObject* layer = nullptr;
    engine::Text *titleLabel = nullptr, *pathLabel = nullptr, *messageLabel = nullptr, *upLabel = nullptr,
                 *hereLabel = nullptr, *cancelLabel = nullptr;
    std::vector<engine::Button*> rows;
    size_t pathShown = 64;  // bytes of a long path shown, from its end
    engine::Button *earlierButton = nullptr, *laterButton = nullptr, *upButton = nullptr, *hereButton = nullptr;

private:
    void Show(const std::string& folder);
    void Refresh();

    std::string folder_;
    std::vector<std::string> subfolders_;
    int first_ = 0;
    OnChosen onChosen_;
    std::function<void()> onCancel_;
};

}  // namespace game
