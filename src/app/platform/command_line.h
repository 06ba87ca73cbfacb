// The program's command-line arguments as the user gave them. main() captures them before QApplication
// takes out its own options (-platform, -style, ...), so that those never shift the first argument.
#pragma once

#include <QStringList>

namespace platform {

// Called by main() with its own argc and argv, before the QApplication is created.
void captureStartupArguments(int argc, const char* const* argv);

// The arguments after the program's path, each as the system split it (quotes already removed), without
// the named options. Before a capture, the arguments that QCoreApplication still holds.
QStringList startupArguments();

// A named option of the command line: an item "name=value" (sound=on), which is never one of the
// arguments, so that it never shifts which argument is the first (as the page's query string has them).
// An item that begins with "-" is an argument, whatever it holds. The value of the first item of that
// name; empty when there is none.
QString startupOption(const QString& name);

// The first argument, empty when there is none.
QString firstStartupArgument();

// Tests put arguments of their own in place for the lifetime of this object.
class ScopedStartupArguments {
public:
    explicit ScopedStartupArguments(QStringList arguments);
    ~ScopedStartupArguments();
    ScopedStartupArguments(const ScopedStartupArguments&) = delete;
    ScopedStartupArguments& operator=(const ScopedStartupArguments&) = delete;

private:
    bool m_hadCapture;
    QStringList m_previous;
};

}  // namespace platform
