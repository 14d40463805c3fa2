// settings.json as the game reads it, with every kind of getter.
#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Settings;
    fuzz::Scratch();  // quiet log
    const std::string_view text = fuzz::Text(data, size);
    Settings::LoadFromText(text, "fuzz");
    Settings::GetString("ads.keyword");
    Settings::GetInt("ads.rewardCountdownSeconds");
    Settings::GetInt("ads.rewardCountdownSeconds", 1, 0, 10);
    Settings::GetFloat("ads.rewardCountdownSeconds");
    Settings::GetFloat("ads.rewardCountdownSeconds", 3.0f, 0.0f, 30.0f);
    Settings::GetBool("ads.noFill");
    Settings::GetStringList("ads.testDevices");
    // A key made of the input's first bytes reaches whatever the input nests.
    const std::string key(text.substr(0, text.find('\n')).substr(0, 40));
    Settings::GetString(key);
    Settings::GetFloat(key, 1.0f, -1.0f, 1.0f);
    Settings::GetStringList(key);
    return 0;
}
