#include "game/games/g11_picture_detail/PictureDetailGame.h"

#include <algorithm>
#include <cmath>

#include "content/pictures/PicturePool.h"
#include "engine/core/WakeUp.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g11_picture_detail/DetailScene.h"

namespace game {

PictureDetailGame::PictureDetailGame() {
    timeLimit = 30;
    timeLeft = timeLimit;
    // Nothing to play (nor a clock to run) until the first board is there.
    stopped = true;
    // The first board comes a few frames later than at once, under the cover, so that its
    // scene is drawn piece by piece (see Update).
    pacing.firstWait = 0.2f;
}

void PictureDetailGame::ArrangeBoard(engine::GridLayoutGroup* grid) {
    const int d = GameHelper::difficulty;
    cardCount = CardsFor(d);
    const float side = d == 1 ? 250.0f : d == 2 ? 215.0f : 160.0f;
    // Close enough that a card round a spot near the edge still shows only the picture.
    zoom = std::max(1.0f, (side / 2 - 6) / DetailScene::kEdgeMargin);
    if (grid) {
        grid->cellSize = {side, side};
        grid->constraintCount = d == 3 ? 4 : 2;
    }
}

void PictureDetailGame::ShuffleContent() {
    GameHelper::Shuffle(cardPictures);
    shuffledForFirst_ = true;
    for (const std::string& scene : cardPictures) {
        for (const std::string& picture : DetailScene::PicturesOf(scene)) toDraw_.push_back(content::PicturePool::Path(picture));
        toDraw_.push_back(scene);
    }
    PrepareNextPicture();
}

void PictureDetailGame::PrepareNextPicture() {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (nextPrepared_ || !shuffledForFirst_ || cardPictures.empty() || !renderer) return;
    for (size_t i = 0; i < nextToDraw_ && i < drawn_.size(); ++i) {
        if (toDraw_[i] != cardPictures[0] || !drawn_[i]) continue;
        // Every card shows the picture whole at the close-up's size, and only a corner of
        // it through the card: at a large window that is a picture of millions of pixels.
        const int px = static_cast<int>(std::lround(DetailScene::kPictureSize * zoom * renderer->scale()));
        drawn_[i]->PrepareAt(px, px);
        nextPrepared_ = true;
        return;
    }
}

void PictureDetailGame::Update() {
    CardBoardGame::Update();
    if (nextToDraw_ >= toDraw_.size()) return;
    // Kept for the game's life: the resource cache holds pictures only while they are used.
    drawn_.push_back(engine::Resources::LoadPicture(toDraw_[nextToDraw_++]));
    PrepareNextPicture();
    // One a frame, on a screen that waits for the player too.
    if (nextToDraw_ < toDraw_.size()) engine::WakeUp::In(0);
}

void PictureDetailGame::BuildBoard() {
    // The first board takes the order shuffled (and drawn) at first activation.
    if (!shuffledForFirst_) GameHelper::Shuffle(cardPictures);
    shuffledForFirst_ = false;
    GameHelper::Shuffle(cardSpots);
    if (cardPictures.empty() || !spotMarkers) return;
    const auto picture = engine::Resources::LoadPicture(cardPictures[0]);
    for (int m = 0; m < spotMarkers->childCount(); ++m) spotMarkers->GetChild(m)->SetActive(false);
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        ResetAnswer(cards[k]);
        engine::Image* image = PictureOf(k);
        engine::GameObject* marker = spotMarkers->GetChild(cardSpots[k]);
        if (!image || !marker) continue;
        image->SetColor(engine::Color::White());
        image->SetSprite(picture);
        // The card shows the picture round its spot: the spot's offset, the other way.
        const engine::Vec2 spot = marker->transform()->anchoredPosition;
        image->transform()->SetAnchoredPosition({-spot.x * zoom, -spot.y * zoom});
    }
    rightCard = engine::Random::Range(0, static_cast<int>(cards.size()));
    if (engine::GameObject* marker = spotMarkers->GetChild(cardSpots[rightCard])) marker->SetActive(true);
    if (engine::GameObject* sample = sampleCard ? sampleCard->GetChild(0) : nullptr) {
        sample->GetComponent<engine::Image>()->SetSprite(picture);
    }
    // The next board's order is drawn now rather than when it comes (the same draws in the
    // same order), so its picture can be scaled while this board is played.
    nextPrepared_ = false;
    if (currentRepetition < totalRepetitions) {
        GameHelper::Shuffle(cardPictures);
        shuffledForFirst_ = true;
        PrepareNextPicture();
    }
}

std::vector<const char*> PictureDetailGame::MissingParts() const {
    std::vector<const char*> missing = CardBoardGame::MissingParts();
    if (!sampleCard || sampleCard->childCount() == 0) missing.push_back("sampleCard");
    if (!spotMarkers || spotMarkers->childCount() < 8) missing.push_back("spotMarkers");
    if (cardPictures.empty()) missing.push_back("cardPictures");
    return missing;
}

}  // namespace game
