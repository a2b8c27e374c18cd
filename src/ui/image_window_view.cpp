#include "ui/image_window_view.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/image_window.hpp"
#include "ui/binding.hpp"
#include "ui/form_builder.hpp"
#include "ui/raster_view.hpp"

namespace quarlo::ui {
namespace {

enum class Pointing { Up, Down, Left, Right };

// A filled black triangle pointing one way, the picture of a pan or step button.
QIcon triangle(Pointing pointing, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const double s = side;
    switch (pointing) {
        case Pointing::Up:
            painter.drawPolygon(QPolygonF({{s / 2, 0}, {s, s}, {0, s}}));
            break;
        case Pointing::Down:
            painter.drawPolygon(QPolygonF({{0, 0}, {s, 0}, {s / 2, s}}));
            break;
        case Pointing::Left:
            painter.drawPolygon(QPolygonF({{0, s / 2}, {s, 0}, {s, s}}));
            break;
        case Pointing::Right:
            painter.drawPolygon(QPolygonF({{0, 0}, {s, s / 2}, {0, s}}));
            break;
    }
    return QIcon(pixmap);
}

QPushButton* pictureButton(FormBuilder& form, CommandButton& model, QRect rect, Pointing pointing,
                           int iconSide) {
    QPushButton* button = form.button(model, rect);
    button->setIcon(triangle(pointing, iconSide));
    button->setIconSize({iconSide, iconSide});
    return button;
}

// The option buttons stand apart, each before the read-out of what it
// measures: their frame is not drawn.
void layOutMeasurement(ImageWindow& model, FormBuilder& form) {
    QFrame* options = form.options(model.Option, {120, 120, 255, 1935},
                                   {{"Option1", {0, 0, 255, 255}},
                                    {"Option2", {0, 840, 255, 255}},
                                    {"Option3", {0, 1680, 255, 255}}});
    options->setFrameShape(QFrame::NoFrame);
    const auto readout = [&form](Label& label, int top) {
        form.label(label, {120, top, 1900, 240});
    };
    readout(model.Label1, 360);
    readout(model.Label2, 600);
    form.check(model.Check1, {720, 960, 855, 255});
    readout(model.Label3, 1200);
    readout(model.Label4, 1440);
    form.check(model.Check2, {720, 1800, 855, 255});
    readout(model.Label5, 2040);
    readout(model.Label6, 2280);
    readout(model.Label7, 2640);
    readout(model.Label8, 2880);
    readout(model.Label9, 3120);
    readout(model.Label13, 3600);
    readout(model.Label12, 3840);
    readout(model.Label11, 4080);
}

void layOutConstants(ImageWindow& model, FormBuilder& form) {
    const QColor input = kInputCaptionColor;
    // Two-word captions stand in two lines left of their boxes; the boxes
    // sit a little right of their drawn place to make room for them.
    const auto wrapped = [&form, input](const QString& text, int top) {
        QLabel* label =
            form.caption(text, {0, top, 630, 420}, input, Qt::AlignRight | Qt::AlignVCenter);
        label->setWordWrap(true);
    };
    wrapped("wave length=", 4365);
    form.box(model.Text15, {660, 4440, 735, 270});
    form.caption("A", {1440, 4440, 300, 270}, input);
    wrapped("camera length=", 4845);
    form.box(model.Text16, {660, 4920, 735, 270});
    form.caption("mm", {1440, 4920, 450, 270}, input);
    form.labelledBox(model.Text36, "C.C=", {660, 5280, 735, 270}, input);
    form.labelledBox(model.Text30, "Image_Mag=", {1080, 5640, 855, 270}, input);
    form.caption("ENT->SAVE", {1080, 5940, 900, 240}, input);
}

void layOutViewButtons(ImageWindow& model, FormBuilder& form) {
    constexpr int kPanIcon = 14;
    pictureButton(form, model.Command8, {480, 6240, 375, 375}, Pointing::Up, kPanIcon);
    pictureButton(form, model.Command6, {120, 6600, 375, 375}, Pointing::Left, kPanIcon);
    pictureButton(form, model.Command3, {840, 6600, 375, 375}, Pointing::Right, kPanIcon);
    pictureButton(form, model.Command9, {480, 6960, 375, 375}, Pointing::Down, kPanIcon);
    form.button(model.Command1, {120, 7440, 1095, 255});
    form.button(model.Command2, {120, 7680, 1095, 255});
    form.button(model.Command7, {120, 7920, 1095, 255});
    // Beside the zoom buttons, in the free space left of the view.
    form.button(model.ZoomFit, {1320, 7440, 615, 255})
        ->setToolTip("The whole recording in the view (the mouse wheel zooms about the pointer)");
    form.button(model.ActualSize, {1320, 7680, 615, 255})
        ->setToolTip("One recorded pixel to a screen pixel, from the top-left corner");
    // Beside "Clear", in the free space left of the view.
    form.button(model.AutoSpots, {1320, 7920, 615, 255})
        ->setToolTip("Find the centre and two spots automatically");
}

void layOutIntervals(ImageWindow& model, FormBuilder& form) {
    constexpr int kStepIcon = 6;
    // The up and down buttons share the height of the box beside them.
    const auto interval = [&form](const QString& caption, int top, TextBox& box, CommandButton& up,
                                  CommandButton& down) {
        form.caption(caption, {120, top, 1200, 270});
        form.box(box, {1320, top, 375, 270});
        pictureButton(form, up, {1695, top, 255, 135}, Pointing::Up, kStepIcon);
        pictureButton(form, down, {1695, top + 135, 255, 135}, Pointing::Down, kStepIcon);
    };
    interval("Interval for D1=", 8280, model.Text1, model.Command10, model.Command11);
    interval("Interval for D2=", 8640, model.Text2, model.Command13, model.Command12);
    QPushButton* calc = form.button(model.Command14, {120, 9000, 1095, 375});
    QFont bold = calc->font();
    bold.setBold(true);
    bold.setPointSizeF(11.25);
    calc->setFont(bold);
    // Below "Calc": the chosen solution over the recording, and what it
    // still needs.
    form.check(model.ShowPattern, {120, 9450, 1900, 255})
        ->setToolTip("Draw the calculated pattern over the recording at the measured centre: "
                     "rings with indices; recorded spots it does not explain in squares");
    form.label(model.PatternNote, {120, 9705, 1900, 510}, Qt::darkRed, Qt::AlignLeft | Qt::AlignTop)
        ->setWordWrap(true);
}

// Why a typed value was refused: a line across the foot of the view, where
// it is seen at once, shown only while a box holds a refused text.
void showInputNote(ImageWindow& model, FormBuilder& form, RasterView* view) {
    auto* note = new QLabel(view);
    note->setObjectName("InputNote");
    note->setWordWrap(true);
    note->setMargin(4);
    note->setAutoFillBackground(true);
    QPalette colours = note->palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225));
    colours.setColor(QPalette::WindowText, QColor(176, 0, 0));
    note->setPalette(colours);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(RasterView::kBorder, 0, RasterView::kBorder, RasterView::kBorder);
    layout->addStretch();
    layout->addWidget(note);
    form.binding().bind(model.InputNote, note);
}

}  // namespace

void layOutImageWindow(ImageWindow& model, FormBuilder& form) {
    layOutMeasurement(model, form);
    layOutConstants(model, form);
    layOutViewButtons(model, form);
    layOutIntervals(model, form);
    auto* view = new RasterView(model.Picture2, &form.area());
    view->move(form.place(QPoint(2040, 0)));
    // The view takes the room of a larger window: more of the recording.
    form.grows(view);
    showInputNote(model, form, view);

    form.menuItem(model.Image_Load);
    form.menuItem(model.Magnification);
    QMenu* display = form.menu("Display");
    for (MenuAction* item : {&model.DisplayAutoRange, &model.DisplayMinMax, &model.DisplayLinear,
                             &model.DisplayLog, &model.DisplayGamma})
        form.menuItem(*item, display);
    QMenu* calibration = form.menu("Calibration");
    form.menuItem(model.UseScale, calibration);
    form.menuItem(model.UseVoltage, calibration);
    form.menuItem(model.Close);
}

}  // namespace quarlo::ui
