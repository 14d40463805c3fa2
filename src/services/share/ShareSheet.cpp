/*
 * Keeps one replaceable share sheet and carries out shares on the desktop. A caller goes through
 * Instance() to whichever sheet is installed; the desktop one first overwrites gLast, then sets
 * the clipboard and writes the log, and for files ends in OpenPicture(). Because the record is
 * made before the file is looked at, Last() shows what was asked for even when the picture is
 * missing or does not open.
 */
#include "services/share/ShareSheet.h"

#include <SDL.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace services {
namespace {
std::unique_ptr<ShareSheet>& Holder() {
    // Built on the first call, so Instance() has the desktop sheet to return when SetInstance()
    // was not called before.
    static std::unique_ptr<ShareSheet> sheet = std::make_unique<DesktopShareSheet>();
    return sheet;
}
SharedItem gLast;

void OpenPicture(const std::string& path) {
    std::error_code ec;
    // With the error_code a failed lookup returns false instead of throwing, so a folder and a
    // missing path both end in the warning.
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Warning("Share: the picture " + path + " does not exist");
        return;
    }
    // Our own file in the data folder: opened with the system's picture viewer.
    if (engine::Device::IsHeadless()) {
        engine::Log::Info("Share: would open " + path + " with the system's viewer");
        return;
    }
    std::string url = "file://" + std::filesystem::absolute(path, ec).string();
    if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning(std::string("Share: could not open the picture: ") + SDL_GetError());
}
}  // namespace

ShareSheet& ShareSheet::Instance() { return *Holder(); }
void ShareSheet::SetInstance(std::unique_ptr<ShareSheet> sheet) {
    // Null is ignored, which keeps Holder() filled for Instance() to dereference. A new sheet
    // destroys the old one, and references to that one end with it.
    if (sheet) Holder() = std::move(sheet);
}

const SharedItem& DesktopShareSheet::Last() { return gLast; }

void DesktopShareSheet::ShareText(const std::string& message, const std::string& dialogTitle, const std::string& subject) {
    gLast = {"text", {}, "text/plain", message, dialogTitle, subject};
    engine::Device::SetClipboardText(message);
    engine::Log::Info("Shared text (" + dialogTitle + (subject.empty() ? "" : ", subject \"" + subject + "\"") +
                      "), copied to the clipboard: " + message);
}

void DesktopShareSheet::ShareFile(const std::string& path, const std::string& contentType, const std::string& message,
                                  const std::string& dialogTitle) {
    gLast = {"file", {path}, contentType, message, dialogTitle, ""};
    engine::Device::SetClipboardText(message);
    engine::Log::Info("Shared " + contentType + " " + path + " (" + dialogTitle + "), message copied to the clipboard: " + message);
    OpenPicture(path);
}

void DesktopShareSheet::ShareFiles(const std::vector<std::string>& paths, const std::string& contentType,
                                   const std::string& message, const std::string& dialogTitle) {
    gLast = {"files", paths, contentType, message, dialogTitle, ""};
    // An empty message leaves the clipboard as it was.
    if (!message.empty()) engine::Device::SetClipboardText(message);
    std::string list;
    for (auto& p : paths) list += (list.empty() ? "" : ", ") + p;
    engine::Log::Info("Shared " + std::to_string(paths.size()) + " files of type " + contentType + " (" + dialogTitle + "): " + list);
    // Only the first picture is opened, though gLast and the log name them all.
    if (!paths.empty()) OpenPicture(paths.front());
}

}  // namespace services
