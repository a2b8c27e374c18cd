#include "ui/qt_dialogs.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

#include "ui/preferences.hpp"

namespace quarlo::ui {
namespace {

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* dialogParent() {
    return QApplication::activeWindow();
}


}  // namespace

QString fileDialogFilter(std::string_view filter) {
    const QStringList parts = qText(filter).split('|');
    if (filter.empty()) return {};
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QString("%1 (%2)").arg(parts[i], parts[i + 1]);
    // A lone text without its pattern is taken as the pattern.
    if (parts.size() % 2 == 1) filters << parts.back();
    return filters.join(";;");
}

std::string QtDialogs::inputBox(std::string_view prompt, std::string_view title,
                                std::string_view answer) {
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(qText(title));
    dialog.setLabelText(qText(prompt));
    dialog.setTextValue(qText(answer));
    // Wide enough for the whole title beside the window's buttons, which a
    // window manager would otherwise cut short ("UVW I...ments").
    // The dialog's layout sizes it around the answer field, so the field is
    // made wide enough.
    const int titleWidth = dialog.fontMetrics().horizontalAdvance(qText(title));
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(std::max(field->minimumSizeHint().width(), titleWidth + 160));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue().toStdString();
}

std::string QtDialogs::openFileName(std::string_view filter, std::string_view proposed) {
    return QFileDialog::getOpenFileName(dialogParent(), {}, startIn(filter, proposed),
                                        fileDialogFilter(filter))
        .toStdString();
}

std::string QtDialogs::saveFileName(std::string_view filter, std::string_view proposed) {
    return QFileDialog::getSaveFileName(dialogParent(), {}, startIn(filter, proposed),
                                        fileDialogFilter(filter))
        .toStdString();
}

// Where a file dialog starts: beside the proposed file, else in the folder of
// the last file of its kind, else in the user's documents folder, else (a new
// home has none) in the home folder. A folder that does not exist would be
// taken for a file name and shown in the name field.
QString QtDialogs::startIn(std::string_view filter, std::string_view proposed) const {
    if (!proposed.empty()) return qText(proposed);
    if (preferences_) {
        const QString folder = preferences_->lastFolder(filter);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void QtDialogs::fileUsed(std::string_view filter, std::string_view path) {
    if (preferences_) preferences_->setLastFolder(filter, QFileInfo(qText(path)).absolutePath());
}

void QtDialogs::message(std::string_view title, std::string_view text) {
    QMessageBox::warning(dialogParent(), qText(title), qText(text));
}

}  // namespace quarlo::ui
