#pragma once
// A kind of picture object: the picture it shows and the names a text would use for it
// (localisation keys). The controller places copies of a kind as "<name>(Clone)".
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

struct ObjectKind {
    std::string name;                 // "apple": the object's name and its picture's
    std::shared_ptr<engine::Sprite> picture;
    std::string nameKey, articleKey, pluralKey;  // localisation keys
    float iconRotation = 0;
    bool hasAnimationPlayer = true;   // a kind without one plays nothing and goes at once
};

}  // namespace game
