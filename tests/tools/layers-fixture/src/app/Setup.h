// Passes the check.
#pragma once
#include "game/games/g00_sample/Rules.h"
#include "game/modes/Mode.h"
