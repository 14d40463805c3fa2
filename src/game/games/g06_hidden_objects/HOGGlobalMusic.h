#pragma once
// Music that plays on across scene loads: the first object tagged musicTag is kept alive
// through loads, and one made later while it plays takes itself away again.
#include <string>

#include "engine/core/Component.h"

namespace game {

class HOGGlobalMusic : public engine::Component {
public:
    std::string musicTag = "Music";

    // Active objects carrying the tag, in the current and the persistent scene.
    static int CountTagged(const std::string& tag);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
