#pragma once
// The kinds of picture objects the search hides: pictures of the shared emoji pool, each
// with the localisation keys of its name, article and plural ("hog_apple",
// "hog_apple_article", "hog_apple_plural").
#include <string_view>
#include <vector>

#include "game/games/g06_hidden_objects/ObjectKind.h"

namespace game {

class ObjectKinds {
public:
    // The pool names of the kinds, each its own shape and colour so no two are confused
    // at a glance.
    static const std::vector<std::string_view>& Names();
    // Every kind with its picture (drawn on first use, then kept).
    static std::vector<ObjectKind> Load();
};

}  // namespace game
