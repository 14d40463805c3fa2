// Fails the check.
#pragma once
#include<app/Setup.h>
