#include "game/core/AnswerSignal.h"

#include <algorithm>

namespace game {

int AnswerSignal::Listen(Listener listener) {
    const int ticket = nextTicket_++;
    listeners_.emplace_back(ticket, std::move(listener));
    return ticket;
}

void AnswerSignal::Forget(int ticket) {
    std::erase_if(listeners_, [ticket](const auto& entry) { return entry.first == ticket; });
}

void AnswerSignal::Raise(bool right) {
    // By ticket, looked up at each call: a listener may forget itself or another while
    // it is told, and one forgotten is not called.
    std::vector<int> tickets;
    for (const auto& entry : listeners_) tickets.push_back(entry.first);
    for (int ticket : tickets) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [ticket](const auto& entry) { return entry.first == ticket; });
        if (it == listeners_.end() || !it->second) continue;
        Listener listener = it->second;  // a copy: the list may change under the call
        listener(right);
    }
}

}  // namespace game
