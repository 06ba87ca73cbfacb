// The window system's checks: the platform Qt will use is the "-platform" argument, else
// QT_QPA_PLATFORM, else X11 here; X11's display ("-display", else DISPLAY) is reached beforehand, and any
// other platform is left to Qt, under PlatformStartGuard.
#include "app/display_check.h"

#include <QString>
#include <QtGlobal>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unistd.h>

#include "model/catalogue.h"

// After Qt's headers: Xlib's macros (CursorShape, None, ...) would break them.
#include <X11/Xlib.h>

namespace {

// The value of Qt's option `name` ("-platform"), else of the environment variable `variable`.
std::string chosen(int argc, const char* const* argv, const char* name, const char* variable) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    const char* env = std::getenv(variable);
    return env ? env : "";
}

// A value echoed in a message, with control characters escaped, so the message stays one line.
std::string printable(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", unsigned(static_cast<unsigned char>(c)));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

std::string noDisplay(const std::string& reason) {
    return model::format("display.no_display", {{"reason", reason}});
}

bool saneScale(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0.5 && value <= 8;
}

// QT_SCREEN_SCALE_FACTORS: factors separated by ';' or ',', each bare or after a screen's name and '='.
bool saneScreenScales(std::string_view list) {
    while (!list.empty()) {
        const std::size_t end = list.find_first_of(";,");
        std::string_view item = list.substr(0, end);
        if (const std::size_t equals = item.rfind('='); equals != std::string_view::npos)
            item.remove_prefix(equals + 1);
        if (!item.empty() && !saneScale(item)) return false;
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
    }
    return true;
}

}  // namespace

DisplayCheck::DisplayCheck(int argc, const char* const* argv) {
    const std::string platform = chosen(argc, argv, "-platform", "QT_QPA_PLATFORM");
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) return;
    const std::string option = chosen(argc, argv, "-display", "");
    const char* variable = std::getenv("DISPLAY");
    const std::string display = !option.empty() ? option : variable ? variable : "";
    if (!display.empty()) {
        m_display = XOpenDisplay(display.c_str());
        if (m_display) return;
    } else if (const char* wayland = std::getenv("WAYLAND_DISPLAY");
               platform.empty() && wayland && *wayland) {
        return;
    }
    if (display.empty())
        m_problem = noDisplay(model::text("display.not_set"));
    else
        m_problem = noDisplay(model::format(
            "display.unreachable",
            {{"display", printable(option.empty() ? "DISPLAY=" + display : "-display " + display)}}));
}

DisplayCheck::~DisplayCheck() {
    release();
}

void DisplayCheck::release() {
    if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
    m_display = nullptr;
}

std::vector<std::string> dropUnsaneScaleSettings() {
    std::vector<std::string> warnings;
    const auto check = [&](const char* variable, bool (*sane)(std::string_view)) {
        const char* value = std::getenv(variable);
        if (!value || sane(value)) return;
        if (!*value) {  // set empty: as good as not set, and said nothing
            ::unsetenv(variable);
            return;
        }
        warnings.push_back(
            model::format("display.bad_scale", {{"variable", variable}, {"value", printable(value)}}));
        ::unsetenv(variable);
    };
    check("QT_SCALE_FACTOR", saneScale);
    check("QT_SCREEN_SCALE_FACTORS", saneScreenScales);
    return warnings;
}

namespace {

// What the guard needs from within Qt's message handler, which takes no context of its own.
struct GuardState {
    std::string platform;
    std::vector<std::pair<QtMsgType, std::string>> held;
    QtMessageHandler previous = nullptr;
};
GuardState* guardState = nullptr;

void guardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        guardState->held.emplace_back(type, message.toStdString());
        (void)context;
        return;
    }
    const std::string line = noDisplay(model::format(
        "display.platform_failed", {{"platform", printable(guardState->platform)}}));
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    ::_exit(1);
}

}  // namespace

PlatformStartGuard::PlatformStartGuard(int argc, const char* const* argv) {
    guardState = new GuardState;
    guardState->platform = chosen(argc, argv, "-platform", "QT_QPA_PLATFORM");
    if (guardState->platform.empty()) guardState->platform = "xcb";
    guardState->previous = qInstallMessageHandler(guardHandler);
}

PlatformStartGuard::~PlatformStartGuard() {
    qInstallMessageHandler(guardState->previous);
    for (const auto& [type, text] : guardState->held) {
        switch (type) {
            case QtDebugMsg: qDebug("%s", text.c_str()); break;
            case QtInfoMsg: qInfo("%s", text.c_str()); break;
            case QtWarningMsg: qWarning("%s", text.c_str()); break;
            default: qCritical("%s", text.c_str()); break;
        }
    }
    delete guardState;
    guardState = nullptr;
}
