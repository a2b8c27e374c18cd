// The Qt dialogs behind the models' prompts and file choices.

#include "ui/qt_dialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace quarlo::test {
namespace {

// Answers the input dialog that the next call opens.
void answerPrompt(std::function<void(QInputDialog*)> answer) {
    // A zero-delay timer fires only when the event loop runs again, which happens inside the modal
    // dialog that the following call opens, so the dialog is active by then.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        // QVERIFY here returns only from the lambda, and QTest still records the failure.
        QVERIFY(dialog);
        answer(dialog);
    });
}

// An environment variable set (or, to the empty value, removed) for a scope.
class Environment {
  public:
    // The previous state, whether set and its value, is taken before the change so that the
    // destructor can put it back.
    Environment(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        // An empty value unsets the variable, so this class cannot set a variable to the empty
        // string.
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Environment() {
        // Restores the old value only if one was set, and otherwise removes whatever the test
        // left.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void fileFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("shown");
        // The filter is pairs of description and pattern split on '|'; each pair becomes
        // 'description (pattern)' and pairs are joined with ';;', while an empty filter stays
        // empty.
        QTest::newRow("all files") << ""
                                   << "";
        QTest::newRow("bitmaps") << "BMP|*.bmp"
                                 << "BMP (*.bmp)";
        QTest::newRow("two kinds") << "Cell|*.txt|All|*.*"
                                   << "Cell (*.txt);;All (*.*)";
    }
    void fileFilters() {
        QFETCH(QString, filter);
        QFETCH(QString, shown);
        QCOMPARE(ui::fileDialogFilter(filter.toStdString()), shown);
    }

    void promptShowsTextTitleAndAnswer() {
        ui::QtDialogs dialogs;
        QString label, title, field;
        answerPrompt([&](QInputDialog* dialog) {
            label = dialog->labelText();
            title = dialog->windowTitle();
            field = dialog->textValue();
            dialog->setTextValue("0.5");
            dialog->accept();
        });
        // The arguments are the label, the title and the text first placed in the field, and the
        // accepted text comes back unchanged.
        QCOMPARE(dialogs.inputBox("[ .02] Spot size", "Settings", " .02"), std::string("0.5"));
        QCOMPARE(label, QString("[ .02] Spot size"));
        QCOMPARE(title, QString("Settings"));
        QCOMPARE(field, QString(" .02"));
    }

    // On a new home without a documents folder the dialogs start in the
    // home folder with an empty name field, and list the filter's first
    // entry first.
    void fileDialogsOnANewHomeProposeNoName() {
        QTemporaryDir home;
        // HOME points at an empty folder and XDG_CONFIG_HOME is removed, so no documents folder is
        // configured.
        const Environment homeSet("HOME", home.path().toUtf8());
        const Environment noConfig("XDG_CONFIG_HOME", {});
        ui::QtDialogs dialogs;
        for (const bool save : {false, true}) {
            QString name, folder, filter;
            // The same zero-delay timer approach as answerPrompt, here reading the file dialog's
            // name field, folder and filter before rejecting it.
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                name = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
                folder = dialog->directory().absolutePath();
                filter = dialog->selectedNameFilter();
                dialog->reject();
            });
            const char* kinds = "All images|*.bmp *.png|BMP|*.bmp";
            // A rejected file dialog gives an empty string for both the open call and the save
            // call.
            QCOMPARE(save ? dialogs.saveFileName(kinds, "") : dialogs.openFileName(kinds, ""),
                     std::string());
            QCOMPARE(name, QString());
            QCOMPARE(folder, QDir(home.path()).absolutePath());
            QCOMPARE(filter, QString("All images (*.bmp *.png)"));
        }
    }

    // The whole title fits beside the title bar's buttons.
    void promptIsWideEnoughForItsTitle() {
        ui::QtDialogs dialogs;
        bool wide = false;
        answerPrompt([&wide](QInputDialog* dialog) {
            // 160 pixels beyond the title's text width is the room required beside the title bar's
            // buttons.
            wide = dialog->width() >=
                   dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()) + 160;
            dialog->reject();
        });
        dialogs.inputBox("[ .01] Input UVW increment", "UVW Increments", "");
        QVERIFY(wide);
    }

    void cancelledPromptGivesEmptyText() {
        ui::QtDialogs dialogs;
        answerPrompt([](QInputDialog* dialog) { dialog->reject(); });
        // Cancelling returns an empty string, the same as accepting an empty field.
        QCOMPARE(dialogs.inputBox("Rotation", "Rotation", "5"), std::string());
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::QtDialogsTest)
#include "qt_dialogs_test.moc"
