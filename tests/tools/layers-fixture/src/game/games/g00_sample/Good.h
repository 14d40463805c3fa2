// Passes the check.
#pragma once
#include <SDL.h>
#include <vector>
#include "Rules.h"
#include "../g00_sample/Rules.h"
#include <game/core/Base.h>
#include "engine/core/Thing.h"
// #include "game/modes/Mode.h"
