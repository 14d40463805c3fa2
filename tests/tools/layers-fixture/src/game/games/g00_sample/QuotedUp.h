// Fails the check.
#pragma once
#include "game/modes/Mode.h"
