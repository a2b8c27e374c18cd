#pragma once

#include <QPoint>
#include <QSize>
#include <QSettings>
#include <QString>
#include <optional>
#include <string_view>

namespace quarlo::ui {

// What a user expects to survive a restart: where each window stood and the
// folder each kind of file was last read from or written to. Kept in a file
// of its own beside the parameter file, never in it.
class Preferences {
  public:
    explicit Preferences(const QString& file);

    std::optional<QPoint> windowPosition(std::string_view window) const;
    void setWindowPosition(std::string_view window, QPoint position);
    // The size the user gave a window.
    std::optional<QSize> windowSize(std::string_view window) const;
    void setWindowSize(std::string_view window, QSize size);

    // The folder of the last file of a kind (named by its dialog filter),
    // or the empty text.
    QString lastFolder(std::string_view filter) const;
    void setLastFolder(std::string_view filter, const QString& folder);

  private:
    mutable QSettings settings_;
};

}  // namespace quarlo::ui
