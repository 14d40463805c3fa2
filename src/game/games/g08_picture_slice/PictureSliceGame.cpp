#include "game/games/g08_picture_slice/PictureSliceGame.h"

#include <SDL.h>

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g08_picture_slice/SliceRules.h"

namespace game {

PictureSliceGame::PictureSliceGame() {
    timeLimit = 25;
    timeLeft = timeLimit;
    rules.penalty = {8, 8, 8};
    // Nothing to play (nor a clock to run) until the first board is there.
    stopped = true;
    // The first board comes a few frames later than at once, under the cover, so that its
    // pictures are drawn one a frame (see Update).
    pacing.firstWait = 0.3f;
}

void PictureSliceGame::ShuffleContent() {
    GameHelper::Shuffle(cardPictures);
    content::PictureSelection::SpreadGroups(cardPictures, cardCount);
    shuffledForFirst_ = true;
}

void PictureSliceGame::Update() {
    CardBoardGame::Update();
    // The pool keeps what it has drawn.
    if (nextToDraw_ < cardPictures.size()) content::PicturePool::Load(cardPictures[nextToDraw_++]);
}

void PictureSliceGame::ArrangeBoard(engine::GridLayoutGroup* grid) {
    const SliceLayout layout = SliceRules::ForDifficulty(GameHelper::difficulty);
    cardCount = layout.cardCount;
    fillAmount_ = layout.fillAmount;
    if (grid) {
        grid->cellSize = {layout.cellSize, layout.cellSize};
        grid->spacing = {layout.spacing, layout.spacing};
    }
    if (engine::GameObject* sample = sampleCard ? sampleCard->GetChild(0) : nullptr) {
        sample->GetComponent<engine::Image>()->SetFillAmount(fillAmount_);
    }
}

std::shared_ptr<engine::Sprite> PictureSliceGame::Trimmed(const std::string& name) {
    if (auto it = trimmed_.find(name); it != trimmed_.end()) return it->second;
    std::shared_ptr<engine::Sprite> whole = content::PicturePool::Load(name);
    if (!whole || !whole->surface()) return whole;
    SDL_Surface* source = whole->surface();
    SDL_LockSurface(source);
    const SliceRules::Box box =
        SliceRules::Covered(static_cast<const uint32_t*>(source->pixels), source->w, source->h, source->pitch / 4);
    SDL_UnlockSurface(source);
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!cut) return whole;
    SDL_Rect from{box.x, box.y, box.w, box.h};
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, &from, cut, nullptr);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    // The same name as the whole picture: the answer compares names.
    auto sprite = engine::Sprite::FromSurface(whole->name(), cut);
    trimmed_.emplace(name, sprite);
    return sprite;
}

void PictureSliceGame::BuildBoard() {
    engine::GameObject* sampleObject = sampleCard ? sampleCard->GetChild(0) : nullptr;
    auto* sample = sampleObject ? sampleObject->GetComponent<engine::Image>() : nullptr;
    fillOrigin = engine::Random::Range(0, 3);
    if (sample) {
        switch (SliceRules::CutFor(fillOrigin)) {
            case SliceCut::FromLeft:
                sample->fillMethod = engine::FillMethod::Horizontal;
                sample->fillOrigin = 0;
                break;
            case SliceCut::FromTop:
                sample->fillMethod = engine::FillMethod::Vertical;
                sample->fillOrigin = 1;
                break;
            case SliceCut::Radial:
                sample->fillMethod = engine::FillMethod::Radial360;
                sample->fillOrigin = 0;
                break;
        }
    }
    // The first board takes the order shuffled at first activation.
    if (!shuffledForFirst_) GameHelper::Shuffle(cardPictures);
    shuffledForFirst_ = false;
    // Look-alikes (two fish) never share a board: the slice must point at one card.
    DealPictures();
    rightCard = engine::Random::Range(0, static_cast<int>(cards.size()));
    if (sample && rightCard < static_cast<int>(cardPictures.size())) sample->SetSprite(Trimmed(cardPictures[rightCard]));
}

std::string PictureSliceGame::SampleName() const {
    engine::GameObject* sampleObject = sampleCard ? sampleCard->GetChild(0) : nullptr;
    auto* sample = sampleObject ? sampleObject->GetComponent<engine::Image>() : nullptr;
    return sample ? sample->SpriteName() : "";
}

bool PictureSliceGame::IsRightCard(int cardIndex) const {
    const std::string name = CardPicture(cardIndex);
    return !name.empty() && name == SampleName();
}

std::vector<const char*> PictureSliceGame::MissingParts() const {
    std::vector<const char*> missing = CardBoardGame::MissingParts();
    if (!sampleCard || sampleCard->childCount() == 0) missing.push_back("sampleCard");
    if (cardPictures.size() < 16) missing.push_back("cardPictures");
    return missing;
}

}  // namespace game
