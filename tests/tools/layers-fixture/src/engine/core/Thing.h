// Passes the check.
#pragma once
#include <vector>
