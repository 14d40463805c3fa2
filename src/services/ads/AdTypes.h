#pragma once
// Plain values the ads SDK hands back and forth: the request, its error and the reward.
#include <string>
#include <vector>

namespace services {

struct AdRequest {
    std::vector<std::string> keywords;
};

// Codes as the mobile SDK numbers them, so a log line reads the same on every build.
struct AdError {
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;

    int code = kInternalError;
    std::string message;

    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

// What the ad network says about the ad it served; only ever logged.
class ResponseInfo {
public:
    ResponseInfo() = default;
    explicit ResponseInfo(std::string text) : text_(std::move(text)) {}
    const std::string& ToString() const { return text_; }

private:
    std::string text_;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

}  // namespace services
