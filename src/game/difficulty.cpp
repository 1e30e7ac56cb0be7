#include "game/difficulty.h"

std::string Difficulty;
