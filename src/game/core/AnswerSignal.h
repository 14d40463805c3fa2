#pragma once
// Tells whoever listens (a mode's mascot) that a mini-game took an answer, right or wrong.
// The mini-game base raises it on its answer path. A listener only looks: it must not
// change the game, its clock or the random draws, so that a seed plays the same run
// whether anyone listens or not.
#include <functional>
#include <utility>
#include <vector>

namespace game {

class AnswerSignal {
public:
    using Listener = std::function<void(bool right)>;
    // Returns the listener's ticket for Forget.
    static int Listen(Listener listener);
    static void Forget(int ticket);
    static void Raise(bool right);
    static size_t ListenerCount() { return listeners_.size(); }

private:
    static inline std::vector<std::pair<int, Listener>> listeners_;
    static inline int nextTicket_ = 1;
};

}  // namespace game
