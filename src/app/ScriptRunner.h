#pragma once
// Runs --script FILE: one command a line —
//   wait S | tap X Y | press X Y | release X Y | drag X1 Y1 X2 Y2 S | click PATH
//   key NAME | type TEXT | screenshot FILE | expect-text PATH TEXT | quit
// Coordinates are canvas units (1280 x 720). Blank lines and lines starting with # are
// skipped. A failed expect-text prints why and exits 1.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace app {

class ScriptRunner : public engine::Component {
public:
    bool Load(const std::string& path);
    void SetCommands(std::vector<std::string> lines) { lines_ = std::move(lines); }

protected:
    void Update() override;

private:
    bool RunLine(const std::string& line);  // false: stop this frame (a wait began)
    void Fail(const std::string& why);
    engine::Sequence Capture(std::string path);

    std::vector<std::string> lines_;
    size_t next_ = 0;
    double waitUntil_ = 0;
    // A drag in progress.
    bool dragging_ = false;
    engine::Vec2 dragFrom_, dragTo_;
    double dragStart_ = 0, dragSeconds_ = 0;
    bool done_ = false;
};

}  // namespace app
