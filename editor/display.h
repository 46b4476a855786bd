#pragma once
// Whether the window can be shown at all, asked before the toolkit starts:
// without a display the toolkit aborts the program with its own message.

// False when the window would have no display: no X server answers and no
// other windowing platform is chosen in the environment.
bool DisplayAvailable();
