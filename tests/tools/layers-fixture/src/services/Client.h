// Fails the check.
#pragma once
#include <content/Pictures.h>
