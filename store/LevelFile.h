// Level files: a six-line header, then one line of cell characters per row.
#pragma once

void LoadLevel();
void SaveLevel();
