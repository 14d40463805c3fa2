#pragma once
// Keeps its object over the whole window whatever frame it is laid out in: a backdrop or a
// scrim reaches the edges that a screen's safe area leaves out.
#include "engine/core/Component.h"

namespace engine {

class FillsWindow : public Component {
public:
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

}  // namespace engine
