// The scaffold every window's view is made with: the client area from twips,
// its background and font, positions in twips, the menu bar, and the window
// following its model.

#include "ui/form_view.hpp"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include "forms/controls.hpp"
#include "forms/form_window.hpp"
#include "forms/picture.hpp"
#include "gui_fixture.hpp"
#include "ui/form_builder.hpp"
#include "ui/picture_view.hpp"

namespace quarlo::test {
namespace {

struct TestForm : FormWindow {
    TestForm() : FormWindow("Test", "Test form") {}
    TextBox box{*this, "Box"};
    CheckBox check{*this, "Check", "circle"};
    Picture picture{*this, "Picture", 900, 8};
    MenuAction action{*this, "Action", "Close"};
};

// A grey area of 1500 x 750 twips, 100 x 50 pixels, with a 12-pixel font.
const ui::FormLook kLook{{1500, 750}, 12, QColor(224, 224, 224)};

void nothing() {}

}  // namespace

class FormViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void clientAreaAsTheLookSays() {
        TestForm form;
        ui::FormView view(form, kLook, nothing, [](ui::FormBuilder& builder) {
            QCOMPARE(builder.areaSize(), QSize(1500, 750));
        });
        QWidget* area = view.centralWidget();
        QCOMPARE(area->size(), QSize(100, 50));
        QVERIFY(!view.menuWidget());  // no menu, so no menu bar
        QCOMPARE(view.sizeHint(), QSize(100, 50));
        QVERIFY(area->autoFillBackground());
        QCOMPARE(area->palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(area->font().pixelSize(), 12);
        QCOMPARE(view.windowTitle(), QString("Test form"));
        QVERIFY(!view.isVisible());  // as hidden as its model
    }

    // Positions are turned into pixels once, after the block's origin is
    // added, so that rounding never adds up along a block.
    void positionsInTwips() {
        TestForm form;
        QLineEdit* box = nullptr;
        QLabel* caption = nullptr;
        QFrame* line = nullptr;
        ui::FormView view(form, kLook, nothing, [&](ui::FormBuilder& builder) {
            builder.setOrigin({10, 25});
            caption = builder.captionBefore("x=", {50, 20, 300, 270});
            box = builder.box(form.box, {50, 20, 300, 270});
            builder.setOrigin({0, 0});
            line = builder.line({0, 300}, {1485, 300});  // across the whole area
        });
        QCOMPARE(box->geometry(), QRect(4, 3, 20, 18));
        QCOMPARE(caption->geometry().top(), 3);
        QCOMPARE(caption->geometry().height(), 18);
        QVERIFY(caption->geometry().right() < box->geometry().left());
        QCOMPARE(line->geometry(), QRect(0, 20, 100, 1));
    }

    void checkBoxAndPicture() {
        TestForm form;
        QCheckBox* check = nullptr;
        ui::PictureView* picture = nullptr;
        ui::FormView view(form, kLook, nothing, [&](ui::FormBuilder& builder) {
            builder.setOrigin({150, 0});
            check = builder.check(form.check, {0, 0, 600, 255});
            picture = builder.picture(form.picture, {0, 300});
        });
        QCOMPARE(check->geometry(), QRect(10, 0, 40, 17));
        QCOMPARE(check->text(), QString("circle"));
        form.check.setChecked(true);
        QVERIFY(check->isChecked());
        QCOMPARE(picture->geometry(), QRect(10, 20, 60, 60));  // the picture's own size
    }

    void menuBarOnlyWithMenus() {
        TestForm form;
        ui::FormView view(form, kLook, nothing,
                          [&form](ui::FormBuilder& builder) { builder.menuItem(form.action); });
        QCOMPARE(view.menuBar()->actions().size(), 1);
        QCOMPARE(view.menuBar()->actions().front()->text(), QString("Close"));
        QCOMPARE(view.centralWidget()->size(), QSize(100, 50));
        QVERIFY(view.sizeHint().height() > 50);  // the menu bar stands over the area
    }

    // A model shown, with the focus on a box, before its window is made.
    void windowTakesUpItsModel() {
        TestForm form;
        form.box.setText("12");
        form.box.setFocus();
        form.show();
        int closes = 0;
        QLineEdit* box = nullptr;
        ui::FormView view(
            form, kLook, [&closes] { ++closes; },
            [&](ui::FormBuilder& builder) {
                box = builder.box(form.box, {0, 0, 300, 270});
            });
        QVERIFY(view.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), QString("12"));
        view.close();
        QCOMPARE(closes, 1);
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::FormViewTest)
#include "form_view_test.moc"
