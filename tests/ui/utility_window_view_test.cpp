// The utility window, opened from the main window's menu.

#include "ui/utility_window_view.hpp"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "forms/utility_window.hpp"
#include "gui_fixture.hpp"

namespace quarlo::test {

class UtilityWindowViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void utilityMenuOpensTheWindow() {
        GuiFixture f;
        // No view exists for the window until its menu action first shows it.
        QVERIFY(!f.view("Utility"));  // built on first use
        child<QAction>(f.view("Main"), "Utility")->trigger();
        QWidget* view = f.view("Utility");
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->windowTitle(), QString("Quarlo Utility"));  // told apart from "Quarlo"
        QCOMPARE(view->size(), QSize(503, 208));
    }

    void conversions_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        // Typing a voltage into Text5 updates Label10, and a value in Text6 updates Label11; the
        // results appear with a leading space.
        QTest::newRow("200000 V") << "Text5"
                                  << "200000"
                                  << "Label10"
                                  << " .02506995";
        QTest::newRow("100000 V") << "Text5"
                                  << "100000"
                                  << "Label10"
                                  << " .03700097";
        QTest::newRow("0.0251 A") << "Text6"
                                  << "0.0251"
                                  << "Label11"
                                  << " 199588.6";
        // A negative voltage leaves Label10 empty rather than showing a result.
        QTest::newRow("no voltage keeps the caption") << "Text5"
                                                      << "-5"
                                                      << "Label10"
                                                      << "";
    }
    void conversions() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        GuiFixture f;
        child<QAction>(f.view("Main"), "Utility")->trigger();
        QWidget* view = f.view("Utility");
        // activate must succeed so that typed keys reach the view's line edits.
        QVERIFY(activate(view));
        type(child<QLineEdit>(view, qPrintable(box)), typed);
        QCOMPARE(child<QLabel>(view, qPrintable(label))->text(), shown);
    }

    // The window opens ready for the four angles, typed with Enter between
    // them.
    void anglesTypedWithEnter() {
        GuiFixture f;
        child<QAction>(f.view("Main"), "Utility")->trigger();
        QWidget* view = f.view("Utility");
        QVERIFY(activate(view));
        // Keys go to whichever widget has focus, and each Enter moves focus on, so the four angles
        // land in successive boxes without naming them.
        for (const char* angle : {"0", "90", "90", "90"}) {
            QTest::keyClicks(QApplication::focusWidget(), angle);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // Only the result label is checked, after all four angles are in.
        QCOMPARE(child<QLabel>(view, "Label6")->text(), QString("Angle(deg.)=  90.00021"));
    }

    void closingKeepsTheValues() {
        GuiFixture f;
        QAction* menu = child<QAction>(f.view("Main"), "Utility");
        menu->trigger();
        QWidget* view = f.view("Utility");
        QVERIFY(activate(view));
        type(child<QLineEdit>(view, "Text5"), "300000");
        // Closing the view hides the model window rather than destroying the view.
        view->close();
        QVERIFY(!f.app().utilityWindow().visible());
        menu->trigger();
        QVERIFY(view->isVisible());
        // Triggering the menu again shows the same view object, not a new one.
        QCOMPARE(f.view("Utility"), view);
        // The label still shows the conversion of the 300000 typed before closing.
        QCOMPARE(child<QLabel>(view, "Label10")->text(), QString(" .01967991"));
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::UtilityWindowViewTest)
#include "utility_window_view_test.moc"
