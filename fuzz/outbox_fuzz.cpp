// Whatever file lies where the leaderboard's offline queue should be: read by the client
// at its start, answered from by a document read, added to by a write, and written back.
// No libcurl is loaded, so the service counts as unreachable and nothing leaves the process.
#include "FuzzSupport.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using services::HttpLeaderboardBackend;
    fuzz::ClearScratch();
    fuzz::WriteFile(fuzz::Scratch() / HttpLeaderboardBackend::kOutboxFile, data, size);
    HttpLeaderboardBackend::Options options;
    options.baseUrl = "http://127.0.0.1:9";
    options.dataFolder = fuzz::Scratch().string();
    options.curlLibrary = (fuzz::Scratch() / "no-libcurl.so").string();
    {
        HttpLeaderboardBackend backend(options);
        backend.GetDocument("leaderboard2", "00112233445566778899aabbccddeeff");
        backend.SetDocument("leaderboard2", "00112233445566778899aabbccddeeff",
                            {{"name", services::FieldValue("Ana")}, {"score", services::FieldValue(12.5)}});
        backend.ForgetDevice("dev");
    }  // finishes every request made, then stops
    fuzz::ClearScratch();
    return 0;
}
