// Whatever lies in the two files that say who this installation is: the input, split at
// its first NUL byte, is the device-id file and the leaderboard-token file. The device id
// is read as the game reads it, and the token file by the leaderboard client for a write
// and a delete of that device. No libcurl is loaded: nothing leaves the process.
#include "FuzzSupport.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using services::HttpLeaderboardBackend;
    fuzz::ClearScratch();
    const std::string_view text = fuzz::Text(data, size);
    const size_t split = std::min(text.find('\0'), text.size());
    const std::string_view idFile = text.substr(0, split);
    const std::string_view tokenFile = split < text.size() ? text.substr(split + 1) : std::string_view();
    fuzz::WriteFile(fuzz::Scratch() / "device-id", data, idFile.size());
    fuzz::WriteFile(fuzz::Scratch() / HttpLeaderboardBackend::kTokenFile,
                    reinterpret_cast<const uint8_t*>(tokenFile.data()), tokenFile.size());

    engine::PlayerPrefs::DeleteAll();  // in memory: no second copy of the id
    engine::Device::SetDataFolder(fuzz::Scratch().string());
    const std::string id = engine::Device::UniqueIdentifier();
    if (id.size() != 32) __builtin_trap();

    HttpLeaderboardBackend::Options options;
    options.baseUrl = "http://127.0.0.1:9";
    options.dataFolder = fuzz::Scratch().string();
    options.curlLibrary = (fuzz::Scratch() / "no-libcurl.so").string();
    {
        HttpLeaderboardBackend backend(options);
        backend.SetDocument("leaderboard1", id, {{"name", services::FieldValue("Ana")}, {"score", services::FieldValue(40.0)}});
        backend.GetDocument("leaderboard1", id);
        backend.DeleteDeviceDocuments(id);
    }  // finishes every request made, then stops
    fuzz::ClearScratch();
    return 0;
}
