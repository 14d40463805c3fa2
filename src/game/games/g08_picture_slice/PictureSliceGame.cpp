/*
 * Deals boards in which a slice on the sample card has to be matched to a whole picture, and
 * judges a tap by comparing sprite names. ArrangeBoard sets the card count and slice size that the
 * later steps use; BuildBoard then takes an order, a right card and a cut from SliceDeal and shows
 * them. Meanwhile Update goes through the picture list a step per frame, so that boards find their
 * pictures ready. Trimmed, checked and enlarged pictures are cached by name, and every copy keeps
 * its source's name, because the answer depends on it.
 */
#include "game/games/g08_picture_slice/PictureSliceGame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/WakeUp.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/GameTemplate.h"
#include "game/games/g08_picture_slice/SliceDeal.h"
#include "game/games/g08_picture_slice/SliceRules.h"

namespace game {

PictureSliceGame::PictureSliceGame() {
    timeLimit = 25;
    // Copied after the limit is set, so the clock starts full at 25.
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
    // BuildBoard passes the opposite of this flag to the deal, so the first board uses the very
    // order Update has been preparing.
    shuffledForFirst_ = true;
}

void PictureSliceGame::Update() {
    CardBoardGame::Update();
    // The pool keeps what it has drawn.
    // Each picture drawn is made at its shown size the frame after (the first board's
    // first): at 2560 x 1440 a card's copy takes about 0.6 ms.
    if (nextToScale_ < nextToDraw_) AtShownSize(content::PicturePool::Load(cardPictures[nextToScale_++]), CardPictureSide());
    // Loading comes after the scaling step, which therefore trails by a frame: the first frame
    // loads picture 0, the second scales 0 and loads 1. Both counters only grow, so the work ends
    // once the list is through.
    if (nextToDraw_ < cardPictures.size()) content::PicturePool::Load(cardPictures[nextToDraw_++]);
    // One a frame, on a screen that waits for the player too.
    if (nextToDraw_ < cardPictures.size() || nextToScale_ < nextToDraw_) engine::WakeUp::In(0);
}

void PictureSliceGame::ArrangeBoard(engine::GridLayoutGroup* grid) {
    const SliceLayout layout = SliceRules::ForDifficulty(GameHelper::difficulty);
    // Kept in members because ShuffleContent spreads groups by cardCount, while BuildBoard and
    // CentreSlice need the fill amount.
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
    // A picture without pixels is handed back as it is and not cached, so a later call tries
    // again.
    if (!whole || !whole->surface()) return whole;
    SDL_Surface* source = whole->surface();
    SDL_LockSurface(source);
    // The pitch is in bytes; divided by 4 it is the row length in 32-bit pixels, which padding can
    // make longer than the width.
    const SliceRules::Box box =
        SliceRules::Covered(static_cast<const uint32_t*>(source->pixels), source->w, source->h, source->pitch / 4);
    // SDL does not allow a blit from a locked surface, so the lock ends before the copy.
    SDL_UnlockSurface(source);
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!cut) return whole;
    SDL_Rect from{box.x, box.y, box.w, box.h};
    // Without blending the pixels are copied with their alpha unchanged. Blended onto the empty
    // cut, half-transparent edges would lose about half their colour. The surface belongs to the
    // pooled sprite, so blending is turned on again afterwards.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, &from, cut, nullptr);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    // The same name as the whole picture: the answer compares names.
    auto sprite = engine::Sprite::FromSurface(whole->name(), cut);
    trimmed_.emplace(name, sprite);
    return sprite;
}

// Reads the trimmed picture, so the check measures the same drawing the sample is cut from. The
// returned reference stays valid while more names are added, as map entries do not move. A picture
// that fails to load is remembered as a default reading.
const SliceCheck::Picture& PictureSliceGame::Checked(const std::string& name) {
    if (auto it = checked_.find(name); it != checked_.end()) return it->second;
    SliceCheck::Picture picture;
    std::shared_ptr<engine::Sprite> trimmed = Trimmed(name);
    if (SDL_Surface* s = trimmed ? trimmed->surface() : nullptr) {
        SDL_LockSurface(s);
        picture = SliceCheck::Read(static_cast<const uint32_t*>(s->pixels), s->pitch / 4, {0, 0, s->w, s->h});
        SDL_UnlockSurface(s);
    }
    return checked_.emplace(name, std::move(picture)).first->second;
}

std::shared_ptr<engine::Sprite> PictureSliceGame::AtShownSize(const std::shared_ptr<engine::Sprite>& picture, float boxSide) {
    if (!picture || !picture->surface() || picture->width() <= 0 || picture->height() <= 0) return picture;
    engine::Renderer* renderer = engine::Renderer::Current();
    const float pixels = boxSide * (renderer ? renderer->scale() : 1.0f);
    // The smaller ratio keeps the whole picture inside the box. A 72 x 64 picture in a box of 100
    // units at scale 2 has 200 pixels to fill: the ratios are 2.78 and 3.13, so the copy is 200 x
    // 178.
    const float fit = std::min(pixels / static_cast<float>(picture->width()), pixels / static_cast<float>(picture->height()));
    // Pictures are only ever enlarged here; one that already fills the box is returned itself, as
    // is any picture when the side is 0.
    if (fit <= 1.0f) return picture;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture->width()) * fit)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture->height()) * fit)));
    const auto key = std::make_pair(picture->name(), w);
    if (auto it = shown_.find(key); it != shown_.end()) return it->second;
    SDL_Surface* large = engine::ScaleSurfaceSharp(picture->surface(), w, h);
    // When scaling fails the original is shown and nothing is cached.
    if (!large) return picture;
    // The same name as the picture: the answer compares names.
    return shown_.emplace(key, engine::Sprite::FromSurface(picture->name(), large)).first->second;
}

float PictureSliceGame::CardPictureSide() const {
    // The first card stands for all of them. Without cards the side is 0, which makes AtShownSize
    // return its input.
    engine::GameObject* picture = cards.empty() ? nullptr : cards.front()->Find("face/Imatge");
    return picture ? picture->transform()->sizeDelta.x : 0.0f;
}

void PictureSliceGame::ShowPictures() {
    const float side = CardPictureSide();
    // Card k shows cardPictures[k], so one index serves both lists; the shorter one ends the loop.
    for (size_t k = 0; k < cards.size() && k < cardPictures.size(); ++k) {
        ResetAnswer(cards[k]);
        if (engine::Image* picture = PictureOf(static_cast<int>(k))) {
            picture->SetSprite(AtShownSize(content::PicturePool::Load(cardPictures[k]), side));
        }
    }
}

void PictureSliceGame::BuildBoard() {
    engine::GameObject* sampleObject = sampleCard ? sampleCard->GetChild(0) : nullptr;
    auto* sample = sampleObject ? sampleObject->GetComponent<engine::Image>() : nullptr;
    // The first board takes the order shuffled at first activation.
    const SliceBoard dealt = SliceDeal::Deal(cardPictures, static_cast<int>(cards.size()), fillAmount_, !shuffledForFirst_,
                                             [this](const std::string& name) -> const SliceCheck::Picture& { return Checked(name); });
    // Cleared after its one use, so later deals are passed true.
    shuffledForFirst_ = false;
    rightCard = dealt.rightCard;
    fillOrigin = dealt.fillOrigin;
    // Has to follow the deal, so that the cards show the order rightCard refers to. It also runs
    // when there is no sample image to fill.
    ShowPictures();
    if (!sample) return;
    // The image's fillOrigin is not the member of the same name: it says where the fill starts
    // within the chosen method, so a cut from the top needs Vertical with 1.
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
    if (rightCard < static_cast<int>(cardPictures.size())) {
        // Trimmed before it is enlarged, so that the fill amount is a share of the drawing and not
        // of its empty margin.
        sample->SetSprite(AtShownSize(Trimmed(cardPictures[rightCard]), sampleObject->transform()->sizeDelta.x));
    }
    // Comes last because it measures the sprite just set and uses the new cut.
    CentreSlice(sample);
}

void PictureSliceGame::CentreSlice(engine::Image* sample) {
    engine::Transform* t = sample->transform();
    // The resting position is read once, before the first move. Read again on a later board, it
    // would include the last shift and the sample would drift.
    if (!sampleHomeKnown_) {
        sampleHome_ = t->anchoredPosition;
        sampleHomeKnown_ = true;
    }
    const std::shared_ptr<engine::Sprite>& sprite = sample->sprite();
    if (!sprite || sprite->width() <= 0 || sprite->height() <= 0) {
        t->anchoredPosition = sampleHome_;
        return;
    }
    // The picture as the image fits it into its box, keeping its shape.
    const engine::Vec2 box = t->sizeDelta;
    const float fit = std::min(box.x / static_cast<float>(sprite->width()), box.y / static_cast<float>(sprite->height()));
    const float w = static_cast<float>(sprite->width()) * fit, h = static_cast<float>(sprite->height()) * fit;
    const SliceRules::Area shown = SliceRules::Shown(SliceRules::CutFor(fillOrigin), fillAmount_, w, h);
    // The shown area is in fractions of the picture. If it runs from x 0 to 0.25 of a picture 200
    // wide, its middle is at 0.125, so the sample moves right by (0.5 - 0.125) * 200 = 75. A side
    // shown in full has its middle at 0.5 and does not move.
    t->anchoredPosition = {sampleHome_.x + (0.5f - (shown.x0 + shown.x1) / 2) * w,
                           sampleHome_.y + (0.5f - (shown.y0 + shown.y1) / 2) * h};
}

std::string PictureSliceGame::SampleName() const {
    engine::GameObject* sampleObject = sampleCard ? sampleCard->GetChild(0) : nullptr;
    auto* sample = sampleObject ? sampleObject->GetComponent<engine::Image>() : nullptr;
    return sample ? sample->SpriteName() : "";
}

bool PictureSliceGame::IsRightCard(int cardIndex) const {
    const std::string name = CardPicture(cardIndex);
    // Compared by name and not with rightCard, so any card with the sample's picture is right. The
    // empty name is ruled out first, or a card without a picture would match an empty sample.
    return !name.empty() && name == SampleName();
}

std::vector<const char*> PictureSliceGame::MissingParts() const {
    std::vector<const char*> missing = CardBoardGame::MissingParts();
    if (!sampleCard || sampleCard->childCount() == 0) missing.push_back("sampleCard");
    // A short list counts as missing too: 15 pictures are reported, 16 are enough.
    if (cardPictures.size() < 16) missing.push_back("cardPictures");
    return missing;
}

}  // namespace game
