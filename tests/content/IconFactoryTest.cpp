/*
 * Renders icons by name and judges them by numbers taken from their pixels, with no stored
 * reference pictures. Render() reduces an icon to a Mask of its alpha, and the tests compare sums
 * and per-pixel differences of such masks: the share of ink across sizes, mirror symmetry, the
 * distance between two icons. Later tests add icons and register the picture provider, which is
 * state that outlives a single call, so the added icons are removed again at the end of their
 * test.
 */
#include "content/icons/IconFactory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace {

// A new built-in icon has to be entered here as well: the first test fails both on a name missing
// from this list and on one the factory does not list. DistinctIconsDiffer also relies on the
// order, since masks[i] belongs to kAllIcons[i].
const std::vector<std::string> kAllIcons = {
    "check", "cross",   "heart",   "heart_outline", "sound_on", "sound_off", "music_off",
    "help",  "trophy",  "star",    "back",          "next",     "share",     "play",      "lock",
    "close", "home",    "ranking", "brain",         "hand",     "globe",     "phone",
    "refresh", "info",  "gear",    "hourglass",     "ring",     "spinner",   "pause",     "progress",
    "export",  "trash",   "folder",
    // the fourteen games
    "sequence", "twoShapes", "match", "frequent", "reveal", "arithmetic", "search", "cubes", "slice", "tubes",
    "samePicture", "detail", "memory", "wordSearch"};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The alpha channel, row-major, as 0..1.
struct Mask {
    // Width of the square picture in pixels; 0 means that nothing was rendered.
    int size = 0;
    std::vector<float> alpha;
    // x and y must lie in 0..size-1, as nothing checks them. With size 48, At(2, 1) reads
    // alpha[50].
    float At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * size + x]; }
    // The ink in pixels: an opaque pixel adds 1 and a half covered one about 0.5, so soft edges
    // count by their coverage.
    float Sum() const {
        float s = 0;
        for (float a : alpha) s += a;
        return s;
    }
};

Mask ReadMask(SDL_Surface* s) {
    Mask m;
    m.size = s->w;
    m.alpha.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which may be more than w * 4, so the start of a row is found
        // in bytes before the cast to 32-bit pixels. The shift by 24 then takes the alpha of
        // ARGB8888, the format that the EveryIcon test asserts.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) m.alpha[static_cast<std::size_t>(y) * s->w + x] = (row[x] >> 24) / 255.0f;
    }
    return m;
}

Mask Render(const std::string& name, int size) {
    SurfacePtr s(content::RenderIcon(name, size));
    // A refused icon becomes an empty mask of size 0, which a test can assert on before it reads
    // pixels.
    if (!s) return {};
    return ReadMask(s.get());
}

// Difference between the mask and its mirror image, relative to the ink in it.
float MirrorError(const Mask& m, bool leftRight) {
    float diff = 0;
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x) {
            const float b = leftRight ? m.At(m.size - 1 - x, y) : m.At(x, m.size - 1 - y);
            diff += std::abs(m.At(x, y) - b);
        }
    // Each mismatch is met from both sides, so the result runs from 0 for a perfect mirror image
    // to 2 for ink that lies wholly in one half. The mask must have ink, or this divides by zero.
    return diff / m.Sum();
}

TEST(IconFactory, KnowsExactlyTheGameIcons) {
    const auto names = content::IconNames();
    const std::set<std::string> known(names.begin(), names.end());
    EXPECT_EQ(known.size(), names.size()) << "a name is listed twice";
    EXPECT_EQ(known, std::set<std::string>(kAllIcons.begin(), kAllIcons.end()));
}

class EveryIcon : public testing::TestWithParam<int> {};

TEST_P(EveryIcon, IsAWhiteAntiAliasedShapeOnTransparent) {
    const int size = GetParam();
    for (const std::string& name : kAllIcons) {
        SCOPED_TRACE(name);
        SurfacePtr s(content::RenderIcon(name, size));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, size);
        EXPECT_EQ(s->h, size);
        EXPECT_EQ(s->format->format, static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888));

        int inked = 0, partial = 0, notWhite = 0;
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < size; ++x) {
                const uint32_t a = row[x] >> 24;
                if (a > 127) ++inked;
                if (a > 0 && a < 255) ++partial;
                // Counted in clear pixels too, since their colour can bleed into the edges when a
                // picture is scaled with filtering.
                if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu) ++notWhite;
            }
        }
        const int total = size * size;
        // At size 24 there are 576 pixels, so more than 23 and fewer than 403 must be inked, and
        // more than 24 must be partly transparent.
        EXPECT_GT(inked, total * 4 / 100) << "nearly empty";
        EXPECT_LT(inked, total * 70 / 100) << "nearly full";
        EXPECT_GT(partial, size) << "edges are not anti-aliased";
        EXPECT_EQ(notWhite, 0) << "colour must come from tinting alone";

        const Mask m = ReadMask(s.get());
        for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
            EXPECT_EQ(m.At(x, y), 0.0f) << "corner " << x << "," << y << " is not transparent";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryIcon, testing::Values(24, 48, 128));

TEST(IconFactory, ShapeDoesNotDependOnTheSize) {
    // The share of ink stays the same from a small button to the provider's size.
    for (const std::string& name : kAllIcons) {
        SCOPED_TRACE(name);
        const Mask small = Render(name, 40), large = Render(name, 128);
        // Ink divided by area makes the two sizes comparable: 400 of the 1600 pixels at size 40 is
        // 0.25, which calls for about 4096 of the 16384 at size 128. The tolerance is 6 percent of
        // that share, so thin and heavy icons are held equally tightly.
        const float a = small.Sum() / (40.0f * 40.0f), b = large.Sum() / (128.0f * 128.0f);
        EXPECT_NEAR(a, b, b * 0.06f);
    }
}

TEST(IconFactory, SymmetricIconsMirror) {
    struct Case {
        const char* name;
        // Only an axis marked true is tested; false makes no claim that the icon is lopsided.
        bool leftRight, topBottom;
    };
    const Case cases[] = {
        {"cross", true, true}, {"close", true, true},  {"heart", true, false},
        {"heart_outline", true, false}, {"trophy", true, false}, {"star", true, false},
        {"lock", true, false}, {"home", true, false},  {"globe", true, true},
        {"phone", true, false}, {"info", true, false}, {"gear", true, true},
        {"hourglass", true, false}, {"ring", true, true}, {"play", false, true},
        {"back", false, true}, {"share", false, true}, {"sound_on", false, true},
        {"sound_off", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mask m = Render(c.name, 96);
        ASSERT_GT(m.size, 0);
        if (c.leftRight) {
            EXPECT_LT(MirrorError(m, true), 0.02f);
        }
        if (c.topBottom) {
            EXPECT_LT(MirrorError(m, false), 0.02f);
        }
    }
    // "next" is "back" turned round, so the pair reads as one set.
    const Mask back = Render("back", 96), next = Render("next", 96);
    float turned = 0;
    // Only "back" is read mirrored, and its size bounds both masks, so the two must be rendered at
    // the same size.
    for (int y = 0; y < back.size; ++y)
        for (int x = 0; x < back.size; ++x) turned += std::abs(back.At(back.size - 1 - x, y) - next.At(x, y));
    EXPECT_LT(turned / back.Sum(), 0.05f);
    // The measure itself tells an asymmetric icon apart.
    EXPECT_GT(MirrorError(Render("check", 96), true), 0.2f);
    EXPECT_GT(MirrorError(Render("spinner", 96), true), 0.2f);
}

TEST(IconFactory, DistinctIconsDiffer) {
    std::vector<Mask> masks;
    for (const std::string& name : kAllIcons) masks.push_back(Render(name, 48));
    for (std::size_t i = 0; i < masks.size(); ++i) {
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            float diff = 0;
            for (std::size_t k = 0; k < masks[i].alpha.size(); ++k) diff += std::abs(masks[i].alpha[k] - masks[j].alpha[k]);
            // Measured against the heavier icon: a shape of 100 pixels and the same shape with 10
            // added differ by 10 / 110, about 0.09, and would count as look-alikes.
            EXPECT_GT(diff / std::max(masks[i].Sum(), masks[j].Sum()), 0.15f)
                << kAllIcons[i] << " looks like " << kAllIcons[j];
        }
    }
    // The near pairs differ where they should: the cross is bolder than the close mark.
    EXPECT_GT(Render("cross", 64).Sum(), Render("close", 64).Sum() * 1.3f);
    EXPECT_GT(Render("heart", 64).Sum(), Render("heart_outline", 64).Sum() * 1.3f);
    EXPECT_GT(Render("ring", 64).Sum(), Render("spinner", 64).Sum() * 1.2f);
}

TEST(IconFactory, UnknownNamesAndBadSizesGiveNothing) {
    // Names must match to the letter: another case, a path in front or a space behind makes a
    // different name.
    for (const char* name : {"", "nope", "Check", "icon/check", "check "}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(content::RenderIcon(name, 64), nullptr);
    }
    for (int size : {0, -5, 100000}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(content::RenderIcon("check", size), nullptr);
    }
    // One pixel is the smallest size that is still accepted.
    SurfacePtr one(content::RenderIcon("ring", 1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->w, 1);
}

// Coordinates are units of a square 24 wide, whatever the size in pixels, so {12, 12} is its
// middle.
void Dot(content::IconCanvas& c) { c.Circle({12, 12}, 6); }
void Bar(content::IconCanvas& c) { c.RoundRect({4, 10}, {20, 14}, 1); }

TEST(IconFactory, AnAddedIconDrawsByItsNameUntilTheAddedOnesAreForgotten) {
    EXPECT_FALSE(content::HasIcon("testDot"));
    ASSERT_TRUE(content::AddIcon("testDot", Dot));
    EXPECT_TRUE(content::HasIcon("testDot"));
    const Mask dot = Render("testDot", 48);
    // At 48 pixels the radius is 12 pixels, which gives an ink of about 452; the tolerance of 12
    // leaves room for the soft edge.
    EXPECT_NEAR(dot.Sum(), 3.14159f * 12 * 12, 12.0f) << "a circle of radius 6 units at 2 px a unit";

    ASSERT_TRUE(content::AddIcon("testDot", Bar)) << "adding a name again replaces its drawing";
    // The bar covers 16 by 4 units, about 256 pixels against the dot's 452 or 0.57 of it, so a
    // drawing that was not replaced fails here.
    EXPECT_LT(Render("testDot", 48).Sum(), dot.Sum() * 0.8f);

    // Taken before the refused calls, to show afterwards that they left the built-in drawing
    // alone.
    const float check = Render("check", 48).Sum();
    EXPECT_FALSE(content::AddIcon("check", Dot)) << "an icon drawn here is not replaced";
    EXPECT_FALSE(content::AddIcon("testNothing", nullptr));
    EXPECT_EQ(Render("check", 48).Sum(), check);
    // "testDot" is still added at this point: added icons draw and answer HasIcon(), but the list
    // names the built-in ones only.
    EXPECT_EQ(std::count(content::IconNames().begin(), content::IconNames().end(), "testDot"), 0);

    // Without this the added icon would outlive the test, and a repeated run would fail at its
    // first check.
    content::RemoveAddedIcons();
    EXPECT_FALSE(content::HasIcon("testDot"));
    EXPECT_EQ(content::RenderIcon("testDot", 48), nullptr);
    EXPECT_TRUE(content::HasIcon("check"));
}

TEST(IconFactory, ProviderAnswersIconPaths) {
    content::RegisterIconProvider();
    content::RegisterIconProvider();  // a second call must not matter
    auto heart = engine::Resources::LoadPicture("icon/heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->width(), 128);
    EXPECT_EQ(heart->height(), 128);
    const Mask fromProvider = ReadMask(heart->surface());
    const Mask direct = Render("heart", 128);
    // Exact equality is meant: the provider has to hand out the same drawing at 128 pixels, not a
    // scaled one.
    EXPECT_EQ(fromProvider.alpha, direct.alpha);
    engine::Resources::ClearPictures();
}

// A pager's previous and next arrows stay opposite in a right-to-left layout: both turn.
TEST(IconFactory, ArrowsThatPointTurnInARightToLeftLayout) {
    content::RegisterIconProvider();
    const auto& pointing = engine::Image::pointingPictures;
    for (const char* name : {"icon/back", "icon/next"}) {
        // Exactly 1, although the provider is registered more than once in a full run: registering
        // again must not enter the arrows twice.
        EXPECT_EQ(std::count(pointing.begin(), pointing.end(), name), 1) << name;
    }
    EXPECT_EQ(std::count(pointing.begin(), pointing.end(), "icon/play"), 0) << "a play sign points the same way in every language";
}

}  // namespace
