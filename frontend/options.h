// The options: music on or off, and the difficulty.
#pragma once

void OptionsFrame();
