// Fails the check.
#pragma once
#include "game/games/g00_sample/Rules.h"
