// Fails the check.
#pragma once
#include <game/core/Base.h>
