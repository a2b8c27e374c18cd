// The binding between model controls and Qt widgets, on a small form of its
// own so that every kind of control is covered.

#include "ui/binding.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "forms/controls.hpp"
#include "forms/form_window.hpp"
#include "gui_fixture.hpp"

namespace quarlo::test {
namespace {

// Holds one control of each kind. plainBox differs from box only in that BoundForm connects no
// enterPressed handler to it, which gives enterKey its contrast.
struct TestForm : FormWindow {
    TestForm() : FormWindow("Test", "Test form") {}
    TextBox box{*this, "Box"};
    TextBox plainBox{*this, "PlainBox"};
    Label label{*this, "Label", "caption"};
    ListBox list{*this, "List"};
    // The last argument is false here and true on the next line, and comboBoxes checks that this
    // makes the bound widget non-editable and editable respectively.
    ComboBox fixedCombo{*this, "FixedCombo", false};
    ComboBox editCombo{*this, "EditCombo", true};
    CheckBox check{*this, "Check", "circle"};
    // The three captions become the texts of the radio buttons, in order.
    OptionGroup options{*this, "Options", {"one", "two", "three"}};
    CommandButton button{*this, "Button", "Calc"};
    MenuAction action{*this, "Action", "Close"};
};

// The form with one widget per control, bound.
struct BoundForm {
    BoundForm() {
        window = std::make_unique<QWidget>();
        // The callback counts closes started from the widget side, such as the title bar.
        binding = std::make_unique<ui::WindowBinding>(form, *window, [this] { ++closes; });
        edit = new QLineEdit(window.get());
        plainEdit = new QLineEdit(window.get());
        label = new QLabel(window.get());
        list = new QListWidget(window.get());
        // The list gets real space so that clickRow's visualItemRect points at visible rows.
        list->setGeometry(0, 100, 200, 200);
        fixedCombo = new QComboBox(window.get());
        editCombo = new QComboBox(window.get());
        check = new QCheckBox(window.get());
        auto* frame = new QWidget(window.get());
        // The radios are children of frame, and both are passed to bind together.
        for (int i = 0; i < 3; ++i) radios.push_back(new QRadioButton(frame));
        button = new QPushButton(window.get());
        action = new QAction(window.get());

        // The handlers are connected before binding, so the counters see every model signal that
        // the widgets cause.
        form.box.enterPressed.connect([this] { ++enters; });
        form.box.changed.connect([this] { ++changes; });
        form.list.clicked.connect([this] { ++listClicks; });
        form.options.clicked.connect([this] { ++optionClicks; });
        form.button.clicked.connect([this] { ++buttonClicks; });
        form.action.triggered.connect([this] { ++triggers; });
        // The combo items exist before bind, so binding must copy existing model items into the
        // widget; comboBoxes finds 2 rows.
        form.fixedCombo.addItem("P");
        form.fixedCombo.addItem("F");
        form.editCombo.addItem("abc");
        form.editCombo.addItem("bca");

        binding->bind(form.box, edit);
        binding->bind(form.plainBox, plainEdit);
        binding->bind(form.label, label);
        binding->bind(form.list, list);
        binding->bind(form.fixedCombo, fixedCombo);
        binding->bind(form.editCombo, editCombo);
        binding->bind(form.check, check);
        binding->bind(form.options, frame, radios);
        for (QRadioButton* radio : radios) radio->adjustSize();  // clicks land on the button
        binding->bind(form.button, button);
        binding->bind(form.action, action);
    }

    // Reads the rows back from the widget, for comparison with modelRows taken from the model.
    QStringList listRows() const {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
        return rows;
    }
    QStringList modelRows() const {
        QStringList rows;
        for (const std::string& item : form.list.items()) rows << QString::fromStdString(item);
        return rows;
    }
    // Scrolls first so that the row lies inside the viewport, then clicks the centre of its
    // rectangle in viewport coordinates.
    void clickRow(int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // The form is declared before window and binding, so it is destroyed after them and the
    // binding never outlives its model.
    TestForm form;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ui::WindowBinding> binding;
    QLineEdit* edit;
    QLineEdit* plainEdit;
    QLabel* label;
    QListWidget* list;
    QComboBox* fixedCombo;
    QComboBox* editCombo;
    QCheckBox* check;
    std::vector<QRadioButton*> radios;
    QPushButton* button;
    QAction* action;
    // Each counter is incremented by one of the model signal handlers connected in the
    // constructor.
    int closes = 0, enters = 0, changes = 0, listClicks = 0, optionClicks = 0;
    int buttonClicks = 0, triggers = 0;
};

}  // namespace

class BindingTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void textBoxShowsModelAndTakesTyping() {
        BoundForm f;
        f.form.box.setText("4.05");
        QCOMPARE(f.edit->text(), QString("4.05"));
        QCOMPARE(f.changes, 1);  // the program's write, and no echo from the widget
        QVERIFY(activate(f.window.get()));
        // With the cursor after "4", typing "1" turns "4.05" into "41.05".
        f.edit->setCursorPosition(1);
        QTest::keyClicks(f.edit, "1");
        QCOMPARE(f.form.box.text(), std::string("41.05"));
        QCOMPARE(f.changes, 2);
        // The text the user is typing is not written back, so the cursor stays.
        QCOMPARE(f.edit->cursorPosition(), 2);
    }

    void enterKey_data() {
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("key");
        QTest::newRow("Return in a box with Enter handling") << true << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in a box with Enter handling") << true << int(Qt::Key_Enter);
        QTest::newRow("Return in a box without") << false << int(Qt::Key_Return);
    }
    void enterKey() {
        QFETCH(bool, handled);
        QFETCH(int, key);
        BoundForm f;
        // handled selects the box that has an enterPressed handler; the other has none.
        QLineEdit* edit = handled ? f.edit : f.plainEdit;
        QSignalSpy reached(edit, &QLineEdit::returnPressed);
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(f.enters, handled ? 1 : 0);
        QCOMPARE(reached.count(), handled ? 0 : 1);  // a handled key is consumed
    }

    // Enter that moves the focus on leaves the next box's text selected, as
    // Tab does, so that typing replaces the value there.
    void focusMovedByEnterSelectsTheText() {
        BoundForm f;
        // The Enter handler moves the focus through the model, not through Qt.
        f.form.box.enterPressed.connect([&f] { f.form.plainBox.setFocus(); });
        f.form.plainBox.setText("90");
        f.form.show();
        // Focus changes only take effect once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.edit->setFocus();
        QTest::keyClicks(f.edit, "45");
        QTest::keyClick(f.edit, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.plainEdit);
        QCOMPARE(f.plainEdit->selectedText(), QString("90"));
        QTest::keyClicks(f.plainEdit, "60");
        // Because "90" was selected, typing replaces it instead of appending.
        QCOMPARE(f.form.plainBox.text(), std::string("60"));
    }

    void labelShowsCaption() {
        BoundForm f;
        QCOMPARE(f.label->text(), QString("caption"));
        // Text that looks like markup; PlainText makes the label show it literally.
        f.form.label.setCaption("ENT->SAVE <b>");
        QCOMPARE(f.label->text(), QString("ENT->SAVE <b>"));
        QCOMPARE(f.label->textFormat(), Qt::PlainText);
    }

    void listFollowsModel_data() {
        QTest::addColumn<int>("step");
        // Each row runs the edits up to its step, as lists are built and rebuilt.
        QTest::newRow("lines added one by one") << 0;
        QTest::newRow("cleared") << 1;
        QTest::newRow("replaced by lines with the same beginning") << 2;
        QTest::newRow("replaced by shorter lines") << 3;
        QTest::newRow("replaced by different lines") << 4;
        QTest::newRow("a line chosen") << 5;
    }
    void listFollowsModel() {
        QFETCH(int, step);
        BoundForm f;
        ListBox& list = f.form.list;
        for (const char* line : {"a", "b", "c"}) list.addItem(line);
        // The steps add up, so each data row repeats every edit before it and then compares the
        // widget with the model.
        if (step >= 1) list.clear();
        if (step >= 2) list.setItems({"a", "b", "x", "y"});
        if (step >= 3) list.setItems({"a"});
        if (step >= 4) list.setItems({"p", "q", "r"});
        if (step >= 5) list.click(2);
        QCOMPARE(f.listRows(), f.modelRows());
        // The widget's current row must equal the model index, which is -1 when no line is chosen.
        QCOMPARE(f.list->currentRow(), list.listIndex());
    }

    void listClicks() {
        BoundForm f;
        f.form.list.setItems({"a", "b", "c", "d"});
        QVERIFY(activate(f.window.get()));
        f.clickRow(1);
        QCOMPARE(f.form.list.listIndex(), 1);
        QCOMPARE(f.listClicks, 1);  // once, though the mouse also moved the selection
        f.clickRow(1);              // the chosen line again
        QCOMPARE(f.listClicks, 2);
        // The arrow key moves the choice from 1 to 2 and counts as a click.
        QTest::keyClick(f.list, Qt::Key_Down);
        QCOMPARE(f.form.list.listIndex(), 2);
        QCOMPARE(f.listClicks, 3);
        f.form.list.click(0);  // by the program: the widget follows without another click
        QCOMPARE(f.list->currentRow(), 0);
        QCOMPARE(f.listClicks, 4);
    }

    // Only the user chooses a line: the focus coming back to a list that was
    // refilled (a new search while the list had the focus) chooses none,
    // while the arrow keys and a click still do.
    void listFocusChoosesNoLine() {
        BoundForm f;
        f.form.list.setItems({"a", "b", "c"});
        QVERIFY(activate(f.window.get()));
        f.clickRow(1);
        QCOMPARE(f.listClicks, 1);
        f.edit->setFocus();
        f.form.list.setItems({"p", "q", "r"});  // a refill clears the choice
        QCOMPARE(f.form.list.listIndex(), -1);
        // Focus returning with the window activating must not choose a line.
        f.list->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.list));
        f.edit->setFocus(Qt::TabFocusReason);
        // Focus reached by Tab must not choose a line either.
        f.list->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.form.list.listIndex(), -1);
        QCOMPARE(f.listClicks, 1);
        QTest::keyClick(f.list, Qt::Key_Down);  // the keyboard chooses
        QVERIFY(f.form.list.listIndex() >= 0);
        QCOMPARE(f.listClicks, 2);
        f.form.list.setItems({"x", "y"});  // refilled while it has the focus
        QCOMPARE(f.form.list.listIndex(), -1);
        QCOMPARE(f.listClicks, 2);
        f.clickRow(1);
        QCOMPARE(f.form.list.listIndex(), 1);
        QCOMPARE(f.listClicks, 3);
    }

    void comboBoxes() {
        BoundForm f;
        QVERIFY(!f.fixedCombo->isEditable());
        QVERIFY(f.editCombo->isEditable());
        QCOMPARE(f.fixedCombo->count(), 2);
        f.form.fixedCombo.setText("F");
        QCOMPARE(f.fixedCombo->currentText(), QString("F"));
        // Emitting activated directly stands in for the user picking row 0.
        f.fixedCombo->activated(0);  // the user picks "P"
        QCOMPARE(f.form.fixedCombo.text(), std::string("P"));

        f.form.editCombo.setText("bca");
        QCOMPARE(f.editCombo->currentText(), QString("bca"));
        // Typing into the editable line edit updates the model text, and listIndex is -1 because
        // "xyz" matches no item.
        f.editCombo->lineEdit()->clear();
        QTest::keyClicks(f.editCombo->lineEdit(), "xyz");
        QCOMPARE(f.form.editCombo.text(), std::string("xyz"));
        QCOMPARE(f.form.editCombo.listIndex(), -1);
        QTest::keyClick(f.editCombo->lineEdit(), Qt::Key_Return);
        QCOMPARE(f.editCombo->count(), 2);  // typed text is not added to the list
        f.editCombo->activated(0);
        QCOMPARE(f.form.editCombo.text(), std::string("abc"));
        QCOMPARE(f.editCombo->currentText(), QString("abc"));
    }

    void optionGroup() {
        BoundForm f;
        QCOMPARE(f.radios[1]->text(), QString("two"));
        for (QRadioButton* radio : f.radios) QVERIFY(!radio->isChecked());  // none chosen
        QTest::mouseClick(f.radios[1], Qt::LeftButton);
        QCOMPARE(f.form.options.selected(), 1);
        QTest::mouseClick(f.radios[1], Qt::LeftButton);  // chosen again: runs again
        QCOMPARE(f.optionClicks, 2);
        // Choosing from the program checks only the chosen radio and unchecks the one before.
        f.form.options.choose(2);
        QVERIFY(f.radios[2]->isChecked());
        QVERIFY(!f.radios[1]->isChecked());
    }

    void checkButtonAndAction() {
        BoundForm f;
        QCOMPARE(f.check->text(), QString("circle"));
        QTest::mouseClick(f.check, Qt::LeftButton);
        QVERIFY(f.form.check.checked());
        f.form.check.setChecked(false);
        QVERIFY(!f.check->isChecked());

        QCOMPARE(f.button->text(), QString("Calc"));
        QTest::mouseClick(f.button, Qt::LeftButton);
        QCOMPARE(f.buttonClicks, 1);

        QCOMPARE(f.action->text(), QString("Close"));
        f.action->trigger();
        QCOMPARE(f.triggers, 1);
        f.form.action.setVisible(false);
        QVERIFY(!f.action->isVisible());
    }

    void windowFollowsModel() {
        BoundForm f;
        QCOMPARE(f.window->windowTitle(), QString("Test form"));
        f.form.show();
        QVERIFY(f.window->isVisible());
        f.form.label.setVisible(false);
        QVERIFY(f.label->isHidden());
        // The window must be active before setFocus can move the focus to plainEdit.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.form.plainBox.setFocus();
        QCOMPARE(QApplication::focusWidget(), f.plainEdit);
        f.form.hide();
        QVERIFY(!f.window->isVisible());

        f.form.show();
        f.window->close();  // from the title bar
        // Closing from the window runs the close callback once.
        QCOMPARE(f.closes, 1);
    }

    void busyPointer() {
        BoundForm f;
        // setBusy(true) installs a WaitCursor override, and setBusy(false) removes it entirely,
        // leaving no override stacked.
        f.form.setBusy(true);
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        f.form.setBusy(false);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void modelOutlivesWidgets() {
        BoundForm f;
        // Destroying the window deletes every bound widget; the model calls that follow must not
        // reach them.
        f.window.reset();
        f.form.box.setText("1");
        f.form.list.setItems({"a"});
        f.form.editCombo.setText("q");
        f.form.options.choose(0);
        f.form.show();
        f.form.plainBox.setFocus();
        f.form.setBusy(true);
        // With no widgets left, setBusy(true) installs no override cursor.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

}  // namespace quarlo::test

// QTEST_MAIN provides main, and including the moc file is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(quarlo::test::BindingTest)
#include "binding_test.moc"
