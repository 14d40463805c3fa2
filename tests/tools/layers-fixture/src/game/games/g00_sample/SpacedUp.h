// Fails the check.
#pragma once
  #  include   "./../../modes/Mode.h"  // spaced out
