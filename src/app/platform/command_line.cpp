// The captured command line and its test seam.
#include "platform/command_line.h"

#include <QCoreApplication>
#include <optional>
#include <utility>

namespace platform {
namespace {

std::optional<QStringList>& captured() {
    static std::optional<QStringList> arguments;
    return arguments;
}

// Every item after the program's path, the named options included.
QStringList allItems() {
    if (captured()) return *captured();
    return QCoreApplication::arguments().mid(1);
}

bool isOption(const QString& item) {
    return item.indexOf('=') > 0 && !item.startsWith('-');
}

}  // namespace

void captureStartupArguments(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    captured() = std::move(arguments);
}

QStringList startupArguments() {
    QStringList arguments;
    for (const QString& item : allItems())
        if (!isOption(item)) arguments << item;
    return arguments;
}

QString startupOption(const QString& name) {
    for (const QString& item : allItems())
        if (isOption(item) && item.section('=', 0, 0) == name) return item.section('=', 1);
    return QString();
}

QString firstStartupArgument() {
    const QStringList arguments = startupArguments();
    return arguments.isEmpty() ? QString() : arguments.first();
}

ScopedStartupArguments::ScopedStartupArguments(QStringList arguments)
    : m_hadCapture(captured().has_value()), m_previous(captured().value_or(QStringList())) {
    captured() = std::move(arguments);
}

ScopedStartupArguments::~ScopedStartupArguments() {
    if (m_hadCapture) {
        captured() = std::move(m_previous);
    } else {
        captured().reset();
    }
}

}  // namespace platform
