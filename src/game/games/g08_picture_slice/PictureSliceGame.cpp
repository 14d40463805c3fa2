#include "game/games/g08_picture_slice/PictureSliceGame.h"

#include <SDL.h>

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/core/Random.h"
#include "engine/core/WakeUp.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/GameTemplate.h"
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
    MiniGame::Update();
    // The pool keeps what it has drawn.
    if (nextToDraw_ < cardPictures.size()) content::PicturePool::Load(cardPictures[nextToDraw_++]);
    // One a frame, on a screen that waits for the player too.
    if (nextToDraw_ < cardPictures.size()) engine::WakeUp::In(0);
}

void PictureSliceGame::OnFirstActivation() {
    const SliceLayout layout = SliceRules::ForDifficulty(GameHelper::difficulty);
    cardCount = layout.cardCount;
    fillAmount_ = layout.fillAmount;
    if (auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->cellSize = {layout.cellSize, layout.cellSize};
        grid->spacing = {layout.spacing, layout.spacing};
    }
    if (engine::GameObject* sample = sampleCard ? sampleCard->GetChild(0) : nullptr) {
        sample->GetComponent<engine::Image>()->SetFillAmount(fillAmount_);
    }
    CreateCards(layout.cellSize);
}

void PictureSliceGame::CreateCards(float side) {
    if (!board || !cardModel) return;
    for (int i = 0; i < cardCount; ++i) cards.push_back(cardModel(board, i, side));
    LayOutNow(board);
}

namespace {
engine::Image* PictureImage(engine::GameObject* card) {
    engine::GameObject* picture = card ? card->Find("face/Imatge") : nullptr;
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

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
    content::PictureSelection::SpreadGroups(cardPictures, static_cast<int>(cards.size()));
    for (size_t k = 0; k < cards.size() && k < cardPictures.size(); ++k) {
        ResetAnswer(cards[k]);
        if (engine::Image* picture = PictureImage(cards[k])) picture->SetSprite(content::PicturePool::Load(cardPictures[k]));
    }
    rightCard = engine::Random::Range(0, static_cast<int>(cards.size()));
    if (sample && rightCard < static_cast<int>(cardPictures.size())) sample->SetSprite(Trimmed(cardPictures[rightCard]));
}

std::string PictureSliceGame::PictureOf(int cardIndex) const {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(cards.size())) return "";
    engine::Image* picture = PictureImage(cards[cardIndex]);
    return picture ? picture->SpriteName() : "";
}

std::string PictureSliceGame::SampleName() const {
    engine::GameObject* sampleObject = sampleCard ? sampleCard->GetChild(0) : nullptr;
    auto* sample = sampleObject ? sampleObject->GetComponent<engine::Image>() : nullptr;
    return sample ? sample->SpriteName() : "";
}

void PictureSliceGame::OnCardPressed(int cardIndex) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(cards.size())) return;
    const std::string name = PictureOf(cardIndex);
    OnAnswer(cardIndex, !name.empty() && name == SampleName());
}

engine::GameObject* PictureSliceGame::AnswerObject(int pos) {
    return pos >= 0 && pos < static_cast<int>(cards.size()) ? cards[pos] : nullptr;
}

std::vector<const char*> PictureSliceGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!cardModel) missing.push_back("card model");
    if (!sampleCard || sampleCard->childCount() == 0) missing.push_back("sampleCard");
    if (cardPictures.size() < 16) missing.push_back("cardPictures");
    return missing;
}

std::vector<MiniGame::BotMove> PictureSliceGame::AutoplayMoves(bool correct) {
    if (stopped) return {};
    const std::string sample = SampleName();
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        auto* button = cards[i]->GetComponent<engine::Button>();
        if (!button || !button->interactable()) continue;
        if ((PictureOf(i) == sample) == correct) return {{cards[i]}};
    }
    return {};
}

}  // namespace game
