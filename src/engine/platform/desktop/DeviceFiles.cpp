// The desktop: a command line, files that are on the disk once flushed, and exports into a
// folder of the player's choice.
#include "engine/platform/Device.h"

#include "engine/core/Log.h"

namespace engine {

bool Device::SavesPending() { return false; }

bool Device::HasCommandLine() { return true; }

bool Device::CanChooseFolder() { return true; }

bool Device::DownloadFile(const std::string& fileName, std::string_view) {
    Log::Warning("Device: " + fileName + " cannot be offered as a download here; export it into a folder");
    return false;
}

}  // namespace engine
