#include "game/games/g05_math/MathQuestion.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/GameHelper.h"

namespace game {

MathQuestion MathQuestionMaker::CrearOperacion(int dificultad) {
    // Exclusive upper bounds: N for sums and differences, M for factors, quotients, divisors.
    int N = 51, M = 11;
    if (dificultad == 1) {
        arrayOperacions = {0, 1, 0, 1};
        N = 11;
        M = 11;
    } else if (dificultad != 2) {
        arrayOperacions = {2, 3, 2, 3};
        N = 200;
        M = 20;
    }
    MathQuestion q;
    // Both operands are drawn for every operation, also where they are replaced below, so
    // that a seed replays the same questions.
    int a = engine::Random::Range(1, N);
    int b = engine::Random::Range(1, N);
    GameHelper::RandomizeArray(arrayOperacions);
    q.tipoOperacio = arrayOperacions[0];
    int c = 0;
    switch (q.tipoOperacio) {
        case 0: c = a + b; break;
        case 1:
            if (b > a) std::swap(a, b);
            c = a - b;
            break;
        case 2:
            a = engine::Random::Range(2, M);
            b = engine::Random::Range(2, M);
            c = a * b;
            break;
        default:
            c = engine::Random::Range(2, M);
            b = engine::Random::Range(1, M);
            a = b * c;
            break;
    }
    q.a = a;
    q.b = b;
    q.c = c;
    GameHelper::RandomizeArray(arrayNumAleatoris);
    for (int i = 0; i < 4; ++i) {
        int r = arrayNumAleatoris[i];
        q.arrayNumBtns[i] = c + r;
        if (i % 2 == 0 && c - r > 0) q.arrayNumBtns[i] = c - r;
    }
    q.arrayNumBtns[0] = c;
    GameHelper::RandomizeArray(q.arrayNumBtns);
    return q;
}

}  // namespace game
