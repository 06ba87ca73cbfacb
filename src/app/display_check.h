// What the program is given for its window system, checked before Qt sees it: without a display, with a
// platform that cannot start or with a scale that makes no sense, Qt would abort with a message that does
// not tell a student what to do, crash, or run with no window at all.
#pragma once

#include <string>
#include <vector>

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

// Qt's scale settings (QT_SCALE_FACTOR, and each factor of QT_SCREEN_SCALE_FACTORS) must each be a number
// from 0.5 to 8: a setting that is not is taken out of the environment, and one warning line is returned
// for it. Outside that range Qt crashes (a negative factor), draws no window (0, nan, 1e308) or takes
// gigabytes for a black one (100).
std::vector<std::string> dropUnsaneScaleSettings();

// Held while QApplication is made: when no platform can start (an unknown "-platform", a Wayland without
// a compositor), Qt ends with a fatal message and an abort. The guard ends the program instead with the
// same one-line message as a missing display and status 1. What Qt says meanwhile is held back, and given
// on to standard error once Qt has started.
class PlatformStartGuard {
public:
    PlatformStartGuard(int argc, const char* const* argv);
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};
