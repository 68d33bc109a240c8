// The pause menu over a level in play.
#pragma once

void PauseMenuFrame();
