// The folder chooser on a small tree: the listing (sorted, folders only, hidden ones left
// out), paging, into a folder and back up, and refusing a folder the export cannot go to.
#include "game/shell/FolderChooser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "engine/platform/TempFolder.h"
#include "game/core/LocalizationText.h"
#include "game/core/UiKit.h"
#include "support/World.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class FolderChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        for (const char* name : {"beta", "Alpha", "gamma", "d1", "d2", "d3", "d4", ".hidden", "beta/inner"}) {
            fs::create_directories(tree.Path() / name);
        }
        std::ofstream(tree.Path() / "file.txt") << "not a folder";
        world_.NewScene("Test", [this](engine::Scene&) {
            chooser_ = FolderChooser::Build(ui::Fill(nullptr, "Canvas"), "dialogFolder");
        });
    }
    void TearDown() override {
        engine::KeyboardFocus::Instance().Reset();
        world_.NewScene("Empty");
        engine::Log::SetQuiet(false);
    }
    // What the visible rows say, top to bottom.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (engine::Button* row : chooser_->rows) {
            if (row->gameObject()->activeSelf()) names.push_back(row->gameObject()->Find("Text")->GetComponent<engine::Text>()->text());
        }
        return names;
    }
    bool Tap(const std::string& path) { return world_.Tap("Canvas/dialogFolder/card/" + path); }

    enginetest::TempFolder tree;
    testsupport::World world_;
    FolderChooser* chooser_ = nullptr;
    std::string chosen_;
};

TEST_F(FolderChooserTest, ListsSubfoldersInNameOrderAPageAtATimeAndGoesInAndBackUp) {
    chooser_->Open(tree.Path().string(), [&](const std::string& folder) {
        chosen_ = folder;
        return std::string();
    });
    ASSERT_TRUE(chooser_->IsOpen());
    EXPECT_EQ(chooser_->Subfolders(), (std::vector<std::string>{"Alpha", "beta", "d1", "d2", "d3", "d4", "gamma"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "beta", "d1", "d2", "d3"}));
    EXPECT_FALSE(chooser_->earlierButton->interactable()) << "already at the top";
    ASSERT_TRUE(Tap("btnLater"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"d4", "gamma"}));
    EXPECT_FALSE(chooser_->laterButton->interactable());
    chooser_->Scroll(100);
    EXPECT_EQ(chooser_->FirstShown(), 5) << "never past the last page";
    ASSERT_TRUE(Tap("btnEarlier"));
    EXPECT_EQ(chooser_->FirstShown(), 0);

    ASSERT_TRUE(Tap("list/row1"));  // "beta"
    EXPECT_EQ(chooser_->Folder(), (tree.Path() / "beta").string());
    EXPECT_EQ(Shown(), std::vector<std::string>{"inner"});
    engine::KeyboardFocus::Instance().SetFocused(chooser_->rows[0]->gameObject());
    engine::KeyboardFocus::Instance().Press();  // into "inner", which has no subfolders
    EXPECT_TRUE(chooser_->Subfolders().empty());
    EXPECT_EQ(engine::KeyboardFocus::Instance().Focused(), chooser_->hereButton->gameObject())
        << "the ring leaves the row that has gone";
    EXPECT_EQ(chooser_->layer->Find("card/txtNone")->GetComponent<engine::Text>()->text(),
              LocalizationText::GetText("data_folder_none"));
    ASSERT_TRUE(Tap("btnUp"));
    ASSERT_TRUE(Tap("btnUp"));
    EXPECT_EQ(chooser_->Folder(), tree.Path().string());

    // Seven folders: the page holding the one just left is shown.
    chooser_->Enter(6);  // "gamma"
    chooser_->Up();
    EXPECT_EQ(chooser_->FirstShown(), 5);

    // Every control is a button the focus ring reaches.
    const std::vector<engine::GameObject*> order = engine::KeyboardFocus::Instance().Order();
    for (engine::GameObject* control : {chooser_->rows[0]->gameObject(), chooser_->upButton->gameObject(),
                                        chooser_->earlierButton->gameObject(), chooser_->hereButton->gameObject()}) {
        EXPECT_NE(std::find(order.begin(), order.end(), control), order.end()) << control->name();
    }

    ASSERT_TRUE(Tap("btnHere"));
    EXPECT_EQ(chosen_, tree.Path().string());
    EXPECT_FALSE(chooser_->IsOpen());
}

TEST_F(FolderChooserTest, AFolderThatIsGoneOrCannotTakeTheFileIsRefusedAndTheChooserStays) {
    EXPECT_EQ(FolderChooser::Check(tree.Path().string()), "");
    EXPECT_EQ(FolderChooser::Check(tree.File("missing")), "data_folder_missing");
    EXPECT_EQ(FolderChooser::Check(tree.File("file.txt")), "data_folder_missing");
    // Root writes through permission bits; a system folder that takes no files refuses it too.
    const std::string locked = ::geteuid() == 0 ? "/proc" : tree.File("d1");
    if (::geteuid() != 0) ::chmod(locked.c_str(), 0555);
    EXPECT_EQ(FolderChooser::Check(locked), "data_folder_readonly");
    EXPECT_TRUE(fs::is_empty(tree.Path() / "d1")) << "checking leaves nothing behind";

    int calls = 0;
    // A folder that has gone opens the nearest one above it.
    chooser_->Open(tree.File("missing/deeper"), [&](const std::string&) {
        ++calls;
        return std::string("the write failed");
    });
    EXPECT_EQ(chooser_->Folder(), tree.Path().string());
    fs::remove_all(tree.Path() / "gamma");
    chooser_->Enter(6);  // listed before it was removed: the listing is read again
    EXPECT_EQ(chooser_->Folder(), (tree.Path() / "gamma").string());
    ASSERT_TRUE(Tap("btnHere"));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(chooser_->IsOpen());
    EXPECT_EQ(chooser_->Message(), LocalizationText::GetText("data_folder_missing"));

    // The callback's own failure is shown, and the chooser stays for another choice.
    chooser_->Up();
    ASSERT_TRUE(Tap("btnHere"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(chooser_->IsOpen());
    EXPECT_EQ(chooser_->Message(), "the write failed");
    ASSERT_TRUE(Tap("btnCancel"));
    EXPECT_FALSE(chooser_->IsOpen());
    if (::geteuid() != 0) ::chmod(locked.c_str(), 0755);
}

}  // namespace
}  // namespace game
