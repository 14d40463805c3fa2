#pragma once
// Questions that automation outside the program may ask the running game, answered by
// what the game registers: where an object is, what it shows, which move solves the board.
// The browser's tests ask them through the page (Module.ccall("cf_ask", ...)) and then
// touch the page as a player would; on the desktop, scripts (--script) do that from inside.
// Main thread only.
#include <functional>
#include <string>

namespace engine {

class Automation {
public:
    // answer(argument) for a question "name argument"; "" when it has no answer now.
    using Answer = std::function<std::string(const std::string& argument)>;
    static void Register(const std::string& name, Answer answer);
    // The answer to "name argument"; "" for a question nobody answers.
    static std::string Ask(const std::string& question);
};

}  // namespace engine
