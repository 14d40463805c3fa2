// Passes the check.
#pragma once
#include "../../core/Base.h"
