// The level details and rating form of a full save: a name, nine ratings, "DONE".
#pragma once
#include <cstdint>

void RatingFormFrame();
void RatingField(const char* label);
bool ButtonField(const char* label);
