// Passes the check.
#pragma once
#include "engine/core/Thing.h"
#include "../../content/Pictures.h"
