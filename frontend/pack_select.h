// The level-pack chooser: the title's second page.
#pragma once

void PackSelectFrame();
