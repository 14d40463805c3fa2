// Fails the check.
#pragma once
#include "../../../tests/Helper.h"
