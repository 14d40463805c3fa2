/*
 * Checks what a player's share hands to the share sheet: the message text, the captured pictures
 * and the titles. Each test runs on its own temporary folder of texts, settings and output, and
 * the desktop share sheet keeps the last shared item for the test to inspect. The picture tests
 * build a small screen of flat colours, let some frames pass after the share call, then decode the
 * written PNG and compare single pixels. Message tests need no scene, because the text is made
 * from the global score, mode, language and run history.
 */
#include "game/results/ResultSharing.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/RunSeed.h"
#include "game/results/ResultsScreen.h"
#include "game/scores/RunHistory.h"
#include "game/core/LocalizationText.h"
#include "services/share/ShareSheet.h"
#include "support/World.h"

namespace game {
namespace {

using engine::GameObject;
using enginetest::TempFolder;
using services::DesktopShareSheet;

// The spaces around msg_share1 are part of the text, since they separate the score from the mode's
// name. Spanish has only the entries its test compares, which is the first line of the message.
constexpr const char* kLocalization = R"(<?xml version="1.0" encoding="utf-8"?>
<Localization><Texts>
  <TextKey name="menu_survival"><EN>SURV</EN></TextKey>
  <TextKey name="menu_iqtest"><EN>IQ</EN><ES>CI</ES></TextKey>
  <TextKey name="msg_share1"><EN> pts in </EN><ES> pts en </ES></TextKey>
  <TextKey name="msg_share2"><EN>Beat me?</EN></TextKey>
  <TextKey name="msg_share3"><EN>Play: </EN></TextKey>
</Texts></Localization>
)";
// Three different titles, so that a test can tell which kind of share was made.
constexpr const char* kSettings = R"({
  "web": {"page": "https://example.test/cogniflux"},
  "share": {"title": "PictureTitle", "multipleTitle": "PicturesTitle", "textTitle": "TextTitle"}
})";

// Defaulted equality compares all three channels exactly, which works because PNG is lossless and
// the faces are flat colours.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kCaptureAreaFace{255, 255, 255};
// Indexed by difficulty minus one.
constexpr Rgb kBadge[3] = {{236, 73, 70}, {117, 212, 113}, {91, 91, 214}};  // "1", "2", "3"
constexpr Rgb kCorner{255, 159, 67};  // what sits at the screen's lower-left corner

// Owns the decoded pixels and releases them with stb's own function. The pointer is null when
// decoding failed, so tests assert it before calling At.
struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};
    // Rows run from the top, three bytes per pixel, without a range check. In a picture 300 wide,
    // (10, 10) starts at byte (10 * 300 + 10) * 3 = 9030.
    Rgb At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * w + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

Picture Decode(const std::string& path) {
    Picture picture;
    int channels = 0;
    // The final 3 makes stb deliver RGB whatever channels the file has, which is the layout At
    // relies on.
    picture.pixels.reset(stbi_load(path.c_str(), &picture.w, &picture.h, &channels, 3));
    return picture;
}

engine::Image* Face(GameObject* o, Rgb c) {
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(engine::Color::RGBA8(uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)));
    return image;
}

// Points the global asset root, settings, data folder and log at a temporary folder, and restores
// the saved values afterwards.
class ResultSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot_ = engine::Resources::AssetRoot();
        savedDataFolder_ = engine::Device::DataFolder();
        savedSharedScore_ = ResultsScreen::sharedScore;
        std::filesystem::create_directories(folder.Path() / "assets");
        TempFolder::Write(folder.File("assets/Localization.xml"), kLocalization);
        TempFolder::Write(folder.File("assets/settings.json"), kSettings);
        engine::Resources::SetAssetRoot(folder.File("assets"));
        // Has to follow the change of asset root, because settings.json is read from there.
        engine::Settings::Load();
        LocalizationText::ResetForTests();
        ASSERT_TRUE(engine::Device::SetDataFolder(folder.File("data")));
        engine::Device::SetHeadless(true);
        // The failed-capture test looks for its message in this file.
        engine::Log::OpenFile(folder.File("test.log"));
        engine::Log::SetQuiet(true);
        GameHelper::ResetForTests();
        // A fresh desktop sheet records shares instead of opening a system dialog.
        services::ShareSheet::SetInstance(std::make_unique<DesktopShareSheet>());
        // A marker, so that a test sees whether anything was shared after it.
        services::ShareSheet::Instance().ShareText("marker", "marker");
    }
    void TearDown() override {
        GameHelper::ResetForTests();
        ResultsScreen::sharedScore = savedSharedScore_;
        LocalizationText::ResetForTests();
        engine::Resources::SetAssetRoot(savedRoot_);
        // Loaded again only after the old root is back, so later tests see the settings they
        // started with.
        engine::Settings::Load();
        engine::Log::CloseFile();
        engine::Log::SetQuiet(false);
        engine::Device::SetDataFolder(savedDataFolder_);
    }

    // A results-like screen: the capture area away from the lower-left corner (an orange
    // block sits there), its difficulty badges stacked on one spot, and the share layer.
    ResultSharing* BuildScreen() {
        ResultSharing* share = nullptr;
        // The scene function fills share through the reference, so the pointer is set by the time
        // NewScene returns.
        world.NewScene("Share", [&share](engine::Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->transform()->Stretch();
            GameObject* corner = GameObject::Create("corner", canvas);
            // Anchored to the lower-left corner, it covers x 0..320 and y 480..720 of the 1280 by
            // 720 screen, well clear of the capture area.
            corner->transform()->Place({0, 1}, {0, 0}, {320, 240});
            Face(corner, kCorner);

            GameObject* zone = GameObject::Create("zonaCapura", canvas);
            zone->transform()->Place({1, 0}, {-100, 80}, {300, 200});  // x 880..1180, y 80..280
            Face(zone, kCaptureAreaFace);
            GameObject* diff = GameObject::Create("diff", zone);
            diff->transform()->Place({0.5f, 0.5f}, {0, 0}, {60, 60});
            // All three badges fill the same square, and later children are drawn over earlier
            // ones. If the wrong ones stayed on, badge 3 would cover the others and the centre
            // pixel would show it.
            for (int d = 1; d <= 3; ++d) {
                GameObject* badge = GameObject::Create(std::to_string(d), diff);
                badge->transform()->Stretch();
                Face(badge, kBadge[d - 1]);
            }
            // Starts hidden, so a capture has to show the area for its picture and hide it again.
            zone->SetActive(false);

            GameObject* layer = GameObject::Create("canvasShare", canvas);
            layer->SetActive(false);
            // The component sits on the canvas, which stays active; on the hidden zone or layer it
            // would not get to start and show the share controls.
            share = canvas->AddComponent<ResultSharing>();
            share->captureArea = zone;
            share->shareControls = layer;
        });
        return share;
    }

    // One fixed name, so each area capture replaces the picture before it.
    std::string Shot() const { return engine::Device::DataFolder() + "/ScreenShot.png"; }

    // Declared before the world, so the folder is removed only after the scene is gone.
    TempFolder folder;  // assets/ (localisation and settings), data/ (the pictures), test.log
    testsupport::World world;

private:
    std::string savedRoot_, savedDataFolder_;
    float savedSharedScore_ = 0;
};

TEST_F(ResultSharingTest, TheMessageStartsWithTheScoreInTwoDecimalsAndNamesTheMode) {
    struct Case {
        float score;
        bool survival;
        const char* expected;
    };
    // The last case shows that the score is rounded and not cut: 99.999 becomes 100.00.
    const Case cases[] = {
        {12.5f, true, "12.50 pts in SURV\nBeat me?\nPlay: https://example.test/cogniflux"},
        {12.5f, false, "12.50 pts in IQ\nBeat me?\nPlay: https://example.test/cogniflux"},
        {0.0f, false, "0.00 pts in IQ\nBeat me?\nPlay: https://example.test/cogniflux"},
        {99.999f, true, "100.00 pts in SURV\nBeat me?\nPlay: https://example.test/cogniflux"},
    };
    for (const Case& c : cases) {
        ResultsScreen::sharedScore = c.score;
        GameHelper::survival = c.survival;
        EXPECT_EQ(ResultSharing::ShareMessage(), c.expected) << c.score << (c.survival ? " survival" : " IQ test");
    }
}

TEST_F(ResultSharingTest, TheMessageWritesTheScoreAsTheLanguageDoes) {
    ResultsScreen::sharedScore = 18.08f;
    GameHelper::survival = false;
    LocalizationText::SetLanguage("ES");
    const std::string spanish = ResultSharing::ShareMessage();
    // Only the start is compared: the decimal comma, the Spanish joining text and the Spanish name
    // of the mode.
    EXPECT_EQ(spanish.rfind("18,08 pts en CI\n", 0), 0u) << spanish;
    LocalizationText::SetLanguage("EN");
    EXPECT_EQ(ResultSharing::ShareMessage().rfind("18.08 pts in IQ\n", 0), 0u);
}

TEST_F(ResultSharingTest, TheMessageOfADailyResultNamesItsDate) {
    game::RunHistory::Close();  // in memory
    // The date travels in steps: the request holds it, BeginRun takes it over for the run, and
    // recording the finished run puts it where the message finds it. The order matters.
    game::RunSeed::Request(123, "2026-12-24");
    game::RunSeed::BeginRun();
    game::RunHistory::RecordFinishedRun("iq", 2, 12.5f);
    ResultsScreen::sharedScore = 12.5f;
    GameHelper::survival = false;
    const std::string message = ResultSharing::ShareMessage();
    EXPECT_EQ(message.rfind("12.50 pts in ", 0), 0u) << message;
    // This key is not among the test's own texts, so the expected part comes from the same lookup
    // the message uses.
    EXPECT_NE(message.find(game::LocalizationText::GetText("daily_test") + " 2026-12-24\n"), std::string::npos) << message;
    // The daily name takes the place of the mode's name and is not added to it.
    EXPECT_EQ(message.find("IQ\n"), std::string::npos) << message;
    game::RunHistory::DeleteAll();  // the next message is a plain one again
    EXPECT_EQ(ResultSharing::ShareMessage(), "12.50 pts in IQ\nBeat me?\nPlay: https://example.test/cogniflux");
}

TEST_F(ResultSharingTest, CapturesTheAreaWithTheCurrentBadgeAsPngAndSharesIt) {
    ResultSharing* share = BuildScreen();
    // The capture reads drawn pixels, so rendering must be on before the frames that produce the
    // picture.
    world.EnableRendering();
    world.Step();
    EXPECT_TRUE(share->shareControls->activeSelf()) << "the share layer is shown when the controller starts";

    ResultsScreen::sharedScore = 12.5f;
    GameHelper::survival = true;
    GameHelper::difficulty = 2;
    share->ShareCaptureArea();
    // The capture is spread over frames, and nothing can be checked right after the call.
    world.Step(4);

    const services::SharedItem& shared = DesktopShareSheet::Last();
    EXPECT_EQ(shared.kind, "file");
    ASSERT_EQ(shared.paths.size(), 1u);
    EXPECT_EQ(shared.paths[0], Shot());
    EXPECT_EQ(shared.contentType, "image/*");
    EXPECT_EQ(shared.message, "12.50 pts in SURV\nBeat me?\nPlay: https://example.test/cogniflux");
    EXPECT_EQ(shared.title, "PictureTitle");

    // The eight-byte PNG signature, so the format is proved by content and not by the file name.
    EXPECT_EQ(TempFolder::Read(Shot()).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    Picture picture = Decode(Shot());
    ASSERT_TRUE(picture.pixels);
    // Exactly the size of the capture area, as canvas units and screen pixels are the same here.
    EXPECT_EQ(picture.w, 300);
    EXPECT_EQ(picture.h, 200);
    EXPECT_EQ(picture.At(10, 10), kCaptureAreaFace) << "the area's own rectangle, not the screen's lower-left corner";
    EXPECT_EQ(picture.At(290, 190), kCaptureAreaFace);
    // The centre of the 300 by 200 picture, inside the 60 by 60 badge square that spans x 120..180
    // and y 70..130.
    EXPECT_EQ(picture.At(150, 100), kBadge[1]) << "badge 2 on top of the others";
    EXPECT_FALSE(share->captureArea->activeSelf()) << "the capture area is hidden again";
    GameObject* badges = share->captureArea->Find("diff");
    // activeSelf is an object's own flag, so the badges can be checked although the area around
    // them is hidden again.
    EXPECT_FALSE(badges->Find("1")->activeSelf());
    EXPECT_TRUE(badges->Find("2")->activeSelf());
    EXPECT_FALSE(badges->Find("3")->activeSelf());

    // The next share overwrites the picture.
    GameHelper::difficulty = 1;
    // Badge 1 lies beneath the others, so its colour appears only if badge 2 from the first share
    // is switched off again.
    share->ShareCaptureArea();
    world.Step(4);
    picture = Decode(Shot());
    ASSERT_TRUE(picture.pixels);
    EXPECT_EQ(picture.At(150, 100), kBadge[0]);
    EXPECT_FALSE(share->captureArea->activeSelf());
}

TEST_F(ResultSharingTest, ADifficultyOutsideOneToThreeShowsNoBadge) {
    ResultSharing* share = BuildScreen();
    world.EnableRendering();
    world.Step();
    GameHelper::difficulty = 7;
    share->ShareCaptureArea();
    world.Step(4);
    Picture picture = Decode(Shot());
    ASSERT_TRUE(picture.pixels);
    // The white of the area shows through at the centre, so all three badges were off.
    EXPECT_EQ(picture.At(150, 100), kCaptureAreaFace);
}

TEST_F(ResultSharingTest, ShareMultipleWritesTwoFullScreenPngsAndSharesBoth) {
    ResultSharing* share = BuildScreen();
    world.EnableRendering();
    world.Step();
    share->ShareWholeScreen();
    world.Step(2);

    const std::string first = engine::Device::DataFolder() + "/ScreenShot1.png";
    const std::string second = engine::Device::DataFolder() + "/ScreenShot2.png";
    const services::SharedItem& shared = DesktopShareSheet::Last();
    EXPECT_EQ(shared.kind, "files");
    EXPECT_EQ(shared.paths, (std::vector<std::string>{first, second}));
    EXPECT_EQ(shared.contentType, "image/*");
    EXPECT_EQ(shared.message, "");
    EXPECT_EQ(shared.title, "PicturesTitle");

    Picture picture = Decode(first);
    ASSERT_TRUE(picture.pixels);
    EXPECT_EQ(picture.w, 1280);
    EXPECT_EQ(picture.h, 720);
    // Row 710 of 720 is near the bottom, which confirms that the picture is not upside down and
    // that it holds the whole screen.
    EXPECT_EQ(picture.At(10, 710), kCorner);
    // Both files hold the same picture, byte for byte.
    EXPECT_EQ(TempFolder::Read(first), TempFolder::Read(second));
}

TEST_F(ResultSharingTest, ShareTextSharesTheFixedText) {
    ResultSharing* share = BuildScreen();
    // No rendering is needed, since sharing text captures no picture.
    world.Step();
    share->ShareText();
    EXPECT_EQ(DesktopShareSheet::Last().kind, "text");
    EXPECT_EQ(DesktopShareSheet::Last().message, "Share Message");
    EXPECT_EQ(DesktopShareSheet::Last().title, "TextTitle");
}

TEST_F(ResultSharingTest, AFailedCaptureLogsALineAndSharesNothing) {
    ResultSharing* share = BuildScreen();  // nothing is drawn: no renderer
    world.Step();
    // Both kinds of picture share are tried, and neither may reach the share sheet.
    share->ShareCaptureArea();
    share->ShareWholeScreen();
    world.Step(4);
    // The marker from SetUp is still the last shared item, so neither call shared anything.
    EXPECT_EQ(DesktopShareSheet::Last().message, "marker");
    EXPECT_FALSE(std::filesystem::exists(Shot()));
    // The area must end up hidden after a failure too, or it would stay over the screen.
    EXPECT_FALSE(share->captureArea->activeSelf());
    EXPECT_NE(TempFolder::Read(folder.File("test.log")).find("ResultSharing: nothing is drawn"), std::string::npos);
}

}  // namespace
}  // namespace game
