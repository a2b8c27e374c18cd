#include "ui/pattern_window_view.hpp"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>

#include "forms/pattern_window.hpp"
#include "ui/form_builder.hpp"
#include "ui/picture_view.hpp"
#include "ui/stretch_area.hpp"

namespace quarlo::ui {
namespace {

// The step and fifth-or-five-step rotation buttons have no caption: a name
// read out for them and shown on hover tells them apart.
void describe(QPushButton* button, const QString& what) {
    button->setToolTip(what);
    button->setAccessibleName(what);
}

// A small solid triangle pointing up or down, for the step buttons.
QIcon arrowIcon(bool up, QColor colour) {
    QPixmap pixmap(7, 4);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPolygon tip = up ? QPolygon({QPoint(0, 4), QPoint(7, 4), QPoint(3, 0)})
                            : QPolygon({QPoint(0, 0), QPoint(7, 0), QPoint(3, 4)});
    painter.drawPolygon(tip);
    return QIcon(pixmap);
}

// A step button of u, v or w, with an arrow.
void stepButton(FormBuilder& form, CommandButton& model, QRect rect, const QString& what, bool up) {
    QPushButton* button = form.button(model, rect);
    describe(button, what);
    button->setIcon(arrowIcon(up, button->palette().color(QPalette::ButtonText)));
    button->setIconSize(QSize(7, 4));
}

// The value labels of the FOLZ radius: white, right-aligned.
void valueLabel(FormBuilder& form, Label& model, QRect rect) {
    QLabel* label = form.label(model, rect, kOutputCaptionColor, Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
}

void layOutZoneAxis(PatternWindow& model, FormBuilder& form) {
    struct Component {
        Label& label;
        TextBox& box;
        CommandButton& up;
        CommandButton& down;
        int left;
        QString name;
    };
    const Component components[] = {
        {model.Label3, model.Text3, model.Uup, model.Udwn, 720, "u"},
        {model.Label4, model.Text4, model.Vup, model.Vdwn, 2040, "v"},
        {model.Label5, model.Text5, model.Wup, model.Wdwn, 3360, "w"},
    };
    for (const Component& c : components) {
        form.label(c.label, {c.left, 0, 240, 270});
        form.box(c.box, {c.left + 240, 0, 615, 270});
        stepButton(form, c.up, {c.left + 840, 0, 255, 105}, "Raise " + c.name + " by the increment",
                   true);
        stepButton(form, c.down, {c.left + 840, 120, 255, 105},
                   "Lower " + c.name + " by the increment", false);
    }
    form.label(model.Label6, {5640, 0, 1200, 270});
    form.box(model.Text6, {6840, 0, 735, 270});
}

void layOutFolz(PatternWindow& model, FormBuilder& form) {
    auto* frame = new QFrame(&form.area());
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setGeometry(form.place({8280, 2400, 2055, 975}));
    // The heading stands on the frame's top edge and covers it.
    QLabel* heading =
        form.label(model.Label8, {9000, 2280, 555, 240}, kOutputCaptionColor, Qt::AlignCenter);
    heading->setAutoFillBackground(true);
    form.label(model.Label9, {8400, 2640, 720, 255});
    valueLabel(form, model.Label11, {9120, 2640, 600, 255});
    form.label(model.Label10, {8400, 3000, 720, 255});
    valueLabel(form, model.Label12, {9120, 3000, 600, 255});
    form.button(model.Command4, {9720, 3000, 495, 255});
}

void layOutRotation(PatternWindow& model, FormBuilder& form) {
    describe(form.button(model.Command11, {8280, 5520, 240, 345}),
             "Rotate clockwise by a fifth step");
    describe(form.button(model.Command6, {8520, 5520, 720, 345}), "Rotate clockwise by one step");
    describe(form.button(model.Command9, {9240, 5520, 240, 345}), "Rotate clockwise by five steps");
    describe(form.button(model.Command12, {8280, 5880, 240, 345}),
             "Rotate anticlockwise by a fifth step");
    describe(form.button(model.Command7, {8520, 5880, 720, 345}),
             "Rotate anticlockwise by one step");
    describe(form.button(model.Command10, {9240, 5880, 240, 345}),
             "Rotate anticlockwise by five steps");
}

void layOutMenus(PatternWindow& model, FormBuilder& form) {
    form.menuItem(model.ISAVE);
    QMenu* others = form.menu("Others");
    for (MenuAction* item : {&model.Spotsize, &model.Rpitch, &model.UVWchange_change, &model.Fsize,
                             &model.Imagesize, &model.HKLMaxinput, &model.HOLZMaxinput})
        form.menuItem(*item, others);
    QMenu* map = form.menu("ZaxisMap");
    form.menuItem(model.Zaxisshow, map);
    form.menuItem(model.Zaxishide, map);
}

}  // namespace

void layOutPatternWindow(PatternWindow& model, FormBuilder& form) {
    layOutZoneAxis(model, form);

    // A picture made larger than its place stays under the controls.
    // The picture takes the room of a larger window; the controls right of
    // it move with its right edge.
    PictureView* picture = form.picture(model.Picture1, {0, 360});
    picture->lower();
    form.grows(picture);

    CheckBox* checks[] = {&model.Check1, &model.Check2, &model.Check3,
                          &model.Check4, &model.Check5, &model.Check6};
    const int tops[] = {240, 480, 840, 1200, 1560, 1920};
    for (int i = 0; i < 6; ++i) form.check(*checks[i], {8280, tops[i], 2055, 255});
    // Heads the column of display options: the row of the zone axis leaves
    // it free.
    form.check(model.Intensity, {8280, 0, 2055, 240});

    layOutFolz(model, form);

    // The mouse read-out.
    form.label(model.Label13, {8280, 3480, 2055, 375});
    form.label(model.Label14, {8280, 3960, 2055, 375});
    form.label(model.Label15, {8280, 4440, 2055, 375});

    form.button(model.Command2, {8280, 4920, 1095, 240});
    form.button(model.Command3, {8280, 5160, 1095, 240});
    layOutRotation(model, form);

    form.label(model.Label1, {8400, 6480, 840, 255});
    form.box(model.Text1, {9240, 6360, 855, 270});
    form.label(model.Label2, {8280, 6840, 960, 255});
    form.box(model.Text2, {9240, 6720, 855, 270});
    form.label(model.Label7, {8280, 7080, 960, 255});
    form.box(model.Text7, {9240, 7080, 855, 270});

    form.button(model.Command8, {8280, 7680, 735, 375});
    // The camera constant the pattern is drawn at, under Calc.
    form.label(model.LabelCc, {8280, 8100, 1320, 435})->setWordWrap(true);
    form.button(model.Command1, {9600, 8280, 735, 255});

    // Why a value was refused, along the top of the picture.
    QLabel* notice = form.label(model.Notice, {60, 390, 8040, 255}, kInputCaptionColor);
    notice->raise();
    form.follow(notice, Growth{false, false, true, false});

    layOutMenus(model, form);
}

}  // namespace quarlo::ui
