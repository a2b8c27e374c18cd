#include "ui/main_window_view.hpp"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "forms/main_window.hpp"
#include "ui/form_builder.hpp"
#include "ui/stretch_area.hpp"

namespace quarlo::ui {
namespace {

// Each block's top-left corner.
constexpr QPoint kCellBlock(0, 0);
constexpr QPoint kReciprocalBlock(0, 1080);
constexpr QPoint kSpaceGroupBlock(4800, 360);
constexpr QPoint kReflectionBlock(7680, 360);
constexpr QPoint kMicroscopeBlock(4200, 1800);
constexpr QPoint kDValueBlock(0, 1800);
constexpr QPoint kAngleBlock(0, 2880);
constexpr QPoint kIndexingBlock(4200, 2280);
constexpr QPoint kCandidatesBlock(4560, 3240);
constexpr QPoint kSolutionsBlock(120, 4320);
constexpr QPoint kZoneAxisBlock(5640, 6600);

constexpr int kBoxHeight = 270;
constexpr int kComboHeight = 300;

const QColor kInput = kInputCaptionColor;
const QColor kOutput = kOutputCaptionColor;

// Runs an action whenever the watched widget changes its size.
class ResizeFollower : public QObject {
  public:
    ResizeFollower(std::function<void()> action, QObject* parent)
        : QObject(parent), action_(std::move(action)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) action_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> action_;
};

// A block title such as "CELL CONST", in the window's font made bold.
QLabel* title(FormBuilder& form, const QString& text, QRect rect) {
    QLabel* label = form.caption(text, rect);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The header of a list whose lines are aligned by blanks. The header texts
// space their words differently from the lines below them; the font size and
// the extra width of each gap between words are chosen so that each word
// stands over its column.
QLabel* columnHeader(FormBuilder& form, Label& model, QRect rect, int pixels, qreal gapExtra) {
    QLabel* header = form.label(model, rect);
    QFont font = header->font();
    font.setPixelSize(pixels);
    font.setWordSpacing(gapExtra);
    header->setFont(font);
    return header;
}

// A column header that belongs to `list`: it is as wide as its text, shown
// through a window the size of `rect`, and moves sideways with the list's
// lines when they are scrolled, so that each head stays over its column.
QLabel* listHeader(FormBuilder& form, Label& model, QRect rect, int pixels, qreal gapExtra,
                   QListWidget* list) {
    auto* clip = new QWidget(&form.area());
    clip->setGeometry(form.place(rect));
    QLabel* header = columnHeader(form, model, rect, pixels, gapExtra);
    header->setParent(clip);
    const auto follow = [header = QPointer<QLabel>(header), clip = QPointer<QWidget>(clip),
                         list = QPointer<QListWidget>(list)] {
        if (!header || !clip || !list) return;
        const int width = std::max(clip->width(), header->sizeHint().width());
        header->setGeometry(-list->horizontalScrollBar()->value(), 0, width, clip->height());
    };
    follow();
    header->show();
    model.displayChanged.connect(follow);
    QObject::connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, header, follow);
    clip->installEventFilter(new ResizeFollower(follow, clip));
    return header;
}

void layOutTopLine(MainWindow& m, FormBuilder& form) {
    form.setOrigin({0, 0});
    form.label(m.Label49, {1350, 30, 4950, kBoxHeight});
    form.labelledBox(m.Text14, "V=", {6840, 30, 930, kBoxHeight}, kOutput);
    form.label(m.Label60, {9000, 30, 2385, kBoxHeight}, kOutput, Qt::AlignRight | Qt::AlignVCenter);
}

void layOutCell(MainWindow& m, FormBuilder& form) {
    constexpr std::array<int, 3> columns = {780, 2310, 3990};  // left edges of the boxes
    // Wide enough for a constant of six digits ("5.43102") without scrolling.
    const auto place = [&](TextBox& box, const char* text, int column, int top, QColor color) {
        form.labelledBox(box, text, {columns[column], top, 870, kBoxHeight}, color);
    };

    form.setOrigin(kCellBlock);
    title(form, "CELL CONST", {60, 30, 1200, kBoxHeight});
    place(m.Text1, "a=", 0, 360, kInput);
    place(m.Text2, "b=", 1, 360, kInput);
    place(m.Text3, "c=", 2, 360, kInput);
    place(m.Text4, "alpha=", 0, 690, kInput);
    place(m.Text5, "beta=", 1, 690, kInput);
    place(m.Text6, "gamma=", 2, 690, kInput);

    form.setOrigin(kReciprocalBlock);
    place(m.Text8, "a*=", 0, 30, kOutput);
    place(m.Text9, "b*=", 1, 30, kOutput);
    place(m.Text10, "c*=", 2, 30, kOutput);
    place(m.Text11, "alpha*=", 0, 360, kOutput);
    place(m.Text12, "beta*=", 1, 360, kOutput);
    place(m.Text13, "gamma*=", 2, 360, kOutput);
}

void layOutSpaceGroup(MainWindow& m, FormBuilder& form) {
    form.setOrigin(kSpaceGroupBlock);
    form.caption("lattice=", {90, 0, 660, kComboHeight}, kInput, Qt::AlignRight | Qt::AlignVCenter);
    form.combo(m.Combo1, {780, 0, 630, kComboHeight});
    form.labelledBox(m.Text7, "   S.G=", {780, 345, 630, kBoxHeight}, kInput);
    form.caption("axis change=", {120, 660, 1290, kBoxHeight}, kInput);
    form.combo(m.Combo2, {360, 930, 1050, kComboHeight});
    form.label(m.Label40, {1470, 0, 1410, kBoxHeight});
    form.list(m.List5, {1440, 270, 1410, 1110});
}

void layOutReflectionList(MainWindow& m, FormBuilder& form) {
    form.setOrigin(kReflectionBlock);
    QListWidget* list = form.list(m.List4, {30, 240, 3705, 1470});
    list->setFont(fixedPitchFont(10));
    listHeader(form, m.Label50, {75, 0, 3660, 210}, 10, 0, list);
    form.labelledBox(m.Text29, "dmin(A)=", {930, 1770, 750, kBoxHeight}, kInput);
    form.button(m.Command1, {1800, 1755, 840, kComboHeight});
}

void layOutMicroscope(MainWindow& m, FormBuilder& form) {
    form.setOrigin(kMicroscopeBlock);
    form.labelledBox(m.Text15, "wave length=", {1440, 30, 660, kBoxHeight}, kInput);
    form.caption("A", {2130, 30, 150, kBoxHeight}, kInput);
    form.labelledBox(m.Text36, "C.C=", {2820, 30, 630, kBoxHeight}, kInput);
    form.labelledBox(m.Text16, "camera length=", {1440, 330, 660, kBoxHeight}, kInput);
    form.caption("mm", {2130, 330, 300, kBoxHeight}, kInput);
}

void layOutDValue(MainWindow& m, FormBuilder& form) {
    form.setOrigin(kDValueBlock);
    title(form, "d-value calculation", {60, 30, 1860, kBoxHeight});
    form.labelledBox(m.Text21, "h=", {2370, 30, 420, kBoxHeight}, kInput);
    form.labelledBox(m.Text22, "k=", {3090, 30, 420, kBoxHeight}, kInput);
    form.labelledBox(m.Text23, "l=", {3720, 30, 420, kBoxHeight}, kInput);
    // Enter in these boxes converts the typed value into the others.
    form.labelledBox(m.Text38, "Theta=", {720, 360, 810, kBoxHeight}, kInput);
    form.labelledBox(m.Text39, "2-theta=", {2340, 360, 750, kBoxHeight}, kInput);
    form.labelledBox(m.Text24, "d*=", {720, 690, 810, kBoxHeight}, kInput);
    form.labelledBox(m.Text25, "d =", {2340, 690, 750, kBoxHeight}, kInput);
    form.labelledBox(m.Text37, "D=", {3420, 690, 720, kBoxHeight}, kInput);
}

void layOutAngle(MainWindow& m, FormBuilder& form) {
    form.setOrigin(kAngleBlock);
    std::vector<OptionPlace> options;
    for (int i = 0; i < 3; ++i)
        options.push_back({QString("Option%1").arg(i + 1), {90, 45 + 315 * i, 990, kBoxHeight}});
    form.options(m.Frame1, {60, 90, 1140, 1020}, options);

    constexpr std::array<int, 3> lefts = {1380, 2280, 3180};
    const std::array<TextBox*, 6> boxes = {&m.Text46, &m.Text47, &m.Text48,
                                           &m.Text49, &m.Text50, &m.Text51};
    for (size_t i = 0; i < boxes.size(); ++i)
        form.box(*boxes[i], {lefts[i % 3], i < 3 ? 120 : 450, 840, kBoxHeight});
    form.labelledBox(m.Text52, "Angle(deg.)=", {2520, 840, 900, kBoxHeight}, kOutput);
}

void layOutIndexingInputs(MainWindow& m, FormBuilder& form) {
    form.setOrigin(kIndexingBlock);
    form.labelledBox(m.Text17, "D1 (mm)=", {1890, 180, 690, kBoxHeight}, kInput);
    form.labelledBox(m.Text18, "D2 (mm)=", {4110, 180, 690, kBoxHeight}, kInput);
    form.labelledBox(m.Text19, "D1-D2 (mm)=", {6090, 180, 690, kBoxHeight}, kInput);
    form.labelledBox(m.Text20, "Distance Error (mm)=", {1890, 480, 690, kBoxHeight}, kInput);
    form.labelledBox(m.Text30, "Ratio Error (%) =", {4110, 480, 690, kBoxHeight}, kInput);
    // The index margin, between the tolerances and Calc.
    form.labelledBox(m.HklMax, "hkl max=", {5610, 480, 390, kBoxHeight}, kInput);
    form.button(m.Calcstart, {6090, 465, 840, kComboHeight});
}

void layOutCandidates(MainWindow& m, FormBuilder& form) {
    // The two candidate lists side by side, each under its count and the
    // column header, which stands over both. The block reaches a little left
    // and up of its corner so that both lists show whole lines.
    form.setOrigin(kCandidatesBlock + QPoint(-330, -150));
    struct Column {
        const char* caption;
        Label& count;
        ListBox& list;
        int left;
    };
    const std::array<Column, 2> columns = {{
        {"No. of Candidate for D1=", m.Label26, m.List2, 0},
        {"No. of Candidate for D2=", m.Label28, m.List3, 3615},
    }};
    for (const Column& column : columns) {
        form.caption(column.caption, {column.left + 30, 0, 2070, 210});
        form.label(column.count, {column.left + 2130, 0, 600, 210});
        QListWidget* list = form.list(column.list, {column.left, 420, 3570, 780});
        list->setFont(fixedPitchFont(10));
        listHeader(form, m.Label48, {column.left + 45, 210, 3525, 210}, 11, 2.9, list);
    }
}

void layOutSolutions(MainWindow& m, FormBuilder& form) {
    form.setOrigin(kSolutionsBlock);
    title(form, "ZONE AXIS", {0, 30, 1200, 210});
    // The two views of the search, in the free strip right of the title.
    form.check(m.GroupEquivalent, {1800, 15, 3000, 240});
    form.check(m.CcUnknown, {5100, 15, 3000, 240});
    form.caption("sort by", {8400, 0, 780, 270}, kInput, Qt::AlignRight | Qt::AlignVCenter);
    form.combo(m.SortSolutions, {9240, 0, 1800, 270});
    QListWidget* list = form.list(m.List1, {0, 510, 11205, 1710});
    list->setFont(fixedPitchFont(11));
    QLabel* header = listHeader(form, m.Label30, {45, 270, 11160, 210}, 9, 4.4, list);
    // The solutions take the room of a larger window, the header its width.
    form.grows(list);
    form.follow(header->parentWidget(), Growth{false, false, true, false});
}

void layOutZoneAxis(MainWindow& m, FormBuilder& form) {
    form.setOrigin(kZoneAxisBlock);
    form.labelledBox(m.Text26, "u =", {390, 30, 660, kBoxHeight}, kInput);
    form.labelledBox(m.Text27, "v =", {1530, 30, 660, kBoxHeight}, kInput);
    form.labelledBox(m.Text28, "w =", {2670, 30, 660, kBoxHeight}, kInput);
    form.button(m.Command2, {3540, 15, 1050, kComboHeight});
    // What is known of the atoms, and |F| and I of the reflection typed into
    // the d-value calculation, in the free place left of the zone axis.
    form.setOrigin({0, kZoneAxisBlock.y()});
    form.label(m.AtomsLabel, {120, 30, 2700, kBoxHeight});
    form.label(m.Strength, {2880, 30, 2760, kBoxHeight});
}

void layOutLines(FormBuilder& form) {
    form.setOrigin({0, 0});
    const int right = form.areaSize().width() - kTwipsPerPixel;  // the last pixel column
    form.line({0, 1785}, {7665, 1785});      // under the cell and the space group
    form.line({7665, 330}, {7665, 2430});    // left of the reflection list
    form.line({4185, 2430}, {right, 2430});  // above the indexing inputs
    form.line({4185, 1785}, {4185, 4290});   // right of the calculators
    form.line({0, 2835}, {4185, 2835});      // between d-value and angle
    form.follow(form.line({0, 4290}, {right, 4290}),  // above the solutions
                Growth{false, false, true, false});
}

void layOutMenus(MainWindow& m, FormBuilder& form) {
    QMenu* file = form.menu("File");
    form.menuItem(m.DATA_LOAD, file);
    form.menuItem(m.DATA_SAVE, file);
    form.menuItem(m.DATA_CIF, file);
    file->addSeparator();
    form.menuItem(m.End, file);
    // Top-level items act by themselves.
    form.menuItem(m.IMAGEANALYSIS);
    form.menuItem(m.UtilityMenu);
}

}  // namespace

void layOutMainWindow(MainWindow& model, FormBuilder& form) {
    layOutTopLine(model, form);
    layOutCell(model, form);
    layOutSpaceGroup(model, form);
    layOutReflectionList(model, form);
    layOutMicroscope(model, form);
    layOutDValue(model, form);
    layOutAngle(model, form);
    layOutIndexingInputs(model, form);
    layOutCandidates(model, form);
    layOutSolutions(model, form);
    layOutZoneAxis(model, form);
    layOutLines(form);
    layOutMenus(model, form);
}

}  // namespace quarlo::ui
