/*
 * Finds text assets on disk and hands out shared sprites for picture paths. Text goes through a
 * name check and then a search by extension below the asset root; pictures come from registered
 * providers, asked by path prefix. Both work on one process-wide state that has no lock of its
 * own. Providers must be registered before the pictures they serve are requested.
 */
#include "engine/platform/Resources.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct State {
    std::string root;
    std::vector<std::pair<std::string, Resources::PictureProvider>> providers;
    // Weak, so the cache shares a sprite while a caller holds it but doesn't keep it alive.
    std::map<std::string, std::weak_ptr<Sprite>, std::less<>> pictures;
    std::map<std::string, std::shared_ptr<Sprite>, std::less<>> pinned;
};
State& TheState() {
    static State state;
    return state;
}

std::string DefaultRoot() {
    // Next to the binary first (the build copies the assets there), then the source tree.
    if (char* base = SDL_GetBasePath()) {
        fs::path candidate = fs::path(base) / "assets";
        // The path above has already copied the string, which SDL leaves to the caller to free.
        SDL_free(base);
        if (fs::is_directory(candidate)) return candidate.string();
    }
#ifdef COGNIFLUX_SOURCE_ASSETS
    if (fs::is_directory(COGNIFLUX_SOURCE_ASSETS)) return COGNIFLUX_SOURCE_ASSETS;
#endif
    return "assets";
}

// Asset names are ours, but they may come from data files (word lists by category):
// only plain relative names below the asset root are read.
bool SafeName(std::string_view name) {
    // A leading slash has to go: joining an absolute path to the root with fs::path would discard
    // the root.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    fs::path p{std::string(name)};
    for (const auto& part : p) {
        // Compared part by part, so "a..b" passes while "words/../x" is refused even though it
        // would stay below the root.
        if (part == "..") return false;
    }
    return true;
}
}  // namespace

void Resources::SetAssetRoot(std::string path) { TheState().root = std::move(path); }

const std::string& Resources::AssetRoot() {
    // Resolved on first use and then kept; setting an empty root makes the next call search again.
    if (TheState().root.empty()) TheState().root = DefaultRoot();
    return TheState().root;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!SafeName(name)) {
        Log::Error("Text asset '" + std::string(name) + "' refused: not a plain name below the assets folder");
        return std::nullopt;
    }
    const fs::path base = fs::path(AssetRoot()) / std::string(name);
    for (const char* ext : {".xml", ".txt", ".json", ""}) {
        fs::path candidate = base;
        // Appends instead of replacing an extension, so "list.v2" is tried as "list.v2.xml" first
        // and as the bare name last.
        candidate += ext;
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) continue;
        const auto size = fs::file_size(candidate, ec);
        // Checked before reading; a file of exactly the limit passes, and a refused one ends the
        // search without trying later extensions.
        if (ec || size > kMaxTextAssetBytes) {
            Log::Error("Text asset " + candidate.string() + " refused: larger than " +
                       std::to_string(kMaxTextAssetBytes / (1024 * 1024)) + " MB");
            return std::nullopt;
        }
        std::ifstream in(candidate, std::ios::binary);
        if (!in) break;
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    Log::Error("Text asset '" + std::string(name) + "' not found in " + AssetRoot());
    return std::nullopt;
}

void Resources::RegisterPictureProvider(std::string prefix, PictureProvider provider) {
    TheState().providers.emplace_back(std::move(prefix), std::move(provider));
}

std::shared_ptr<Sprite> Resources::LoadPicture(std::string_view path) {
    auto& s = TheState();
    if (auto it = s.pictures.find(path); it != s.pictures.end()) {
        if (auto sprite = it->second.lock()) return sprite;
    }
    for (auto& [prefix, provider] : s.providers) {
        // Providers are tried in registration order, and one that returns null lets the next match
        // try. An empty prefix matches every path.
        if (path.substr(0, prefix.size()) != prefix) continue;
        if (SDL_Surface* surface = provider(path)) {
            auto sprite = std::make_shared<Sprite>(std::string(path), surface);
            s.pictures[std::string(path)] = sprite;
            return sprite;
        }
    }
    Log::Warning("Picture '" + std::string(path) + "' not found");
    return nullptr;
}

void Resources::ClearPictures() {
    // Sprites that callers still hold live on, but the next load of the same path makes a new one.
    TheState().pictures.clear();
    TheState().pinned.clear();
}

}  // namespace engine
