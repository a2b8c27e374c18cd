// The main window on screen: every control bound, typing and Enter, lists,
// options and menus, as the user works them.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>

#include "forms/controls.hpp"
#include "forms/image_window.hpp"
#include "forms/main_window.hpp"
#include "forms/picture.hpp"
#include "forms/pixel_picture.hpp"
#include "gui_fixture.hpp"

namespace quarlo::test {
namespace {

// Turns a model string into a QString so it can be compared with widget text, since the model side
// of these tests uses std::string.
QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// Finds every descendant whose objectName equals the name, as plain QObjects, so menu actions are
// found as well as widgets. A name shared by several objects returns all of them, and each one is
// checked.
QList<QObject*> objectsNamed(QWidget* window, const std::string& name) {
    return window->findChildren<QObject*>(qText(name));
}

// Checks that the widgets named after `control` show what the model holds,
// writing the model where that proves the binding.
void checkBound(QWidget* window, Control& control) {
    const QList<QObject*> objects = objectsNamed(window, control.name());
    // No object with the control's name means no widget was built for it. QVERIFY2 returns from
    // this helper only, so the caller's loop goes on to the next control while the test is still
    // marked failed.
    QVERIFY2(!objects.empty(), control.name().c_str());
    for (QObject* object : objects) {
        const char* name = control.name().c_str();
        // The branches are tried in order and the first cast that succeeds picks the Qt type this
        // control must map to. Each branch then writes the model and reads the widget back, so a
        // widget that only copied its text once, when it was built, would fail.
        if (auto* box = dynamic_cast<TextBox*>(&control)) {
            auto* edit = qobject_cast<QLineEdit*>(object);
            QVERIFY2(edit, name);
            // Writing "7" through the model and reading the edit shows that the edit follows later
            // model changes, not just its starting text.
            box->setText("7");
            QCOMPARE(edit->text(), qText(box->text()));
        } else if (auto* label = dynamic_cast<Label*>(&control)) {
            auto* widget = qobject_cast<QLabel*>(object);
            QVERIFY2(widget, name);
            label->setCaption("probe");
            QCOMPARE(widget->text(), QString("probe"));
        } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
            auto* widget = qobject_cast<QListWidget*>(object);
            QVERIFY2(widget, name);
            // Two items are written, so the widget must hold exactly two rows afterwards, whatever
            // it held before.
            list->setItems({"line 1", "line 2"});
            QCOMPARE(widget->count(), 2);
        } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
            auto* widget = qobject_cast<QComboBox*>(object);
            QVERIFY2(widget, name);
            // The combo box is only compared, never written: its item count and editability must
            // match the model as built.
            QCOMPARE(widget->count(), static_cast<int>(combo->items().size()));
            QCOMPARE(widget->isEditable(), combo->editable());
        } else if (auto* group = dynamic_cast<OptionGroup*>(&control)) {
            // The group's object is taken as a container, and its radio buttons, in child order,
            // are counted against the captions.
            const auto radios = qobject_cast<QWidget*>(object)->findChildren<QRadioButton*>();
            QCOMPARE(radios.size(), static_cast<qsizetype>(group->captions().size()));
            // Choosing index 1 needs at least two captions; the second radio button must then be
            // the checked one.
            group->choose(1);
            QVERIFY(radios[1]->isChecked());
        } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
            auto* widget = qobject_cast<QCheckBox*>(object);
            QVERIFY2(widget, name);
            QCOMPARE(widget->text(), qText(check->caption()));
            check->setChecked(true);
            QVERIFY(widget->isChecked());
            // The box is set back to unchecked, so the model ends in that state whatever it held
            // before.
            check->setChecked(false);
        } else if (auto* button = dynamic_cast<CommandButton*>(&control)) {
            auto* widget = qobject_cast<QPushButton*>(object);
            QVERIFY2(widget, name);
            QCOMPARE(widget->text(), qText(button->caption()));
        } else if (auto* action = dynamic_cast<MenuAction*>(&control)) {
            auto* widget = qobject_cast<QAction*>(object);
            QVERIFY2(widget, name);
            // Menu entries are QActions rather than widgets, which is why objectsNamed searches
            // for QObject.
            QCOMPARE(widget->text(), qText(action->caption()));
        } else if (dynamic_cast<PixelPicture*>(&control) || dynamic_cast<Picture*>(&control)) {
            // A picture area: a widget of its own that paints the model.
            QVERIFY2(qobject_cast<QWidget*>(object), name);
        } else {
            // A control kind with no branch here fails under its name, so a new kind needs its own
            // branch before this test can pass.
            QFAIL(name);
        }
    }
}

}  // namespace

class MainWindowViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void windowLooksAsDrawn() {
        GuiFixture f;
        QMainWindow* view = f.view("Main");
        QVERIFY(view->isVisible());
        QCOMPARE(view->windowTitle(), QString("Quarlo"));
        // The size is taken from the central widget, so the menu bar and window frame do not
        // change the figure.
        QCOMPARE(view->centralWidget()->size(), QSize(763, 464));
        QCOMPARE(view->centralWidget()->palette().color(QPalette::Window), QColor(Qt::white));
    }

    // The lines of the reflection, candidate and solution lists are aligned
    // with blanks: every character in them must be as wide as every other,
    // whatever fixed-pitch font the machine has.
    void listColumnsLineUp() {
        GuiFixture f;
        MainWindow& main = f.app().mainWindow();
        // Rows are numbered from zero, so row 226 holds group 227. The group is set before the
        // cell is typed.
        main.List5.click(226);  // Fd3m
        main.Text1.setText("5.431");
        main.Command1.click();
        // These three distances and the tolerance in Text20 feed Calcstart, which fills the lists
        // checked below.
        main.Text17.setText("6.51");
        main.Text18.setText("10.62");
        main.Text19.setText("12.46");
        main.Text20.setText("0.1");
        main.Calcstart.click();
        for (const char* name : {"List1", "List2", "List3", "List4"}) {
            auto* list = child<QListWidget>(f.view("Main"), name);
            // An empty list would let the width loop pass without checking anything, so each list
            // must have rows first.
            QVERIFY2(list->count() > 0, name);
            const QFontMetricsF metrics(list->font());
            // The blank is the reference width. Columns lined up with spaces only stay aligned
            // when every glyph advances exactly as far, so the comparison below is exact, not
            // fuzzy.
            const qreal blank = metrics.horizontalAdvance(QChar(' '));
            for (int row = 0; row < list->count(); ++row) {
                for (const QChar c : list->item(row)->text()) {
                    const QString where = QString("%1 row %2 '%3'").arg(name).arg(row).arg(c);
                    QVERIFY2(metrics.horizontalAdvance(c) == blank, qPrintable(where));
                }
            }
        }
    }

    void everyControlIsBound() {
        GuiFixture f;
        // The model controls of both windows must each have a widget. The image window's widgets
        // sit under the view named Diffimage, which exists though it is hidden at start.
        for (Control* control : f.app().mainWindow().controls())
            checkBound(f.view("Main"), *control);
        for (Control* control : f.app().imageWindow().controls())
            checkBound(f.view("Diffimage"), *control);
    }

    // The two check boxes beside the solution list take a strip of their own.
    void solutionCheckBoxesOverlapNothing() {
        GuiFixture f;
        QWidget* area = f.view("Main")->centralWidget();
        for (const char* name : {"GroupEquivalent", "CcUnknown"}) {
            auto* box = child<QCheckBox>(f.view("Main"), name);
            // Geometry is relative to the parent, so this compares the box with the central area's
            // own rect: the box must lie wholly inside it.
            QVERIFY(area->rect().contains(box->geometry()));
            // Only direct, visible children are compared, so hidden widgets and the inner parts of
            // other widgets are not counted. Each box of the pair is also checked against the
            // other.
            for (QWidget* other : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == box || !other->isVisible()) continue;
                QVERIFY2(!other->geometry().intersects(box->geometry()),
                         qPrintable(QString("%1 and %2").arg(name, other->objectName())));
            }
        }
    }

    void typingTheCellShowsTheReciprocalCell_data() {
        QTest::addColumn<QStringList>("cell");        // a, b, c, alpha, beta, gamma
        QTest::addColumn<QStringList>("reciprocal");  // a*, b*, c*, alpha*, beta*, gamma*, V
        // With a = b = c = 5 and right angles: a* = 1/5 = 0.2, the angles stay 90, and V = 5 × 5 ×
        // 5 = 125.
        QTest::newRow("cubic") << QStringList{"5", "5", "5", "90", "90", "90"}
                               << QStringList{"0.2", "0.2", "0.2", "90.", "90.", "90.", "125."};
        // The reciprocal axes are 1/4, 1/5 and 1/8, and V = 4 × 5 × 8 = 160.
        QTest::newRow("orthorhombic")
            << QStringList{"4", "5", "8", "90", "90", "90"}
            << QStringList{"0.25", "0.2", "0.125", "90.", "90.", "90.", "160."};
        // With gamma at 120: V = 3 × 3 × 5 × sin 120 = 38.97, a* = 1/(3 × sin 120) = 0.3849, and
        // gamma* = 180 − 120 = 60.
        QTest::newRow("hexagonal axes")
            << QStringList{"3", "3", "5", "90", "90", "120"}
            << QStringList{"0.3849", "0.3849", "0.2", "90.", "90.", "60.", "38.97"};
        // Here sin 100 = 0.9848, so V = 5 × 6 × 7 × 0.9848 = 206.81, a* = 1/(5 × 0.9848) = 0.2031,
        // c* = 1/(7 × 0.9848) = 0.1451, and beta* = 80.
        QTest::newRow("monoclinic")
            << QStringList{"5", "6", "7", "90", "100", "90"}
            << QStringList{"0.2031", "0.1667", "0.1451", "90.", "80.", "90.", "206.81"};
    }
    void typingTheCellShowsTheReciprocalCell() {
        QFETCH(QStringList, cell);
        QFETCH(QStringList, reciprocal);
        GuiFixture f;
        QWidget* view = f.view("Main");
        // The window must be active before typing, so that the key events reach its boxes.
        QVERIFY(activate(view));
        // Text1 to Text6 take the cell in column order. Text7, the space-group box, is left as it
        // is.
        for (int i = 0; i < 6; ++i)
            type(child<QLineEdit>(view, qPrintable(QString("Text%1").arg(i + 1))), cell[i]);
        QStringList shown;
        // Text8 to Text14 hold the seven reciprocal values in the same order as the reciprocal
        // column; whole degrees show with a trailing point.
        for (int i = 8; i <= 14; ++i)
            shown << child<QLineEdit>(view, qPrintable(QString("Text%1").arg(i)))->text();
        QCOMPARE(shown, reciprocal);
    }

    // Enter in one box of a block moves on to the next, so that a block is
    // typed from the keyboard alone; what the block computes shows that each
    // value landed in its box.
    void enterWalksThroughABlock_data() {
        QTest::addColumn<QString>("group");  // the space group, with a = 5.431 when cubic
        QTest::addColumn<QString>("first");  // where the user starts typing
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("button");  // clicked after typing, if any
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("shown");
        // The results skip alpha* and gamma*, which both stay 90, and read a*, b*, c*, beta* and
        // V.
        QTest::newRow("monoclinic cell")
            << "1"
            << "Text1" << QStringList{"5", "6", "7", "90", "100", "90"} << ""
            << QStringList{"Text8", "Text9", "Text10", "Text12", "Text14"}
            << QStringList{"0.2031", "0.1667", "0.1451", "80.", "206.81"};
        // For 220: d = a/sqrt(2² + 2² + 0²) = 5.431/sqrt(8) = 1.92.
        QTest::newRow("d-value of 220") << "227"
                                        << "Text21" << QStringList{"2", "2", "0"} << ""
                                        << QStringList{"Text25"} << QStringList{"1.92"};
        // For cubic axes, cos = (1 + 1 − 1)/(sqrt 3 × sqrt 3) = 1/3, which gives about 70.53
        // degrees. Option1 then selects the angle between directions.
        QTest::newRow("angle between the directions 111 and 11-1")
            << "227"
            << "Text46" << QStringList{"1", "1", "1", "1", "1", "-1"} << "Option1"
            << QStringList{"Text52"} << QStringList{"70.52901"};
        // Four values fill the distance boxes and the tolerance. Calcstart shows the results in
        // two labels, which are read with their leading blank.
        QTest::newRow("indexing distances")
            << "227"
            << "Text17" << QStringList{"6.51", "10.62", "12.46", "0.1"} << "Calcstart"
            << QStringList{"Label26", "Label28"} << QStringList{" 8", " 12"};
    }
    void enterWalksThroughABlock() {
        QFETCH(QString, group);
        QFETCH(QString, first);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QFETCH(QStringList, results);
        QFETCH(QStringList, shown);
        GuiFixture f;
        QWidget* view = f.view("Main");
        MainWindow& main = f.app().mainWindow();
        // The group and a are written through the model before activation, so only the block under
        // test is typed from the keyboard.
        main.Text7.setText(group.toStdString());
        if (group == "227") main.Text1.setText("5.431");
        QVERIFY(activate(view));
        // Every later key goes to whichever widget has focus. If Enter did not move focus on, all
        // the values would pile into one box and the results would differ.
        child<QLineEdit>(view, qPrintable(first))->setFocus();
        for (const QString& value : typed) {
            QTest::keyClicks(QApplication::focusWidget(), value);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // Some blocks compute on Enter alone; others also need a button clicked after the last
        // value.
        if (!button.isEmpty())
            QTest::mouseClick(child<QAbstractButton>(view, qPrintable(button)), Qt::LeftButton);
        QStringList texts;
        for (const QString& name : results)
            texts << child<QWidget>(view, qPrintable(name))->property("text").toString();
        QCOMPARE(texts, shown);
    }

    // A box reached with Enter has its text selected, so that typing
    // replaces the value shown there ("90" stays "90", not "9090").
    void typingAfterEnterReplacesTheValue() {
        GuiFixture f;
        QWidget* view = f.view("Main");
        MainWindow& main = f.app().mainWindow();
        const std::array<TextBox*, 6> cell = {&main.Text1, &main.Text2, &main.Text3,
                                              &main.Text4, &main.Text5, &main.Text6};
        // Group 1 keeps a from being copied into b and c, as it would be for a cubic group.
        main.Text7.setText("1");
        // Each box starts out holding text. Without the selection that Enter should make, typing
        // would append, so "90" would become "9090".
        for (size_t i = 0; i < cell.size(); ++i) cell[i]->setText(i < 3 ? "4" : "90");
        QVERIFY(activate(view));
        auto* first = child<QLineEdit>(view, "Text1");
        first->setFocus();
        first->selectAll();  // the user's own selection; Enter makes the others
        const QStringList typed = {"5", "6", "7", "90", "100", "90"};
        for (const QString& value : typed) {
            QTest::keyClicks(QApplication::focusWidget(), value);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QStringList shown;
        // The model's texts are read, not the widgets', so the check also shows that the typed
        // values reached the model.
        for (TextBox* box : cell) shown << qText(box->text());
        QCOMPARE(shown, typed);
    }

    void startsWithTheFocusInTheFirstCellBox() {
        GuiFixture f;
        QVERIFY(activate(f.view("Main")));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text1"));
    }

    void enterConvertsADValue() {
        GuiFixture f;
        QWidget* view = f.view("Main");
        QVERIFY(activate(view));
        auto* d = child<QLineEdit>(view, "Text25");
        type(d, "2");
        // type only enters text. The empty box before Return shows that nothing computes while
        // typing.
        QCOMPARE(child<QLineEdit>(view, "Text24")->text(), QString());  // typing starts nothing
        QTest::keyClick(d, Qt::Key_Return);
        // On Return, d = 2 gives 1/2 = 0.5 in Text24.
        QCOMPARE(child<QLineEdit>(view, "Text24")->text(), QString("0.5"));
        QCOMPARE(child<QLineEdit>(view, "Text37")->text(), QString("10.2"));
    }

    void clickingASpaceGroupShowsIt() {
        GuiFixture f;
        QWidget* view = f.view("Main");
        QVERIFY(activate(view));
        auto* groups = child<QListWidget>(view, "List5");
        // There is one row per space group, 230 in all, and a row's index is the group number
        // minus one.
        QCOMPARE(groups->count(), 230);
        const auto click = [groups](int row) {
            // Scrolling first brings the row into the viewport, so the centre of its rect lies on
            // pixels the click can hit.
            groups->scrollToItem(groups->item(row));
            QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                              groups->visualItemRect(groups->item(row)).center());
        };
        // Row 224 is group 225: the label, the number box (with a leading blank) and the centring
        // combo all follow it.
        click(224);
        QCOMPARE(child<QLabel>(view, "Label40")->text(), QString("Fm3m CUBIC"));
        QCOMPARE(child<QLineEdit>(view, "Text7")->text(), QString(" 225"));
        QCOMPARE(child<QComboBox>(view, "Combo1")->currentText(), QString("F"));

        // Typing another group and clicking the same line again takes it again.
        auto* number = child<QLineEdit>(view, "Text7");
        // The box is cleared first; otherwise "2" would be appended to " 225".
        number->clear();
        type(number, "2");
        QCOMPARE(child<QLabel>(view, "Label40")->text(), QString("P-1 TRIC"));
        // Clicking the same row again does not change the list's current item, yet the group must
        // still be taken once more.
        click(224);
        QCOMPARE(child<QLabel>(view, "Label40")->text(), QString("Fm3m CUBIC"));

        // A cubic group makes the typed a the whole cell.
        type(child<QLineEdit>(view, "Text1"), "4.05");
        QCOMPARE(child<QLineEdit>(view, "Text3")->text(), QString("4.05"));
        // The cubic group copies a into c, and a* = 1/4.05 = 0.2469.
        QCOMPARE(child<QLineEdit>(view, "Text8")->text(), QString("0.2469"));
    }

    void optionsChooseTheAngle_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<double>("angle");
        // In a cubic cell with a = 4, the directions 100 and 110 are 45 degrees apart. Cubic
        // reciprocal vectors point the same way, so that option also gives 45.
        QTest::newRow("directions") << "Option1" << 45.0;
        QTest::newRow("reciprocal vectors") << "Option2" << 45.0;
        QTest::newRow("planes") << "Option3" << 135.0;
    }
    void optionsChooseTheAngle() {
        QFETCH(QString, option);
        QFETCH(double, angle);
        GuiFixture f;
        QWidget* view = f.view("Main");
        QVERIFY(activate(view));
        // Group 221 is cubic, so a = 4 sets the whole cell.
        type(child<QLineEdit>(view, "Text7"), "221");
        type(child<QLineEdit>(view, "Text1"), "4");
        const QStringList triples = {"1", "0", "0", "1", "1", "0"};
        for (int i = 0; i < 6; ++i)
            type(child<QLineEdit>(view, qPrintable(QString("Text%1").arg(46 + i))), triples[i]);
        // No option is chosen at start, so the six indices alone compute nothing.
        QCOMPARE(child<QLineEdit>(view, "Text52")->text(), QString());  // no option yet
        QTest::mouseClick(child<QRadioButton>(view, qPrintable(option)), Qt::LeftButton);
        const QString shown = child<QLineEdit>(view, "Text52")->text();
        // The shown text is parsed and compared within 0.01 degrees rather than digit by digit.
        QVERIFY2(qAbs(shown.toDouble() - angle) < 0.01, qPrintable(shown));
    }

    void menus() {
        GuiFixture f;
        QMenuBar* bar = f.view("Main")->menuBar();
        QStringList top;
        for (QAction* action : bar->actions()) top << action->text();
        QCOMPARE(top, (QStringList{"File", "Observed Pattern Analysis", "Utility"}));
        QStringList file;
        for (QAction* action : bar->actions().front()->menu()->actions())
            file << (action->isSeparator() ? "-" : action->text());
        QCOMPARE(file, (QStringList{"Cell Parameters Load", "Cell Parameters Save", "Import CIF...",
                                "-", "End"}));

        // End is the last File entry. quitCount counts the requests to end the program.
        bar->actions().front()->menu()->actions().back()->trigger();  // "End"
        QCOMPARE(f.quitCount(), 1);
        f.view("Main")->close();  // closing the window ends the program too
        QCOMPARE(f.quitCount(), 2);
    }

    void observedPatternAnalysisShowsTheImageWindow() {
        GuiFixture f;
        QWidget* image = f.view("Diffimage");
        QVERIFY(image);  // built at start-up, hidden
        QVERIFY(!image->isVisible());
        QCOMPARE(image->windowTitle(), QString("Diffraction Image"));
        // This is Text30's starting text, leading blank included.
        QCOMPARE(child<QLineEdit>(image, "Text30")->text(), QString(" .01643"));

        child<QAction>(f.view("Main"), "IMAGEANALYSIS")->trigger();
        QVERIFY(image->isVisible());
        QVERIFY(activate(image));
        // Its camera length mirrors the main window's.
        type(child<QLineEdit>(image, "Text16"), "813");
        // Typing in the image window's Text16 also writes the main window's Text16.
        QCOMPARE(child<QLineEdit>(f.view("Main"), "Text16")->text(), QString("813"));
        QCOMPARE(child<QLineEdit>(image, "Text36")->text(), QString("20.41"));

        child<QAction>(image, "Close")->trigger();
        QVERIFY(!image->isVisible());
        child<QAction>(f.view("Main"), "IMAGEANALYSIS")->trigger();
        // Hiding keeps the window and its text, so reopening shows the same value.
        QCOMPARE(child<QLineEdit>(image, "Text16")->text(), QString("813"));  // nothing lost
        image->close();                                                       // from the title bar
        // A title-bar close also clears the model's visible flag, not just the widget's.
        QVERIFY(!f.app().imageWindow().visible());
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::MainWindowViewTest)
#include "main_window_view_test.moc"
