/*
 * Keeps window positions, window sizes and last-used folders in an INI file through QSettings,
 * under the groups "windows", "sizes" and "folders". Each reader returns nothing, or the empty
 * text for folders, when a stored value is missing or unusable, so callers fall back to their own
 * defaults.
 */
#include "ui/preferences.hpp"

#include <QByteArray>

namespace quarlo::ui {
namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A settings key from a free text (a filter holds '|', '*' and '/').
QString keyOf(std::string_view s) {
    // The filter's bytes are hex-encoded so that characters such as '/', which QSettings reads as
    // a group separator, cannot split the key; for example '*' becomes "2a".
    return QString::fromLatin1(QByteArray(s.data(), static_cast<qsizetype>(s.size())).toHex());
}

}  // namespace

Preferences::Preferences(const QString& file) : settings_(file, QSettings::IniFormat) {}

std::optional<QPoint> Preferences::windowPosition(std::string_view window) const {
    const QVariant value = settings_.value("windows/" + text(window));
    // A missing key yields a null QVariant, which is refused here.
    if (!value.canConvert<QPoint>() || value.isNull()) return std::nullopt;
    return value.toPoint();
}

void Preferences::setWindowPosition(std::string_view window, QPoint position) {
    settings_.setValue("windows/" + text(window), position);
}

std::optional<QSize> Preferences::windowSize(std::string_view window) const {
    const QVariant value = settings_.value("sizes/" + text(window));
    if (!value.canConvert<QSize>() || value.isNull()) return std::nullopt;
    const QSize size = value.toSize();
    // A stored size with a negative width or height counts as none.
    if (!size.isValid()) return std::nullopt;
    return size;
}

void Preferences::setWindowSize(std::string_view window, QSize size) {
    settings_.setValue("sizes/" + text(window), size);
}

QString Preferences::lastFolder(std::string_view filter) const {
    return settings_.value("folders/" + keyOf(filter)).toString();
}

void Preferences::setLastFolder(std::string_view filter, const QString& folder) {
    settings_.setValue("folders/" + keyOf(filter), folder);
}

}  // namespace quarlo::ui
