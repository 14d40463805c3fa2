/*
 * Charges measured time against an allowance for the frame; once that is used up, further work is
 * refused and another frame is requested.
 */
#include "engine/render/ShapingBudget.h"

#include <SDL.h>

#include "engine/core/Redraw.h"

namespace engine {

void ShapingBudget::BeginFrame() {
    spentMs_ = 0;
    budgetMs_ = kMillisecondsPerFrame;
    refused_ = false;
    // The request holds for one frame: it moves here and is cleared.
    complete_ = completeNext_;
    completeNext_ = false;
}

void ShapingBudget::SpendSince(uint64_t started) {
    Spend(double(SDL_GetPerformanceCounter() - started) * 1000.0 / double(SDL_GetPerformanceFrequency()));
}

bool ShapingBudget::Allows() {
    if (complete_ || unlimited_ || spentMs_ < budgetMs_) return true;
    // What waits is drawn in the next frame.
    Redraw::Request();
    refused_ = true;
    return false;
}

}  // namespace engine
