#include "game/games/g05_mental_arithmetic/MathQuestion.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/GameHelper.h"

namespace game {

MathQuestion MathQuestionMaker::BuildQuestion(int difficulty) {
    // Exclusive upper bounds: sumBound for sums and differences, productBound for factors, quotients, divisors.
    int sumBound = 51, productBound = 11;
    if (difficulty == 1) {
        operations = {0, 1, 0, 1};
        sumBound = 11;
        productBound = 11;
    } else if (difficulty != 2) {
        operations = {2, 3, 2, 3};
        sumBound = 200;
        productBound = 20;
    }
    MathQuestion q;
    // Both operands are drawn for every operation, also where they are replaced below, so
    // that a seed replays the same questions.
    int a = engine::Random::Range(1, sumBound);
    int b = engine::Random::Range(1, sumBound);
    GameHelper::Shuffle(operations);
    q.operation = operations[0];
    int c = 0;
    switch (q.operation) {
        case 0: c = a + b; break;
        case 1:
            if (b > a) std::swap(a, b);
            c = a - b;
            break;
        case 2:
            a = engine::Random::Range(2, productBound);
            b = engine::Random::Range(2, productBound);
            c = a * b;
            break;
        default:
            c = engine::Random::Range(2, productBound);
            b = engine::Random::Range(1, productBound);
            a = b * c;
            break;
    }
    q.a = a;
    q.b = b;
    q.c = c;
    GameHelper::Shuffle(wrongAnswerOffsets);
    for (int i = 0; i < 4; ++i) {
        int r = wrongAnswerOffsets[i];
        q.optionValues[i] = c + r;
        if (i % 2 == 0 && c - r > 0) q.optionValues[i] = c - r;
    }
    q.optionValues[0] = c;
    GameHelper::Shuffle(q.optionValues);
    return q;
}

}  // namespace game
