/*
 * Keeps a table of named answer functions and passes each question to the one its first word
 * names.
 */
#include "engine/platform/Automation.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so even a Register call during static initialisation finds it ready.
std::map<std::string, Automation::Answer>& Answers() {
    static std::map<std::string, Automation::Answer> answers;
    return answers;
}
}  // namespace

// Registering a name again replaces its earlier answer.
void Automation::Register(const std::string& name, Answer answer) { Answers()[name] = std::move(answer); }

std::string Automation::Ask(const std::string& question) {
    const auto space = question.find(' ');
    // "at a b" looks up "at" and passes "a b"; without a space, npos makes substr take the whole
    // question.
    const auto it = Answers().find(question.substr(0, space));
    if (it == Answers().end()) return "";
    return it->second(space == std::string::npos ? "" : question.substr(space + 1));
}

}  // namespace engine
