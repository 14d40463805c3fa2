#pragma once
// Picture reveal: a picture lies under cover tiles that fall one by one, in random order
// and at the difficulty's pace, and the player taps the option that shows it, as early
// as possible. Presses play no touch sound and disable nothing; a wrong one costs 10 s.
// After an answer or a time-out the remaining tiles fall fast, and the next picture
// comes 3.75 s later.
#include <string>
#include <vector>

#include "game/core/MiniGame.h"
#include "game/games/g04_picture_reveal/RevealPace.h"

namespace engine {
class Image;
}

namespace game {

class PictureRevealGame : public MiniGame {
public:
    engine::Image* hiddenImage = nullptr;                // the hidden picture
    std::vector<engine::GameObject*> coverTiles; // cover tiles; a tile covers while its image is enabled
    std::vector<engine::Image*> optionImages;            // option pictures; each one's parent is its framed card
    std::vector<std::string> cardPictures;                // pool picture names
    std::shared_ptr<engine::AudioClip> tickSound;
    RevealPace pace;  // set by the difficulty at first activation
    bool uncoverAtOnce = false;

    PictureRevealGame();
    void OnOptionPressed(int optionIndex);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    std::string OptionPicture(int optionIndex) const;
    std::string HiddenPicture() const;
    // Tiles still covering the picture.
    int CoveringTiles() const;

protected:
    float TimeForDifficulty(int) const override { return 25; }
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;
    // The tiles start falling with the board, and the rest fall at once 2.5 s after the
    // cover comes.
    void OnBoardShown() override;
    void OnCoverShown() override;

    engine::Sequence UncoverPanel();
    engine::Sequence UncoverAtOnceAfter(float time);

private:
    int revealRun_ = 0;  // bumped by each board: an older uncovering stops at its next step
};

}  // namespace game
