/*
 * Opens libcurl at run time and binds the functions it needs to pointers. Get loads a name the
 * first time it is asked for and keeps the outcome in that name's Entry, failure included, so a
 * library that could not be loaded is not tried again in the same process. LoadError goes through
 * Get first, so the text it reads is already settled.
 */
#include "engine/platform/desktop/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct CurlLibraryLoader {
    struct Entry {
        std::once_flag once;
        std::unique_ptr<CurlLibrary> library;
        std::string error;
    };

    // One entry per name, made on first use; std::map keeps each where it is, so the
    // reference outlives the lock.
    static Entry& EntryFor(const std::string& name) {
        static std::mutex mutex;
        static std::map<std::string, Entry> entries;
        // The lock covers the lookup alone. Loading runs later under the entry's own flag, so a
        // slow load of one name does not hold up another.
        std::lock_guard lock(mutex);
        return entries[name];
    }

    static std::unique_ptr<CurlLibrary> Load(const std::string& name, std::string& error) {
        std::vector<std::string> names;
        if (name.empty()) {
            names.assign(std::begin(CurlLibrary::kDefaultNames), std::end(CurlLibrary::kDefaultNames));
        } else {
            names.push_back(name);
        }
        void* handle = nullptr;
        std::string opened, failures;
        // Candidates are tried in order and the first that opens wins; the reasons of those before
        // it matter only if none does.
        for (const auto& candidate : names) {
            ::dlerror();
            // RTLD_NOW makes a library with unresolved functions fail here rather than at some
            // later call, and RTLD_LOCAL keeps its symbols from satisfying other libraries'
            // lookups.
            handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle) {
                opened = candidate;
                break;
            }
            // dlerror may return null, which std::string must not be given.
            const char* why = ::dlerror();
            failures += (failures.empty() ? "" : "; ") + std::string(why ? why : candidate + ": cannot be opened");
        }
        if (!handle) {
            error = "libcurl cannot be loaded (" + failures + ")";
            return nullptr;
        }

        std::unique_ptr<CurlLibrary> library(new CurlLibrary);
        library->path = opened;
        std::string missing;
        // Takes the pointer's type from the field it fills. A missing symbol is noted and binding
        // goes on, so the error names them all, as in "curl_free, curl_slist_append".
        auto bind = [&](auto& pointer, const char* symbol) {
            pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(::dlsym(handle, symbol));
            if (!pointer) missing += (missing.empty() ? "" : ", ") + std::string(symbol);
        };
        bind(library->globalInit, "curl_global_init");
        bind(library->easyInit, "curl_easy_init");
        bind(library->easyCleanup, "curl_easy_cleanup");
        bind(library->easyReset, "curl_easy_reset");
        bind(library->easySetopt, "curl_easy_setopt");
        bind(library->easyPerform, "curl_easy_perform");
        bind(library->easyGetinfo, "curl_easy_getinfo");
        bind(library->easyStrerror, "curl_easy_strerror");
        bind(library->easyEscape, "curl_easy_escape");
        bind(library->curlFree, "curl_free");
        bind(library->slistAppend, "curl_slist_append");
        bind(library->slistFreeAll, "curl_slist_free_all");
        // This has to come before the first call through the pointers, since any of them may be
        // null until here.
        if (!missing.empty()) {
            ::dlclose(handle);
            error = opened + " is not a usable libcurl (it lacks " + missing + ")";
            return nullptr;
        }
        // Once initialised it stays loaded until the process ends: libcurl's global state
        // (TLS back end, resolver threads) does not survive being unmapped.
        const CURLcode code = library->globalInit(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) {
            error = opened + " failed to initialise: " + library->easyStrerror(code);
            return nullptr;
        }
        return library;
    }
};

const CurlLibrary* CurlLibrary::Get(const std::string& name) {
    auto& entry = CurlLibraryLoader::EntryFor(name);
    // Threads asking for the same name wait here until the first has finished loading, then all
    // read the same entry.
    std::call_once(entry.once, [&] {
        entry.library = CurlLibraryLoader::Load(name, entry.error);
        if (entry.library) {
            engine::Log::Info("[Leaderboard] loaded " + entry.library->path);
        } else {
            engine::Log::Error("[Leaderboard] " + entry.error +
                               "; the online leaderboard cannot be reached until libcurl is installed");
        }
    });
    // The entry keeps ownership; callers must not delete the pointer, and get null when loading
    // failed.
    return entry.library.get();
}

// Empty when the library loaded, as only the failing paths of Load write the text.
std::string CurlLibrary::LoadError(const std::string& name) {
    Get(name);
    return CurlLibraryLoader::EntryFor(name).error;
}

}  // namespace engine
