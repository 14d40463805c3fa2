#pragma once
// The platform's share sheet, reached through one shared instance: share a text, one
// file, or several files of one content type. The desktop implementation copies the
// message to the clipboard, opens the picture with the system's viewer and logs the share.
#include <memory>
#include <string>
#include <vector>

namespace services {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // subject: what a mail or a post that carries the text is titled, when the target has one.
    virtual void ShareText(const std::string& message, const std::string& dialogTitle, const std::string& subject = "") = 0;
    virtual void ShareFile(const std::string& path, const std::string& contentType, const std::string& message,
                           const std::string& dialogTitle) = 0;
    virtual void ShareFiles(const std::vector<std::string>& paths, const std::string& contentType,
                            const std::string& message, const std::string& dialogTitle) = 0;

    static ShareSheet& Instance();
    static void SetInstance(std::unique_ptr<ShareSheet> sheet);
};

// What a share handed over, kept for the automation layer and tests.
struct SharedItem {
    std::string kind;  // "text", "file", "files"
    std::vector<std::string> paths;
    std::string contentType, message, title, subject;
};

class DesktopShareSheet : public ShareSheet {
public:
    void ShareText(const std::string& message, const std::string& dialogTitle, const std::string& subject = "") override;
    void ShareFile(const std::string& path, const std::string& contentType, const std::string& message,
                   const std::string& dialogTitle) override;
    void ShareFiles(const std::vector<std::string>& paths, const std::string& contentType, const std::string& message,
                    const std::string& dialogTitle) override;

    static const SharedItem& Last();
};

}  // namespace services
