// Every screen's frame opens by copying the blank frame into the back buffer
// and closes by presenting the back buffer on the display.
#pragma once

void ClearFrame();
void PresentFrame();
