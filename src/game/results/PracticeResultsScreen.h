#pragma once
// The practice results: one slot per repetition, each marked solved ("ok") or not
// ("mal"), after an adaptive practice the difficulty it ended at, then an exit button that
// uncovers the practice game menu.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PracticeResultsScreen : public engine::Component {
public:
    // The marks row: slots of kSlotSize, kSlotStep apart, narrowed to fit kMarksRowWidth.
    static constexpr float kSlotSize = 80, kSlotStep = 130, kMarksRowWidth = 920;

    engine::GameObject* marksRow = nullptr;  // children "Obj1".."Obj10", each with "ok" and "mal"
    engine::GameObject* openingBanner = nullptr;
    engine::GameObject* exitButton = nullptr;
    engine::Text* exitLabel = nullptr;
    engine::Text* endLevelLabel = nullptr;  // "Adaptive practice ended at: Hard"; empty otherwise
    bool celebrate = true;
    std::shared_ptr<engine::AudioClip> winSound, clickSound, showSound;
    engine::AudioSource* audioSource = nullptr;

    void OnClickExit();
    engine::Sequence ShowMenu();
    engine::Sequence RevealMarks();
    engine::Sequence StartConfettiAfter(float time);

protected:
    void OnEnable() override;

private:
    void PlaceSlots(int n);
};

// The practice results layer (hidden; the practice mode shows it).
engine::GameObject* BuildPracticeResultsLayer(engine::GameObject* parent);

}  // namespace game
