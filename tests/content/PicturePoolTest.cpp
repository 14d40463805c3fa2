/*
 * Tests the pool of pictures as a table, as a source of boards and as drawings. A board is the
 * first n entries of a list of names; SpreadGroups() reorders that list in place so that these
 * entries come from different groups, and returns how many it managed. The drawing tests measure
 * the covered pixels of each picture, and the loading test watches the render counter, which
 * background preparation also moves.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/pictures/EmojiPicture.h"
#include "content/pictures/PicturePool.h"
#include "content/pictures/PicturePreparer.h"
#include "content/pictures/PictureSelection.h"
#include "content/pictures/PictureTable.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace {

using content::PictureSelection;

// Every board the card games fill from the pool: two shapes (8, 12, 16), matching (two
// zones of 6, 9, 12), same picture (9, 16, 30), picture reveal (its options).
const int kBoardSizes[] = {6, 8, 9, 12, 16, 18, 24, 30};

TEST(PicturePool, HoldsManyDistinctNamedPicturesInEnoughGroupsForTheLargestBoard) {
    const auto& pool = content::PoolPictures();
    std::set<std::string_view> names, emoji;
    for (const auto& p : pool) {
        // insert() reports false in second when the value is already there, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(p.name).second) << "twice: " << p.name;
        EXPECT_TRUE(emoji.insert(p.emoji).second) << "emoji twice: " << p.name;
        EXPECT_FALSE(p.group.empty()) << p.name;
    }
    EXPECT_GE(names.size(), 60u);
    // A board needs a group of its own for each picture, and the largest in kBoardSizes has 30.
    EXPECT_GE(content::PoolGroupCount(), 30);
}

TEST(PictureSelection, SpreadGroupsKeepsLookAlikesOffOneBoardAtEveryBoardSize) {
    // The fixed seed gives the same shuffles in each run, so a failure can be repeated.
    engine::Pcg32 rng(7);
    for (int n : kBoardSizes) {
        for (int round = 0; round < 300; ++round) {
            std::vector<std::string> names = PictureSelection::AllNames();
            for (int i = 0; i < static_cast<int>(names.size()); ++i) {
                // A Fisher-Yates shuffle: place i is swapped with one from i to the end. It needs
                // Range() to leave out its upper bound, or names would be read one past its last
                // entry.
                std::swap(names[i], names[rng.Range(i, static_cast<int>(names.size()))]);
            }
            ASSERT_EQ(PictureSelection::SpreadGroups(names, n), n);
            ASSERT_EQ(names.size(), content::PoolPictures().size()) << "a picture was lost";
            std::set<std::string_view> groups;
            for (int k = 0; k < n; ++k) {
                ASSERT_TRUE(groups.insert(PictureSelection::GroupOf(names[k])).second)
                    << "board of " << n << " shows two of group " << PictureSelection::GroupOf(names[k]);
            }
        }
    }
}

TEST(PictureSelection, SpreadGroupsMovesOnlyWhatItMustAndSaysWhenGroupsRunOut) {
    std::vector<std::string> names{"fish", "tropical_fish", "cat", "dolphin", "whale"};
    EXPECT_EQ(PictureSelection::SpreadGroups(names, 3), 3);
    // tropical_fish shares a group with fish, so it leaves the first three places and lands right
    // behind them, while cat, dolphin and whale keep their order.
    EXPECT_EQ(names, (std::vector<std::string>{"fish", "cat", "dolphin", "tropical_fish", "whale"}));

    std::vector<std::string> twins{"sneaker", "high_heel", "hammer", "wrench"};
    // The four names form two groups, shoes and tools, so a board of 3 cannot be filled and the
    // count comes back as 2.
    EXPECT_EQ(PictureSelection::SpreadGroups(twins, 3), 2);
    // Names outside the pool are groups of their own.
    std::vector<std::string> strangers{"x", "y"};
    EXPECT_EQ(PictureSelection::SpreadGroups(strangers, 2), 2);
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Half opaque or more counts as covered, so the faint rim of a soft edge neither widens the
// bounding box nor adds to the area.
bool Covered(SDL_Surface* s, int x, int y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    return (row[x] >> 24) >= 128;
}

// A silhouette is drawn from the alpha alone, so each picture must be more than a disc or
// a block: its covered pixels may neither fill their bounding box nor match the ellipse
// inscribed in it.
TEST(PicturePool, EveryPictureDrawsAndHasAnOutlineBeyondACircleOrASquare) {
    for (const auto& p : content::PoolPictures()) {
        SurfacePtr s(content::RenderEmojiPicture(p.emoji));
        ASSERT_TRUE(s) << p.name;
        ASSERT_EQ(s->w, content::kEmojiPictureSize);
        // The box starts inside out, so the first covered pixel sets all four sides. x1 and y1 are
        // the last covered column and row, hence the + 1 below: columns 10 to 19 are 10 wide.
        int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1, covered = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                if (!Covered(s.get(), x, y)) continue;
                ++covered;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        // Has to stop the test: with nothing covered the box stays inside out, and w and h come
        // out negative.
        ASSERT_GT(covered, 0) << p.name << " draws nothing";
        const int w = x1 - x0 + 1, h = y1 - y0 + 1;
        // Trimmed and centred: the picture spans most of the square.
        EXPECT_GE(std::max(w, h), content::kEmojiPictureSize * 8 / 10) << p.name;
        // A filled rectangle gives 1 and a disc about 0.79, so a disc passes this check and needs
        // the ellipse comparison below.
        const double boxFill = static_cast<double>(covered) / (w * h);
        EXPECT_LT(boxFill, 0.9) << p.name << " is a block";
        int inEllipse = 0, both = 0;
        const double cx = x0 + w / 2.0, cy = y0 + h / 2.0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Takes the middle of the pixel and scales it so that the ellipse becomes the unit
                // circle. With x0 = 0 and w = 10, cx is 5 and column 9 gives (9.5 - 5) / 5 = 0.9.
                const double dx = (x + 0.5 - cx) / (w / 2.0), dy = (y + 0.5 - cy) / (h / 2.0);
                const bool inside = dx * dx + dy * dy <= 1;
                inEllipse += inside;
                both += inside && Covered(s.get(), x, y);
            }
        }
        // Shared pixels divided by the pixels in either shape. With 800 covered, 785 in the
        // ellipse and 780 in both, it is 780 / 805, about 0.97, and the picture counts as a disc.
        const double iou = static_cast<double>(both) / (covered + inEllipse - both);
        EXPECT_LT(iou, 0.9) << p.name << " is a disc (overlap " << iou << ")";
    }
}

TEST(PicturePool, LoadsByNameDrawsEachPictureOnceAndRefusesStrangers) {
    content::PicturePreparer::Finish();  // a worker an earlier test started would count too
    auto first = content::PicturePool::Load("fox_that_is_not_there");
    EXPECT_EQ(first, nullptr);
    const int before = content::PicturePool::RenderCount();
    auto apple = content::PicturePool::Load("apple");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->name(), "picture/apple");
    const int afterFirst = content::PicturePool::RenderCount();
    // At most one and not exactly one, because the apple may have been drawn before this test ran.
    EXPECT_LE(afterFirst - before, 1);
    // Lets go of the test's own pointer, so the second Load() cannot owe its success to the
    // picture being held here.
    apple.reset();
    auto again = content::PicturePool::Load("apple");
    EXPECT_TRUE(again);
    EXPECT_EQ(content::PicturePool::RenderCount(), afterFirst) << "a picture already shown was drawn again";
}

}  // namespace
