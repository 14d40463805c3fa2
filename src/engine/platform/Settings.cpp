/*
 * Parses a JSON object into one process-wide tree and answers typed lookups by walking dotted keys
 * through it. A getter takes the mutex, lets Find load the asset if nothing has been attempted
 * yet, then converts the node or hands back the caller's default. A failed load leaves an empty
 * object, so lookups still work and simply find nothing. Numbers outside a getter's range are
 * logged once per key until the next parse.
 */
#include "engine/platform/Settings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Guards the variables below. It is not recursive, so the helpers in this unnamed namespace expect
// the caller to hold it and never lock it themselves.
std::mutex gMutex;
Json gRoot = Json::object();
// Set by a failed load too, so a missing file is not read again by every getter; gLoaded tells
// whether the last attempt succeeded.
bool gAttempted = false;
bool gLoaded = false;
// Keys whose value was refused, once per key and load, so a value read every frame does
// not flood the log.
std::set<std::string, std::less<>> gWarned;

// The old tree and warned keys are dropped before parsing, so values from an earlier load never
// survive a failed one and a key still out of range is logged anew.
bool ParseLocked(std::string_view text, std::string_view sourceName) {
    gAttempted = true;
    gLoaded = false;
    gRoot = Json::object();
    gWarned.clear();
    Json parsed;
    try {
        parsed = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // Not only syntax: a number past the double range ("1e400") is refused as well.
        Log::Warning("Settings: " + std::string(sourceName) + " is malformed (" + Log::Printable(e.what()) +
                     "); using defaults");
        return false;
    }
    if (!parsed.is_object()) {
        Log::Warning("Settings: " + std::string(sourceName) + " does not hold a JSON object; using defaults");
        return false;
    }
    gRoot = std::move(parsed);
    gLoaded = true;
    return true;
}

bool LoadLocked() {
    const std::optional<std::string> text = Resources::LoadText("settings");
    if (!text) {
        gAttempted = true;
        gLoaded = false;
        gRoot = Json::object();
        Log::Warning("Settings: assets/settings.json is missing or unreadable; using defaults");
        return false;
    }
    return ParseLocked(*text, "assets/settings.json");
}

// The value at a dotted path, or nullptr.
const Json* Find(std::string_view key) {
    // The result points into gRoot, so it is good only while the caller holds gMutex.
    if (!gAttempted) LoadLocked();
    const Json* node = &gRoot;
    while (true) {
        // For "ads.interstitialUnit" the first pass steps into "ads" and cuts off four characters;
        // the second finds no dot, takes the rest and returns its node. A dot always separates, so
        // a name containing one cannot be reached.
        const auto dot = key.find('.');
        const std::string_view part = key.substr(0, dot);
        if (!node->is_object()) return nullptr;
        const auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        key.remove_prefix(dot + 1);
    }
}

void WarnOutOfRange(std::string_view key, const std::string& value, const std::string& min, const std::string& max,
                    const std::string& fallback) {
    if (!gWarned.emplace(key).second) return;
    Log::Warning("Settings: " + std::string(key) + " = " + Log::Printable(value, 40) + " is outside " + min + " to " +
                 max + "; using " + fallback);
}

}  // namespace

bool Settings::Load() {
    std::lock_guard lock(gMutex);
    return LoadLocked();
}

bool Settings::LoadFromText(std::string_view json, std::string_view sourceName) {
    std::lock_guard lock(gMutex);
    return ParseLocked(json, sourceName);
}

bool Settings::IsLoaded() {
    std::lock_guard lock(gMutex);
    return gLoaded;
}

std::string Settings::GetString(std::string_view key, const std::string& defaultValue) {
    std::lock_guard lock(gMutex);
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(gMutex);
    const Json* v = Find(key);
    if (!v || !v->is_number()) return defaultValue;
    // Written as 3 or 3.0, a whole number in range is an int; 2.5 or 1e12 are not.
    const double d = v->get<double>();
    if (v->is_number_integer() || v->is_number_unsigned()) {
        // The unsigned test comes before the signed read because a value past the int64 range
        // would wrap: 18446744073709551615 would turn into -1 and pass as an int.
        if (v->is_number_unsigned() && v->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())) {
            return defaultValue;
        }
        const auto i = v->get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return defaultValue;
        return static_cast<int>(i);
    }
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(d);
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    return GetFloat(key, defaultValue, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
}

float Settings::GetFloat(std::string_view key, float defaultValue, float min, float max) {
    std::lock_guard lock(gMutex);
    const Json* v = Find(key);
    if (!v || !v->is_number()) return defaultValue;
    const double d = v->get<double>();
    // Compared as a double before narrowing, so 1e39 is refused instead of being cast to a float
    // that cannot hold it.
    if (std::isfinite(d) && d >= min && d <= max) return static_cast<float>(d);
    WarnOutOfRange(key, v->dump(), std::to_string(min), std::to_string(max), std::to_string(defaultValue));
    return defaultValue;
}

int Settings::GetInt(std::string_view key, int defaultValue, int min, int max) {
    // This overload takes and releases gMutex itself, so the lock below may only come after it;
    // held across the call, it would deadlock.
    const int value = GetInt(key, defaultValue);
    if (value >= min && value <= max) return value;
    std::lock_guard lock(gMutex);
    WarnOutOfRange(key, std::to_string(value), std::to_string(min), std::to_string(max), std::to_string(defaultValue));
    return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
    std::lock_guard lock(gMutex);
    const Json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

std::vector<std::string> Settings::GetStringList(std::string_view key) {
    std::lock_guard lock(gMutex);
    std::vector<std::string> list;
    const Json* v = Find(key);
    if (!v || !v->is_array()) return list;
    for (const Json& item : *v) {
        if (item.is_string()) list.push_back(item.get<std::string>());
    }
    return list;
}

}  // namespace engine
