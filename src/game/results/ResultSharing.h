#pragma once
// Shares a picture of a result: captures the results screen's capture area (with the
// badge of the current difficulty) into the data folder and hands it, with a localised
// message, to the platform's share sheet. Also shares two whole-screen pictures at once,
// or a plain text.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ResultSharing : public engine::Component {
public:
    engine::GameObject* captureArea = nullptr;   // the capture area; its child "diff" holds badges "1", "2", "3"
    engine::GameObject* shareControls = nullptr;  // the layer with the share controls

    void ShareCaptureArea();
    void ShareWholeScreen();
    void SharePicture(const std::string& path);
    void SharePictures(const std::vector<std::string>& paths);
    void ShareText();

    engine::Sequence CaptureAreaThenShare();
    engine::Sequence CaptureScreenThenShare();

    // "12.50 points in IQ Test\nCan you beat my score?\nTrain your brain with Cogniflux: <web page>"
    static std::string ShareMessage();

    static constexpr const char* kContentType = "image/*";

protected:
    void Start() override;

private:
    void ShowCaptureArea(int difficulty);
};

}  // namespace game
