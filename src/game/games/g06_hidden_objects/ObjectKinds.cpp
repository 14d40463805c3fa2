/*
 * Builds the list of searchable kinds from one fixed table of names, deriving each kind's picture
 * and localisation keys from its name alone.
 */
#include "game/games/g06_hidden_objects/ObjectKinds.h"

#include <string>

#include "content/pictures/PicturePool.h"

namespace game {

const std::vector<std::string_view>& ObjectKinds::Names() {
    // Built on the first call and kept, so the returned reference stays valid; a kind's position
    // here is also its index in Load's result.
    static const std::vector<std::string_view> names{
        "cat",   "dog",    "pig",       "rabbit",  "elephant", "snail",  "butterfly", "turtle",
        "octopus", "crab", "penguin",   "owl",     "apple",    "banana", "strawberry", "pineapple",
        "carrot", "mushroom", "umbrella", "key",   "guitar",   "rocket", "car",       "star",
    };
    return names;
}

std::vector<ObjectKind> ObjectKinds::Load() {
    content::PicturePool::Register();
    std::vector<ObjectKind> kinds;
    for (std::string_view name : Names()) {
        ObjectKind kind;
        kind.name = std::string(name);
        kind.picture = content::PicturePool::Load(name);
        kind.nameKey = "hog_" + kind.name;
        kind.articleKey = kind.nameKey + "_article";
        kind.pluralKey = kind.nameKey + "_plural";
        // The icon rotation and animation flag keep their defaults, 0 and true.
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

}  // namespace game
