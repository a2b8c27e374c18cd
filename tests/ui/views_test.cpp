// The window kinds: each window model gets its view when it is created, the
// view of its own kind, and a model without a kind gets none.

#include "ui/views.hpp"

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "forms/controls.hpp"
#include "forms/form_window.hpp"
#include "forms/image_window.hpp"
#include "forms/utility_window.hpp"
#include "gui_fixture.hpp"
#include "ui/form_view.hpp"

namespace quarlo::test {

class ViewsTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void everyWindowGetsItsView_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("area");  // the client area in pixels
        QTest::newRow("main") << "Main"
                              << "Quarlo" << QSize(763, 464);
        QTest::newRow("observed image") << "Diffimage"
                                        << "Diffraction Image" << QSize(821, 682);
        QTest::newRow("utility") << "Utility"
                                 << "Quarlo Utility" << QSize(503, 208);
    }
    void everyWindowGetsItsView() {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QSize, area);
        GuiFixture f;
        f.app().utilityWindow();  // the others exist from the start
        QMainWindow* view = f.view(qPrintable(name));
        QVERIFY(view);
        QCOMPARE(view->objectName(), name);
        QCOMPARE(view->windowTitle(), title);
        QCOMPARE(view->centralWidget()->size(), area);
    }

    void windowsWithoutAViewAreLeftOut() {
        GuiFixture f;
        struct NewForm : FormWindow {
            NewForm() : FormWindow("Newform", "New") {}
            TextBox box{*this, "Text1"};
        } form;
        QTest::ignoreMessage(QtWarningMsg, "quarlo: no view for the window Newform");
        f.app().windowCreated.emit(form);
        QVERIFY(!f.view("Newform"));
        form.show();
        form.box.setText("1");
        QVERIFY(f.view("Main"));
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::ViewsTest)
#include "views_test.moc"
