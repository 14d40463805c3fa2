// The browser's files. The data folder (SDL's, under /libsdl) is an IndexedDB file system:
// the game reads and writes it in memory, and every flush (fsync), deletion or rename there
// makes the page copy what changed to IndexedDB right after (web/library.js). Until that
// copy is done a save is pending, so that nothing is reported saved that a closed tab would
// lose. The page fills the folder from IndexedDB before the game starts.
#include <emscripten.h>

#include "engine/platform/Device.h"

extern "C" {
void cf_storage_install();
int cf_storage_pending();
void cf_download(const char* name, const char* data, int size);
}

namespace engine {
namespace {
// Before main, so that no save goes unnoticed; the page has mounted the folder by then.
struct InstallStorage {
    InstallStorage() { cf_storage_install(); }
} gInstallStorage;
}  // namespace

bool Device::SavesPending() { return cf_storage_pending() != 0; }

bool Device::HasCommandLine() { return false; }

bool Device::CanChooseFolder() { return false; }

bool Device::DownloadFile(const std::string& fileName, std::string_view data) {
    cf_download(fileName.c_str(), data.data(), static_cast<int>(data.size()));
    return true;
}

}  // namespace engine
