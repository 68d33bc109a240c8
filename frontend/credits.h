// The credits, scrolling up the screen in a loop until Back.
#pragma once

void CreditsFrame();
