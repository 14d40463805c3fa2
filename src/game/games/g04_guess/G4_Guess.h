#pragma once
// Picture reveal: a picture lies under cover tiles that fall one by one, in random order
// and at the difficulty's pace, and the player taps the option that shows it, as early
// as possible. Presses play no touch sound and disable nothing; a wrong one costs 10 s.
// After an answer or a time-out the remaining tiles fall fast, and the next picture
// comes 3.75 s later.
#include <string>
#include <vector>

#include "game/core/MiniGame.h"
#include "game/games/g04_guess/RevealPace.h"

namespace engine {
class Image;
}

namespace game {

class G4_Guess : public MiniGame {
public:
    engine::Image* panelImagen = nullptr;                // the hidden picture
    std::vector<engine::GameObject*> panelArrayDestapar; // cover tiles; a tile covers while its image is enabled
    std::vector<engine::Image*> arrayOptions;            // option pictures; each one's parent is its framed card
    std::vector<std::string> arrayImages;                // pool picture names
    std::shared_ptr<engine::AudioClip> soundCorrectStep;
    float timeToNext1 = 1, timeToNext2 = 0.5f, timeToNext3 = 0.2f;
    bool STOP_ANIMATION = false;

    G4_Guess();
    void clickImage(int num);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    std::string OptionPicture(int num) const;
    std::string HiddenPicture() const;
    // Tiles still covering the picture.
    int CoveringTiles() const;

protected:
    float TimeForDifficulty(int) const override { return 25; }
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;
    engine::Sequence init(float timeToWait) override;
    engine::Sequence ResetLevel() override;

    engine::Sequence destaparPanel();
    engine::Sequence pararAnimacion(float time);

private:
    RevealPace Pace() const { return {timeToNext1, timeToNext2, timeToNext3}; }
    int revealRun_ = 0;  // bumped by each init: an older uncovering stops at its next step
};

}  // namespace game
