#include "ui/main_window_view.hpp"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <array>

#include "forms/application.hpp"
#include "forms/main_window.hpp"
#include "ui/binding.hpp"
#include "ui/form_builder.hpp"

namespace quarlo::ui {
namespace {

// The client area, 11445 x 6960 twips.
constexpr QSize kAreaSize(fromTwips(11445), fromTwips(6960));

// Each block's top-left corner, in twips as the window was drawn.
constexpr QPoint kCellBlock = fromTwips(0, 0);
constexpr QPoint kReciprocalBlock = fromTwips(0, 1080);
constexpr QPoint kSpaceGroupBlock = fromTwips(4800, 360);
constexpr QPoint kReflectionBlock = fromTwips(7680, 360);
constexpr QPoint kMicroscopeBlock = fromTwips(4200, 1800);
constexpr QPoint kDValueBlock = fromTwips(0, 1800);
constexpr QPoint kAngleBlock = fromTwips(0, 2880);
constexpr QPoint kIndexingBlock = fromTwips(4200, 2280);
constexpr QPoint kCandidatesBlock = fromTwips(4560, 3240);
constexpr QPoint kSolutionsBlock = fromTwips(120, 4320);
constexpr QPoint kZoneAxisBlock = fromTwips(5640, 6600);

constexpr int kFontPixels = 11;
constexpr int kBoxHeight = 18;
constexpr int kComboHeight = 20;

const QColor kInput = kInputCaptionColor;
const QColor kOutput = kOutputCaptionColor;

QFont withPixelSize(QFont font, int pixels, bool bold = false) {
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A block title such as "CELL CONST".
QLabel* title(FormBuilder& form, const QString& text, QRect rect) {
    QLabel* label = form.caption(text, rect);
    label->setFont(withPixelSize(label->font(), kFontPixels, true));
    return label;
}

// The header of a list whose lines are aligned by blanks. The header texts
// space their words differently from the lines below them; the font size and
// the extra width of each gap between words are chosen so that each word
// stands over its column.
QLabel* columnHeader(FormBuilder& form, Label& model, QRect rect, int pixels, qreal gapExtra) {
    QLabel* header = form.label(model, rect);
    QFont font = withPixelSize(header->font(), pixels);
    font.setWordSpacing(gapExtra);
    header->setFont(font);
    return header;
}

}  // namespace

MainWindowView::MainWindowView(MainWindow& model, Application& app) : model_(model) {
    binding_ = std::make_unique<WindowBinding>(model, *this, [&app] { app.end(); });

    auto* area = new QWidget(this);
    prepareFormSurface(*area, kAreaSize, kFontPixels);
    setCentralWidget(area);

    FormBuilder form(*area, *binding_);
    buildTopLine(form);
    buildCell(form);
    buildSpaceGroup(form);
    buildReflectionList(form);
    buildMicroscope(form);
    buildDValue(form);
    buildAngle(form);
    buildIndexingInputs(form);
    buildCandidates(form);
    buildSolutions(form);
    buildZoneAxis(form);
    buildLines(form);
    buildMenus();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    binding_->sync();
}

MainWindowView::~MainWindowView() = default;

void MainWindowView::buildTopLine(FormBuilder& form) {
    form.setOrigin({0, 0});
    form.label(model_.Label49, {90, 2, 330, kBoxHeight});
    form.labelledBox(model_.Text14, "V=", {456, 2, 62, kBoxHeight}, kOutput);
    form.label(model_.Label60, {600, 2, 159, kBoxHeight}, Qt::AlignRight | Qt::AlignVCenter);
}

void MainWindowView::buildCell(FormBuilder& form) {
    constexpr std::array<int, 3> columns = {52, 154, 266};  // left edges of the boxes
    const auto place = [&](TextBox& box, const char* text, int column, int top, QColor color) {
        form.labelledBox(box, text, {columns[column], top, 50, kBoxHeight}, color);
    };

    form.setOrigin(kCellBlock);
    title(form, "CELL CONST", {4, 2, 80, kBoxHeight});
    place(model_.Text1, "a=", 0, 24, kInput);
    place(model_.Text2, "b=", 1, 24, kInput);
    place(model_.Text3, "c=", 2, 24, kInput);
    place(model_.Text4, "alpha=", 0, 46, kInput);
    place(model_.Text5, "beta=", 1, 46, kInput);
    place(model_.Text6, "gamma=", 2, 46, kInput);

    form.setOrigin(kReciprocalBlock);
    place(model_.Text8, "a*=", 0, 2, kOutput);
    place(model_.Text9, "b*=", 1, 2, kOutput);
    place(model_.Text10, "c*=", 2, 2, kOutput);
    place(model_.Text11, "alpha*=", 0, 24, kOutput);
    place(model_.Text12, "beta*=", 1, 24, kOutput);
    place(model_.Text13, "gamma*=", 2, 24, kOutput);
}

void MainWindowView::buildSpaceGroup(FormBuilder& form) {
    form.setOrigin(kSpaceGroupBlock);
    form.caption("lattice=", {6, 0, 44, kComboHeight}, kInput, Qt::AlignRight | Qt::AlignVCenter);
    form.combo(model_.Combo1, {52, 0, 42, kComboHeight});
    form.labelledBox(model_.Text7, "   S.G=", {52, 23, 42, kBoxHeight}, kInput);
    form.caption("axis change=", {8, 44, 86, kBoxHeight}, kInput);
    form.combo(model_.Combo2, {24, 62, 70, kComboHeight});
    form.label(model_.Label40, {98, 0, 94, kBoxHeight});
    form.list(model_.List5, {96, 18, 94, 74});
}

void MainWindowView::buildReflectionList(FormBuilder& form) {
    form.setOrigin(kReflectionBlock);
    columnHeader(form, model_.Label50, {5, 0, 244, 14}, 10, 0);
    form.list(model_.List4, {2, 16, 247, 98})->setFont(fixedPitchFont(10));
    form.labelledBox(model_.Text29, "dmin(A)=", {62, 118, 50, kBoxHeight}, kInput);
    form.button(model_.Command1, {120, 117, 56, kComboHeight});
}

void MainWindowView::buildMicroscope(FormBuilder& form) {
    form.setOrigin(kMicroscopeBlock);
    form.labelledBox(model_.Text15, "wave length=", {96, 2, 44, kBoxHeight}, kInput);
    form.caption("A", {142, 2, 10, kBoxHeight}, kInput);
    form.labelledBox(model_.Text36, "C.C=", {188, 2, 42, kBoxHeight}, kInput);
    form.labelledBox(model_.Text16, "camera length=", {96, 22, 44, kBoxHeight}, kInput);
    form.caption("mm", {142, 22, 20, kBoxHeight}, kInput);
}

void MainWindowView::buildDValue(FormBuilder& form) {
    form.setOrigin(kDValueBlock);
    title(form, "d-value calculation", {4, 2, 124, kBoxHeight});
    form.labelledBox(model_.Text21, "h=", {158, 2, 28, kBoxHeight}, kInput);
    form.labelledBox(model_.Text22, "k=", {206, 2, 28, kBoxHeight}, kInput);
    form.labelledBox(model_.Text23, "l=", {248, 2, 28, kBoxHeight}, kInput);
    // Enter in these boxes converts the typed value into the others.
    form.labelledBox(model_.Text38, "Theta=", {48, 24, 54, kBoxHeight}, kInput);
    form.labelledBox(model_.Text39, "2-theta=", {156, 24, 50, kBoxHeight}, kInput);
    form.labelledBox(model_.Text24, "d*=", {48, 46, 54, kBoxHeight}, kInput);
    form.labelledBox(model_.Text25, "d =", {156, 46, 50, kBoxHeight}, kInput);
    form.labelledBox(model_.Text37, "D=", {228, 46, 48, kBoxHeight}, kInput);
}

void MainWindowView::buildAngle(FormBuilder& form) {
    form.setOrigin(kAngleBlock);
    auto* frame = new QFrame(&form.area());
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setGeometry(form.place({4, 6, 76, 68}));
    std::vector<QRadioButton*> options;
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(frame);
        option->setObjectName(QString("Option%1").arg(i + 1));
        option->setGeometry(6, 3 + 21 * i, 66, kBoxHeight);
        options.push_back(option);
    }
    form.binding().bind(model_.Frame1, frame, options);

    constexpr std::array<int, 3> lefts = {92, 152, 212};
    const std::array<TextBox*, 6> boxes = {&model_.Text46, &model_.Text47, &model_.Text48,
                                           &model_.Text49, &model_.Text50, &model_.Text51};
    for (size_t i = 0; i < boxes.size(); ++i)
        form.box(*boxes[i], {lefts[i % 3], i < 3 ? 8 : 30, 56, kBoxHeight});
    form.labelledBox(model_.Text52, "Angle(deg.)=", {168, 56, 60, kBoxHeight}, kOutput);
}

void MainWindowView::buildIndexingInputs(FormBuilder& form) {
    form.setOrigin(kIndexingBlock);
    form.labelledBox(model_.Text17, "D1 (mm)=", {126, 12, 46, kBoxHeight}, kInput);
    form.labelledBox(model_.Text18, "D2 (mm)=", {274, 12, 46, kBoxHeight}, kInput);
    form.labelledBox(model_.Text19, "D1-D2 (mm)=", {406, 12, 46, kBoxHeight}, kInput);
    form.labelledBox(model_.Text20, "Distance Error (mm)=", {126, 32, 46, kBoxHeight}, kInput);
    form.labelledBox(model_.Text30, "Ratio Error (%) =", {274, 32, 46, kBoxHeight}, kInput);
    form.button(model_.Calcstart, {406, 31, 56, kComboHeight});
}

void MainWindowView::buildCandidates(FormBuilder& form) {
    // The two candidate lists side by side, each under its count and the
    // column header, which stands over both. The block reaches a little left
    // and up of its corner so that both lists show whole lines.
    form.setOrigin(kCandidatesBlock + QPoint(-22, -10));
    struct Column {
        const char* caption;
        Label& count;
        ListBox& list;
        int left;
    };
    const std::array<Column, 2> columns = {{
        {"No. of Candidate for D1=", model_.Label26, model_.List2, 0},
        {"No. of Candidate for D2=", model_.Label28, model_.List3, 241},
    }};
    for (const Column& column : columns) {
        form.caption(column.caption, {column.left + 2, 0, 138, 14});
        form.label(column.count, {column.left + 142, 0, 40, 14});
        columnHeader(form, model_.Label48, {column.left + 3, 14, 235, 14}, kFontPixels, 2.9);
        form.list(column.list, {column.left, 28, 238, 52})->setFont(fixedPitchFont(10));
    }
}

void MainWindowView::buildSolutions(FormBuilder& form) {
    form.setOrigin(kSolutionsBlock);
    title(form, "ZONE AXIS", {0, 2, 80, 14});
    columnHeader(form, model_.Label30, {3, 18, 744, 14}, 9, 4.4);
    form.list(model_.List1, {0, 34, 747, 114})->setFont(fixedPitchFont(11));
}

void MainWindowView::buildZoneAxis(FormBuilder& form) {
    form.setOrigin(kZoneAxisBlock);
    form.labelledBox(model_.Text26, "u =", {26, 2, 44, kBoxHeight}, kInput);
    form.labelledBox(model_.Text27, "v =", {102, 2, 44, kBoxHeight}, kInput);
    form.labelledBox(model_.Text28, "w =", {178, 2, 44, kBoxHeight}, kInput);
    form.button(model_.Command2, {236, 1, 70, kComboHeight});
}

void MainWindowView::buildLines(FormBuilder& form) {
    form.setOrigin({0, 0});
    const int right = kAreaSize.width() - 1;
    form.line({0, 119}, {511, 119});      // under the cell and the space group
    form.line({511, 22}, {511, 162});     // left of the reflection list
    form.line({279, 162}, {right, 162});  // above the indexing inputs
    form.line({279, 119}, {279, 286});    // right of the calculators
    form.line({0, 189}, {279, 189});      // between d-value and angle
    form.line({0, 286}, {right, 286});    // above the solutions
}

void MainWindowView::buildMenus() {
    QMenu* file = menuBar()->addMenu("File");
    for (MenuAction* item : {&model_.DATA_LOAD, &model_.DATA_SAVE}) {
        auto* action = new QAction(this);
        binding_->bind(*item, action);
        file->addAction(action);
    }
    file->addSeparator();
    auto* end = new QAction(this);
    binding_->bind(model_.End, end);
    file->addAction(end);
    // Top-level items act by themselves.
    for (MenuAction* item : {&model_.IMAGEANALYSIS, &model_.UtilityMenu}) {
        auto* action = new QAction(this);
        binding_->bind(*item, action);
        menuBar()->addAction(action);
    }
}

}  // namespace quarlo::ui
