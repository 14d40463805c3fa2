#pragma once
// Lays its active children out in one row (HorizontalLayoutGroup) or one column
// (VerticalLayoutGroup), spacing apart, the whole line aligned by childAlignment. Children
// keep their own size unless the group controls it: controlled along the line, they share
// the length equally; controlled across it, they fill the group's breadth.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void ApplyLayout(const Rect& localRect) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace engine
