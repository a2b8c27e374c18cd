#include "ui/form_view.hpp"

#include <QLayout>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include "forms/form_window.hpp"

#include "ui/binding.hpp"
#include "ui/form_builder.hpp"
#include "ui/stretch_area.hpp"

namespace quarlo::ui {

FormView::FormView(FormWindow& model, const FormLook& look, std::function<void()> onClose,
                   const std::function<void(FormBuilder&)>& layOut)
    : binding_(std::make_unique<WindowBinding>(model, *this, std::move(onClose))) {
    auto* area = new StretchArea(this);
    const QSize laidOut(fromTwips(look.size.width()), fromTwips(look.size.height()));
    area->resize(laidOut);
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, look.background);
    area->setPalette(palette);
    QFont font = area->font();
    font.setPixelSize(look.fontPixels);
    area->setFont(font);
    setCentralWidget(area);

    FormBuilder form(*this, *area, *binding_, look.size);
    layOut(form);
    showWork(model, *area);

    // The laid-out window is the smallest; it grows, the growing part
    // taking the new room.
    area->followByPlace();
    area->setLaidOutSize(laidOut);
    resize(sizeHint());
    setMinimumSize(sizeHint());
    binding_->sync();
}

// While a computation runs in the background the window keeps answering:
// a busy pointer over it says that work goes on, and once the work has
// taken half a second, a bar in the lower left corner says how far it got.
void FormView::showWork(FormWindow& model, StretchArea& area) {
    auto* bar = new QProgressBar(&area);
    bar->setObjectName("WorkProgress");
    bar->setRange(0, 100);
    bar->setFormat("computing %p%");
    bar->setGeometry(2, area.height() - 18, 200, 16);
    bar->hide();
    // Placed when shown, in the lower left corner of the area as it is then.
    area.follow(bar, Growth{false, true});
    auto* delay = new QTimer(this);
    delay->setSingleShot(true);
    delay->setInterval(kProgressDelayMs);
    auto* poll = new QTimer(this);
    poll->setInterval(100);
    const auto update = [&model, bar = QPointer<QProgressBar>(bar)] {
        if (!bar) return;
        const double done = model.progress();
        if (done < 0) {
            bar->setRange(0, 0);  // moves without saying how far
        } else {
            bar->setRange(0, 100);
            bar->setValue(static_cast<int>(done * 100));
        }
    };
    connect(delay, &QTimer::timeout, this, [bar, poll, update] {
        update();
        bar->move(2, bar->parentWidget()->height() - 18);
        bar->raise();
        bar->show();
        poll->start();
    });
    connect(poll, &QTimer::timeout, this, update);
    model.workingChanged.connect(
        [view = QPointer<FormView>(this), bar = QPointer<QProgressBar>(bar), delay, poll](bool working) {
            if (!view || !bar) return;
            if (working) {
                view->setCursor(Qt::BusyCursor);
                delay->start();
            } else {
                view->unsetCursor();
                delay->stop();
                poll->stop();
                bar->hide();
            }
        });
}

FormView::~FormView() = default;

}  // namespace quarlo::ui
