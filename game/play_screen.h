// The play screen: one frame of a level in play.
#pragma once

void PlayFrame();
