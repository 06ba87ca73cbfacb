// Whether the program can reach a window system before Qt tries to: without one, Qt aborts with a message
// that does not tell a student what to do.
#pragma once

#include <string>

// Empty when a display can be reached (or the chosen Qt platform needs none); otherwise the one line that
// tells the user what is missing and how to run the program under a virtual X server.
std::string missingDisplayMessage(int argc, const char* const* argv);
