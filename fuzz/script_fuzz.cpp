// A --script file's text, checked line by line as the game reads it.
#include "FuzzSupport.h"
#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();  // quiet log
    std::string error;
    auto commands = app::ScriptRunner::ParseScript(fuzz::Text(data, size), error);
    if (commands) {
        // What the runner relies on when it runs them.
        for (const auto& c : *commands) {
            const size_t needed = c.name == "wait" ? 1 : c.name == "drag" ? 5
                                  : (c.name == "tap" || c.name == "press" || c.name == "release") ? 2 : 0;
            if (c.numbers.size() != needed) __builtin_trap();
        }
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
