#pragma once
// Runs --script FILE: one command a line —
//   wait S | tap X Y | press X Y | release X Y | drag X1 Y1 X2 Y2 S | click PATH
//   key NAME | type TEXT | screenshot FILE | expect-text PATH TEXT | quit
// Coordinates are canvas units (1280 x 720). Blank lines and lines starting with # are
// skipped. A malformed line or a failed expect-text prints why and exits 1.
//
// At most kCommandsPerFrame commands run in one frame, so a script without waits cannot
// hold a frame (and --max-seconds) up for ever.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace app {

// One script line, checked. Seconds are finite and at most a day; coordinates finite.
struct ScriptCommand {
    std::string name;            // "" for a blank or comment line
    std::vector<double> numbers; // wait: S; tap/press/release: X Y; drag: X1 Y1 X2 Y2 S
    std::string path;            // click, expect-text
    std::string text;            // key, type, screenshot, expect-text
};

class ScriptRunner : public engine::Component {
public:
    static constexpr int kCommandsPerFrame = 200;
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr std::size_t kMaxScriptBytes = 8 * 1024 * 1024;

    // Reads and checks every line; false with a message on stderr when the file cannot be
    // read, is too big, or holds a malformed line.
    bool Load(const std::string& path);
    // The same for text in hand; source names it in messages.
    bool LoadText(std::string_view text, const std::string& source);
    void SetCommands(std::vector<std::string> lines);
    // How many commands have run so far.
    std::size_t position() const { return next_; }

    // nullopt with a reason for a malformed line.
    static std::optional<ScriptCommand> ParseLine(std::string_view line, std::string& error);

protected:
    void Update() override;

private:
    bool Run(const ScriptCommand& command);  // false: stop this frame (a wait began)
    void Fail(const std::string& why);
    engine::Sequence Capture(std::string path);

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    double waitUntil_ = 0;
    // A drag in progress.
    bool dragging_ = false;
    engine::Vec2 dragFrom_, dragTo_;
    double dragStart_ = 0, dragSeconds_ = 0;
    bool done_ = false;
};

}  // namespace app
