// Whether the program can reach a window system before Qt tries to: without one, Qt aborts with a message
// that does not tell a student what to do.
#pragma once

#include <string>

// Connects to the X display that Qt will use, when Qt will use X11, and keeps the connection until
// release(): an X server started for this program alone (xvfb-run) resets when its last client leaves,
// and would refuse Qt's own connection for a moment if this check left first.
class DisplayCheck {
public:
    DisplayCheck(int argc, const char* const* argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Empty when a display can be reached (or the chosen Qt platform needs none); otherwise the one line
    // that tells the user what is missing and how to run the program under a virtual X server.
    const std::string& problem() const { return m_problem; }
    // Closes the check's own connection; call it once Qt has connected.
    void release();

private:
    void* m_display = nullptr;
    std::string m_problem;
};
