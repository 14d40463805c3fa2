#pragma once
// Build settings from assets/settings.json: ad units, test devices, store and web links,
// share titles, the leaderboard backend. Keys are dotted paths into the JSON objects
// ("ads.interstitialUnit"). A missing or malformed file is logged once and every getter
// then answers its default, as does a key that is absent or holds another type.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    // Reads the "settings" text asset; false (with a log line) when it is missing or
    // malformed. Getters called before any Load() load first.
    static bool Load();
    // The same from text already in hand; sourceName only labels the log line.
    static bool LoadFromText(std::string_view json, std::string_view sourceName = "settings.json");
    static bool IsLoaded();

    static std::string GetString(std::string_view key, const std::string& defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Any finite number a float can hold; anything else is logged and gives the default.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // With a range: a value outside [min, max] is logged (once) and gives the default.
    static float GetFloat(std::string_view key, float defaultValue, float min, float max);
    static int GetInt(std::string_view key, int defaultValue, int min, int max);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    // The strings of an array; an absent key or another type gives an empty list, and
    // entries that are not strings are skipped.
    static std::vector<std::string> GetStringList(std::string_view key);
};

}  // namespace engine
