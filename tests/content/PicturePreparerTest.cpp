// Pool pictures drawn on the worker are the very pictures the direct path draws, and a
// picture asked for before the worker reached it comes at once, right, never blank.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "content/pictures/EmojiPicture.h"
#include "content/pictures/PicturePreparer.h"
#include "content/pictures/PictureTable.h"

namespace {

using content::PicturePreparer;

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch, static_cast<const uint8_t*>(b->pixels) + y * b->pitch,
                        size_t(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

TEST(PicturePreparerTest, EveryPictureFromTheWorkerEqualsTheDirectOneEvenWhenAskedForFirst) {
    PicturePreparer::Stop();  // a fresh worker, whatever earlier tests started
    const auto& pool = content::PoolPictures();
    std::vector<const content::PoolPicture*> all;
    for (const auto& p : pool) all.push_back(&p);
    ASSERT_TRUE(PicturePreparer::Start(all));
    EXPECT_EQ(PicturePreparer::Take("fox_that_is_not_there"), std::nullopt);
    // From the end of the queue: each of these is one the worker has not reached yet.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        SCOPED_TRACE(std::string((*it)->name));
        std::optional<SDL_Surface*> prepared = PicturePreparer::Take((*it)->name);
        ASSERT_TRUE(prepared.has_value());
        ASSERT_NE(*prepared, nullptr);
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> fromWorker(*prepared, SDL_FreeSurface);
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> direct(content::RenderEmojiPicture((*it)->emoji), SDL_FreeSurface);
        ASSERT_NE(direct, nullptr);
        EXPECT_TRUE(SamePixels(fromWorker.get(), direct.get()));
        EXPECT_EQ(PicturePreparer::Take((*it)->name), std::nullopt) << "handed out twice";
    }
    // Queued again after a stop, a picture is drawn again.
    PicturePreparer::Stop();
    const int before = PicturePreparer::DrawnCount();
    ASSERT_TRUE(PicturePreparer::Start({all[0], all[0], all[1]}));
    PicturePreparer::Finish();
    EXPECT_EQ(PicturePreparer::DrawnCount() - before, 2) << "a name queued twice is drawn once";
    PicturePreparer::Stop();
    EXPECT_EQ(PicturePreparer::Take(all[1]->name), std::nullopt) << "a stop frees what nobody took";
}

}  // namespace
