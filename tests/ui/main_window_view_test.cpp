// The main window on screen: every control bound, typing and Enter, lists,
// options and menus, as the user works them.

#include "ui/main_window_view.hpp"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "forms/controls.hpp"
#include "forms/image_window.hpp"
#include "forms/main_window.hpp"
#include "gui_fixture.hpp"
#include "ui/image_window_view.hpp"

namespace quarlo::test {
namespace {

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

QList<QObject*> objectsNamed(QWidget* window, const std::string& name) {
    return window->findChildren<QObject*>(qText(name));
}

// Checks that the widgets named after `control` show what the model holds,
// writing the model where that proves the binding.
void checkBound(QWidget* window, Control& control) {
    const QList<QObject*> objects = objectsNamed(window, control.name());
    QVERIFY2(!objects.empty(), control.name().c_str());
    for (QObject* object : objects) {
        const char* name = control.name().c_str();
        if (auto* box = dynamic_cast<TextBox*>(&control)) {
            auto* edit = qobject_cast<QLineEdit*>(object);
            QVERIFY2(edit, name);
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
            list->setItems({"line 1", "line 2"});
            QCOMPARE(widget->count(), 2);
        } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
            auto* widget = qobject_cast<QComboBox*>(object);
            QVERIFY2(widget, name);
            QCOMPARE(widget->count(), static_cast<int>(combo->items().size()));
            QCOMPARE(widget->isEditable(), combo->editable());
        } else if (auto* group = dynamic_cast<OptionGroup*>(&control)) {
            const auto radios = qobject_cast<QWidget*>(object)->findChildren<QRadioButton*>();
            QCOMPARE(radios.size(), static_cast<qsizetype>(group->captions().size()));
            group->choose(1);
            QVERIFY(radios[1]->isChecked());
        } else if (auto* button = dynamic_cast<CommandButton*>(&control)) {
            auto* widget = qobject_cast<QPushButton*>(object);
            QVERIFY2(widget, name);
            QCOMPARE(widget->text(), qText(button->caption()));
        } else if (auto* action = dynamic_cast<MenuAction*>(&control)) {
            auto* widget = qobject_cast<QAction*>(object);
            QVERIFY2(widget, name);
            QCOMPARE(widget->text(), qText(action->caption()));
        } else {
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
        QWidget* view = f.views().mainView();
        QVERIFY(view->isVisible());
        QCOMPARE(view->windowTitle(), QString("Quarlo"));
        const QMainWindow* window = f.views().mainView();
        QCOMPARE(window->centralWidget()->size(), QSize(763, 464));
        QCOMPARE(child<QLabel>(view, "Label60")->text(), QString("Ver 9.21 (03/07/14)"));
        // Lines of blank-aligned columns need a fixed pitch.
        for (const char* name : {"List1", "List4"})
            QVERIFY(QFontInfo(child<QListWidget>(view, name)->font()).fixedPitch());
    }

    void everyControlIsBound() {
        GuiFixture f;
        for (Control* control : f.app().mainWindow().controls())
            checkBound(f.views().mainView(), *control);
        for (Control* control : f.app().imageWindow().controls())
            checkBound(f.views().imageView(), *control);
    }

    void typingTheCellShowsTheReciprocalCell_data() {
        QTest::addColumn<QStringList>("cell");        // a, b, c, alpha, beta, gamma
        QTest::addColumn<QStringList>("reciprocal");  // a*, b*, c*, alpha*, beta*, gamma*, V
        QTest::newRow("cubic") << QStringList{"5", "5", "5", "90", "90", "90"}
                               << QStringList{"0.2", "0.2", "0.2", "90.", "90.", "90.", "125."};
        QTest::newRow("orthorhombic")
            << QStringList{"4", "5", "8", "90", "90", "90"}
            << QStringList{"0.25", "0.2", "0.125", "90.", "90.", "90.", "160."};
        QTest::newRow("hexagonal axes")
            << QStringList{"3", "3", "5", "90", "90", "120"}
            << QStringList{"0.3849", "0.3849", "0.2", "90.", "90.", "60.", "38.97"};
        QTest::newRow("monoclinic")
            << QStringList{"5", "6", "7", "90", "100", "90"}
            << QStringList{"0.2031", "0.1667", "0.1451", "90.", "80.", "90.", "206.81"};
    }
    void typingTheCellShowsTheReciprocalCell() {
        QFETCH(QStringList, cell);
        QFETCH(QStringList, reciprocal);
        GuiFixture f;
        QWidget* view = f.views().mainView();
        QVERIFY(activate(view));
        for (int i = 0; i < 6; ++i)
            type(child<QLineEdit>(view, qPrintable(QString("Text%1").arg(i + 1))), cell[i]);
        QStringList shown;
        for (int i = 8; i <= 14; ++i)
            shown << child<QLineEdit>(view, qPrintable(QString("Text%1").arg(i)))->text();
        QCOMPARE(shown, reciprocal);
    }

    void enterMovesTheFocus_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("next");
        QTest::newRow("Text1 to Text2") << "Text1" << int(Qt::Key_Return) << "Text2";
        QTest::newRow("keypad Enter, Text5 to Text6") << "Text5" << int(Qt::Key_Enter) << "Text6";
        QTest::newRow("Text6 is the last") << "Text6" << int(Qt::Key_Return) << "Text6";
        QTest::newRow("Text19 to Text20") << "Text19" << int(Qt::Key_Return) << "Text20";
        QTest::newRow("Text50 to Text51") << "Text50" << int(Qt::Key_Return) << "Text51";
    }
    void enterMovesTheFocus() {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(QString, next);
        GuiFixture f;
        QWidget* view = f.views().mainView();
        QVERIFY(activate(view));
        auto* edit = child<QLineEdit>(view, qPrintable(box));
        type(edit, "4");
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        QCOMPARE(edit->text(), QString("4"));
    }

    void startsWithTheFocusInTheFirstCellBox() {
        GuiFixture f;
        QVERIFY(activate(f.views().mainView()));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text1"));
    }

    void enterConvertsADValue() {
        GuiFixture f;
        QWidget* view = f.views().mainView();
        QVERIFY(activate(view));
        auto* d = child<QLineEdit>(view, "Text25");
        type(d, "2");
        QCOMPARE(child<QLineEdit>(view, "Text24")->text(), QString());  // typing starts nothing
        QTest::keyClick(d, Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(view, "Text24")->text(), QString("0.5"));
        QCOMPARE(child<QLineEdit>(view, "Text37")->text(), QString("10.2"));
    }

    void clickingASpaceGroupShowsIt() {
        GuiFixture f;
        QWidget* view = f.views().mainView();
        QVERIFY(activate(view));
        auto* groups = child<QListWidget>(view, "List5");
        QCOMPARE(groups->count(), 230);
        const auto click = [groups](int row) {
            groups->scrollToItem(groups->item(row));
            QTest::mouseClick(groups->viewport(), Qt::LeftButton, {},
                              groups->visualItemRect(groups->item(row)).center());
        };
        click(224);
        QCOMPARE(child<QLabel>(view, "Label40")->text(), QString("Fm3m CUBIC"));
        QCOMPARE(child<QLineEdit>(view, "Text7")->text(), QString(" 225"));
        QCOMPARE(child<QComboBox>(view, "Combo1")->currentText(), QString("F"));

        // Typing another group and clicking the same line again takes it again.
        auto* number = child<QLineEdit>(view, "Text7");
        number->clear();
        type(number, "2");
        QCOMPARE(child<QLabel>(view, "Label40")->text(), QString("P-1 TRIC"));
        click(224);
        QCOMPARE(child<QLabel>(view, "Label40")->text(), QString("Fm3m CUBIC"));

        // A cubic group makes the typed a the whole cell.
        type(child<QLineEdit>(view, "Text1"), "4.05");
        QCOMPARE(child<QLineEdit>(view, "Text3")->text(), QString("4.05"));
        QCOMPARE(child<QLineEdit>(view, "Text8")->text(), QString("0.2469"));
    }

    void optionsChooseTheAngle_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<double>("angle");
        QTest::newRow("directions") << "Option1" << 45.0;
        QTest::newRow("reciprocal vectors") << "Option2" << 45.0;
        QTest::newRow("planes") << "Option3" << 135.0;
    }
    void optionsChooseTheAngle() {
        QFETCH(QString, option);
        QFETCH(double, angle);
        GuiFixture f;
        QWidget* view = f.views().mainView();
        QVERIFY(activate(view));
        type(child<QLineEdit>(view, "Text7"), "221");
        type(child<QLineEdit>(view, "Text1"), "4");
        const QStringList triples = {"1", "0", "0", "1", "1", "0"};
        for (int i = 0; i < 6; ++i)
            type(child<QLineEdit>(view, qPrintable(QString("Text%1").arg(46 + i))), triples[i]);
        QCOMPARE(child<QLineEdit>(view, "Text52")->text(), QString());  // no option yet
        QTest::mouseClick(child<QRadioButton>(view, qPrintable(option)), Qt::LeftButton);
        const QString shown = child<QLineEdit>(view, "Text52")->text();
        QVERIFY2(qAbs(shown.toDouble() - angle) < 0.01, qPrintable(shown));
    }

    void menus() {
        GuiFixture f;
        QMenuBar* bar = f.views().mainView()->menuBar();
        QStringList top;
        for (QAction* action : bar->actions()) top << action->text();
        QCOMPARE(top, (QStringList{"File", "Observed Pattern Analysis", "Utility"}));
        QStringList file;
        for (QAction* action : bar->actions().front()->menu()->actions())
            file << (action->isSeparator() ? "-" : action->text());
        QCOMPARE(file, (QStringList{"Cell Parameters Load", "Cell Parameters Save", "-", "End"}));

        bar->actions().front()->menu()->actions().back()->trigger();  // "End"
        QCOMPARE(f.quitCount(), 1);
        f.views().mainView()->close();  // closing the window ends the program too
        QCOMPARE(f.quitCount(), 2);
    }

    void observedPatternAnalysisShowsTheImageWindow() {
        GuiFixture f;
        QWidget* image = f.views().imageView();
        QVERIFY(image);  // built at start-up, hidden
        QVERIFY(!image->isVisible());
        QCOMPARE(image->windowTitle(), QString("Diffraction Image"));
        QCOMPARE(child<QLineEdit>(image, "Text30")->text(), QString(" .01643"));

        child<QAction>(f.views().mainView(), "IMAGEANALYSIS")->trigger();
        QVERIFY(image->isVisible());
        QVERIFY(activate(image));
        // Its camera length mirrors the main window's.
        type(child<QLineEdit>(image, "Text16"), "813");
        QCOMPARE(child<QLineEdit>(f.views().mainView(), "Text16")->text(), QString("813"));
        QCOMPARE(child<QLineEdit>(image, "Text36")->text(), QString("20.41"));

        child<QAction>(image, "Close")->trigger();
        QVERIFY(!image->isVisible());
        child<QAction>(f.views().mainView(), "IMAGEANALYSIS")->trigger();
        QCOMPARE(child<QLineEdit>(image, "Text16")->text(), QString("813"));  // nothing lost
        image->close();                                                       // from the title bar
        QVERIFY(!f.app().imageWindow().visible());
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::MainWindowViewTest)
#include "main_window_view_test.moc"
