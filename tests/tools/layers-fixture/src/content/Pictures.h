// Passes the check.
#pragma once
#include "engine/core/Thing.h"
