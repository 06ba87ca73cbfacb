// The X11 display check: the platform Qt will use is the "-platform" argument, else QT_QPA_PLATFORM, else
// X11 here; only X11 is checked, any other platform is left to Qt.
#include "display_check.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace {

std::string chosenPlatform(int argc, const char* const* argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return argv[i + 1];
    const char* env = std::getenv("QT_QPA_PLATFORM");
    return env ? env : "";
}

bool x11Reachable(const char* name) {
    Display* display = XOpenDisplay(name);
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace

std::string missingDisplayMessage(int argc, const char* const* argv) {
    const std::string platform = chosenPlatform(argc, argv);
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) return {};
    const char* display = std::getenv("DISPLAY");
    if (display && *display && x11Reachable(display)) return {};
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (platform.empty() && wayland && *wayland) return {};
    const std::string which = display && *display
                                  ? std::string("the X server at DISPLAY=") + display + " cannot be reached"
                                  : std::string("DISPLAY is not set");
    return "xray-spectra: no display found (" + which +
           "); to run it without a screen, start it in a virtual X server: xvfb-run xray-spectra";
}
