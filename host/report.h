// The headless runner's outputs: one trace line per pass, and the state at the end.
#pragma once
#include <string>
#include <vector>

std::string TraceLine(int pass, unsigned tick, const std::vector<int>& keys, const std::vector<std::string>& sounds,
                      const std::vector<std::string>& songs);
std::string StateJson();
