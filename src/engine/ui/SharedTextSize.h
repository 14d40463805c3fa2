#pragma once
// Labels that stand in one row (the buttons under a card, the tabs of a switch) set at one
// size: the largest at which every one of them fits its box, none larger than it was made.
// A long translation then shrinks its neighbours with it instead of standing out smaller.
// Worked out again only when a text, a box or the scale changes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Text;

class SharedTextSize : public Component {
public:
    void Add(Text* text);
    // Sets the members' size now.
    void Apply();

protected:
    void Update() override { Apply(); }

private:
    struct Member {
        Ref<Text> text;
        int madeSize = 0;  // the size the label was made with
    };
    std::vector<Member> members_;
    std::vector<float> appliedFor_;  // the boxes and scales last worked out for
    std::vector<std::string> textsFor_;
};

}  // namespace engine
