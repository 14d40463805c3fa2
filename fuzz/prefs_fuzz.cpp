// Whatever file lies where the preference store should be: opened for the game (which
// may move it aside and start afresh) and for the --prefs reader.
#include "FuzzSupport.h"
#include "engine/platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PlayerPrefs;
    const std::string path = (fuzz::Scratch() / "prefs.sqlite").string();
    for (const auto mode : {PlayerPrefs::OpenMode::ReadOnly, PlayerPrefs::OpenMode::ReadWrite}) {
        fuzz::ClearScratch();
        fuzz::WriteFile(path, data, size);
        PlayerPrefs::Open(path, mode);
        for (const auto& entry : PlayerPrefs::All()) PlayerPrefs::GetString(entry.key);
        PlayerPrefs::GetFloat("ScorePoints_Dif10");
        if (mode == PlayerPrefs::OpenMode::ReadWrite) {
            PlayerPrefs::Transaction transaction;
            PlayerPrefs::SetFloat("ScorePoints_Dif10", 12.5f);
            PlayerPrefs::SetString("ScoreName_Dif10", "Ana");
        }
        PlayerPrefs::Close();
    }
    fuzz::ClearScratch();
    return 0;
}
