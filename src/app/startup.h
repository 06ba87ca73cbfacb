// The program's start-up: a fixed sequence of modal windows, and the end of the program when the main
// window closes. There is no general event loop; each window runs its own.
#pragma once

// Runs About box, main window creation, work chooser, admission gate and the main window, in this order.
// Returns the program's exit status.
int runStartupSequence();
