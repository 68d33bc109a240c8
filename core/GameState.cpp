/*
 * Defines the global Game object, which lasts the whole run.
 */
#include "GameState.h"

GameState Game;
