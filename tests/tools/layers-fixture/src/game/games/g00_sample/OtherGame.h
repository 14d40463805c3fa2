// Fails the check.
#pragma once
#include "../g01_other/Rules.h"
