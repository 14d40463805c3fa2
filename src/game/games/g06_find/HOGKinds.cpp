/*
 * Builds the kinds from a fixed table of names: Load gives each name its picture from the pool and
 * its three localisation keys, keeping table order, so entry i of the result belongs to entry i of
 * Names.
 */
#include "game/games/g06_find/HOGKinds.h"

#include <string>

#include "content/pictures/PicturePool.h"

namespace game {

const std::vector<std::string_view>& HOGKinds::Names() {
    // Built once, on the first call; the views stay valid because they point at string literals.
    static const std::vector<std::string_view> names{
        "cat",   "dog",    "pig",       "rabbit",  "elephant", "snail",  "butterfly", "turtle",
        "octopus", "crab", "penguin",   "owl",     "apple",    "banana", "strawberry", "pineapple",
        "carrot", "mushroom", "umbrella", "key",   "guitar",   "rocket", "car",       "star",
    };
    return names;
}

std::vector<HOGKind> HOGKinds::Load() {
    content::PicturePool::Register();
    std::vector<HOGKind> kinds;
    for (std::string_view name : Names()) {
        HOGKind kind;
        kind.name = std::string(name);
        kind.picture = content::PicturePool::Load(name);
        kind.objectName = "hog_" + kind.name;
        kind.nameArticle = kind.objectName + "_article";
        kind.namePlural = kind.objectName + "_plural";
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

}  // namespace game
