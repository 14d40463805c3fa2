/*
 * Holds the fixed pool as one table built on first use and answers questions about it by walking
 * the table. FindPoolPicture returns pointers into it, and PicturePreparer queues such pointers
 * and keys its containers with views of the names, so the table must stay in place and unchanged
 * while the process runs. The group of an entry, not the section it is listed in, decides which
 * pictures are kept apart.
 */
#include "content/pictures/PictureTable.h"

#include <set>

namespace content {

// The strings are literals, so the views in each entry stay valid for the whole run. A new entry
// needs a name no other entry has: FindPoolPicture stops at the first match, and the sprite cache
// and the worker both use the name as key. Its group must be spelled exactly like that of its
// look-alikes, even across sections: broccoli is listed under food but has the group tree, so
// SpreadGroups keeps it apart from tree and fir_tree. A picture without a look-alike gets a group
// of its own, as cat does.
const std::vector<PoolPicture>& PoolPictures() {
    // Grouped by what could be confused at 100 px, or as a black outline (a round tree
    // and broccoli, a lollipop and a magnifier, a bulb and a balloon).
    static const std::vector<PoolPicture> pool = {
        // animals
        {"cat", "\xF0\x9F\x90\x88", "cat"},
        {"dog", "\xF0\x9F\x90\x95", "dog"},
        {"horse", "\xF0\x9F\x90\x8E", "horse"},
        {"cow", "\xF0\x9F\x90\x84", "cattle"},
        {"pig", "\xF0\x9F\x90\x96", "pig"},
        {"rabbit", "\xF0\x9F\x90\x87", "rabbit"},
        {"mouse", "\xF0\x9F\x90\x81", "rodent"},
        {"chipmunk", "\xF0\x9F\x90\xBF\xEF\xB8\x8F", "rodent"},
        {"elephant", "\xF0\x9F\x90\x98", "elephant"},
        {"giraffe", "\xF0\x9F\xA6\x92", "giraffe"},
        {"camel", "\xF0\x9F\x90\xAA", "camel"},
        {"kangaroo", "\xF0\x9F\xA6\x98", "kangaroo"},
        {"snail", "\xF0\x9F\x90\x8C", "snail"},
        {"butterfly", "\xF0\x9F\xA6\x8B", "butterfly"},
        {"bee", "\xF0\x9F\x90\x9D", "bee"},
        {"ladybug", "\xF0\x9F\x90\x9E", "beetle"},
        {"snake", "\xF0\x9F\x90\x8D", "snake"},
        {"turtle", "\xF0\x9F\x90\xA2", "turtle"},
        {"crocodile", "\xF0\x9F\x90\x8A", "lizard"},
        {"lizard", "\xF0\x9F\xA6\x8E", "lizard"},
        {"fish", "\xF0\x9F\x90\x9F", "fish"},
        {"tropical_fish", "\xF0\x9F\x90\xA0", "fish"},
        {"dolphin", "\xF0\x9F\x90\xAC", "sea_mammal"},
        {"whale", "\xF0\x9F\x90\x8B", "sea_mammal"},
        {"shark", "\xF0\x9F\xA6\x88", "sea_mammal"},
        {"octopus", "\xF0\x9F\x90\x99", "octopus"},
        {"crab", "\xF0\x9F\xA6\x80", "crab"},
        {"bird", "\xF0\x9F\x90\xA6", "bird"},
        {"duck", "\xF0\x9F\xA6\x86", "bird"},
        {"penguin", "\xF0\x9F\x90\xA7", "penguin"},
        {"owl", "\xF0\x9F\xA6\x89", "owl"},
        {"rooster", "\xF0\x9F\x90\x93", "rooster"},
        {"flamingo", "\xF0\x9F\xA6\xA9", "flamingo"},
        {"sauropod", "\xF0\x9F\xA6\x95", "dinosaur"},
        {"t_rex", "\xF0\x9F\xA6\x96", "dinosaur"},
        {"spider", "\xF0\x9F\x95\xB7\xEF\xB8\x8F", "spider"},
        {"bat", "\xF0\x9F\xA6\x87", "bat"},
        // plants
        {"tree", "\xF0\x9F\x8C\xB3", "tree"},
        {"fir_tree", "\xF0\x9F\x8C\xB2", "tree"},
        {"palm_tree", "\xF0\x9F\x8C\xB4", "palm_tree"},
        {"cactus", "\xF0\x9F\x8C\xB5", "cactus"},
        {"mushroom", "\xF0\x9F\x8D\x84", "mushroom"},
        {"tulip", "\xF0\x9F\x8C\xB7", "flower"},
        {"rose", "\xF0\x9F\x8C\xB9", "flower"},
        {"clover", "\xF0\x9F\x8D\x80", "leaf"},
        {"maple_leaf", "\xF0\x9F\x8D\x81", "leaf"},
        // food
        {"apple", "\xF0\x9F\x8D\x8E", "apple"},
        {"pear", "\xF0\x9F\x8D\x90", "pear"},
        {"cherries", "\xF0\x9F\x8D\x92", "cherries"},
        {"grapes", "\xF0\x9F\x8D\x87", "grapes"},
        {"banana", "\xF0\x9F\x8D\x8C", "banana"},
        {"strawberry", "\xF0\x9F\x8D\x93", "strawberry"},
        {"pineapple", "\xF0\x9F\x8D\x8D", "pineapple"},
        {"watermelon", "\xF0\x9F\x8D\x89", "watermelon"},
        {"carrot", "\xF0\x9F\xA5\x95", "carrot"},
        {"corn", "\xF0\x9F\x8C\xBD", "corn"},
        {"hot_pepper", "\xF0\x9F\x8C\xB6\xEF\xB8\x8F", "pepper"},
        {"broccoli", "\xF0\x9F\xA5\xA6", "tree"},
        {"ice_cream", "\xF0\x9F\x8D\xA6", "ice_cream"},
        {"pizza", "\xF0\x9F\x8D\x95", "wedge"},
        {"cheese", "\xF0\x9F\xA7\x80", "wedge"},
        {"lollipop", "\xF0\x9F\x8D\xAD", "disc_on_stick"},
        // things
        {"umbrella", "\xE2\x98\x82\xEF\xB8\x8F", "umbrella"},
        {"key", "\xF0\x9F\x94\x91", "key"},
        {"scissors", "\xE2\x9C\x82\xEF\xB8\x8F", "scissors"},
        {"hammer", "\xF0\x9F\x94\xA8", "tool"},
        {"wrench", "\xF0\x9F\x94\xA7", "tool"},
        {"light_bulb", "\xF0\x9F\x92\xA1", "bulb"},
        {"glasses", "\xF0\x9F\x91\x93", "glasses"},
        {"crown", "\xF0\x9F\x91\x91", "crown"},
        {"trophy", "\xF0\x9F\x8F\x86", "trophy"},
        {"bell", "\xF0\x9F\x94\x94", "bell"},
        {"guitar", "\xF0\x9F\x8E\xB8", "guitar"},
        {"trumpet", "\xF0\x9F\x8E\xBA", "trumpet"},
        {"rocket", "\xF0\x9F\x9A\x80", "rocket"},
        {"airplane", "\xE2\x9C\x88\xEF\xB8\x8F", "airplane"},
        {"helicopter", "\xF0\x9F\x9A\x81", "helicopter"},
        {"bicycle", "\xF0\x9F\x9A\xB2", "bicycle"},
        {"car", "\xF0\x9F\x9A\x97", "car"},
        {"sailboat", "\xE2\x9B\xB5", "boat"},
        {"anchor", "\xE2\x9A\x93", "anchor"},
        {"house", "\xF0\x9F\x8F\xA0", "house"},
        {"tent", "\xE2\x9B\xBA", "tent"},
        {"sneaker", "\xF0\x9F\x91\x9F", "shoe"},
        {"high_heel", "\xF0\x9F\x91\xA0", "shoe"},
        {"top_hat", "\xF0\x9F\x8E\xA9", "hat"},
        {"t_shirt", "\xF0\x9F\x91\x95", "shirt"},
        {"pencil", "\xE2\x9C\x8F\xEF\xB8\x8F", "pencil"},
        {"magnifier", "\xF0\x9F\x94\x8D", "disc_on_stick"},
        {"hourglass", "\xE2\x8C\x9B", "hourglass"},
        {"balloon", "\xF0\x9F\x8E\x88", "bulb"},
        {"puzzle_piece", "\xF0\x9F\xA7\xA9", "puzzle_piece"},
        // signs and weather
        {"heart", "\xE2\x9D\xA4\xEF\xB8\x8F", "heart"},
        {"star", "\xE2\xAD\x90", "star"},
        {"crescent_moon", "\xF0\x9F\x8C\x99", "moon"},
        {"lightning", "\xE2\x9A\xA1", "lightning"},
        {"snowflake", "\xE2\x9D\x84\xEF\xB8\x8F", "snowflake"},
        {"cloud", "\xE2\x98\x81\xEF\xB8\x8F", "cloud"},
        {"fire", "\xF0\x9F\x94\xA5", "fire"},
        {"droplet", "\xF0\x9F\x92\xA7", "droplet"},
        {"rainbow", "\xF0\x9F\x8C\x88", "rainbow"},
        {"raised_hand", "\xE2\x9C\x8B", "hand"},
        {"thumbs_up", "\xF0\x9F\x91\x8D", "hand"},
    };
    return pool;
}

// Compares names one by one, exactly and with case: apple is found, while Apple, an empty name or
// picture/apple gives nullptr, so the picture provider cuts off the path prefix first. The pointer
// refers to the static table and must not be freed. PictureSelection::GroupOf relies on the
// nullptr to treat an unknown name as its own group.
const PoolPicture* FindPoolPicture(std::string_view name) {
    for (const PoolPicture& p : PoolPictures()) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// The set drops repeated groups: mouse and chipmunk add one between them, and so do hammer and
// wrench. SpreadGroups cannot return more than this for a list made of pool names only, whatever n
// is asked.
int PoolGroupCount() {
    // The lambda runs on the first call only; later calls return the stored number, which stays
    // right because the pool does not change.
    static const int count = [] {
        std::set<std::string_view> groups;
        for (const PoolPicture& p : PoolPictures()) groups.insert(p.group);
        return static_cast<int>(groups.size());
    }();
    return count;
}

}  // namespace content
