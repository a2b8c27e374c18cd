// The Qt dialogs behind the models' prompts and file choices.

#include "ui/qt_dialogs.hpp"

#include <QInputDialog>
#include <QTest>
#include <QTimer>

namespace quarlo::test {
namespace {

// Answers the input dialog that the next call opens.
void answerPrompt(std::function<void(QInputDialog*)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(dialog);
    });
}

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void fileFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("shown");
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
        QCOMPARE(dialogs.inputBox("[ .02] Spot size", "Settings", " .02"), std::string("0.5"));
        QCOMPARE(label, QString("[ .02] Spot size"));
        QCOMPARE(title, QString("Settings"));
        QCOMPARE(field, QString(" .02"));
    }

    void cancelledPromptGivesEmptyText() {
        ui::QtDialogs dialogs;
        answerPrompt([](QInputDialog* dialog) { dialog->reject(); });
        QCOMPARE(dialogs.inputBox("Rotation", "Rotation", "5"), std::string());
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::QtDialogsTest)
#include "qt_dialogs_test.moc"
