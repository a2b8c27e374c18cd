#include "forms/image_window.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "crystal/main_state.hpp"
#include "crystal/parameter_file.hpp"
#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "forms/image_files.hpp"
#include "image/auto_spots.hpp"

namespace quarlo {
namespace {

// A magnification worth keeping: a positive number that fits a 32-bit real.
bool usableMagnification(float value) {
    return std::isfinite(value) && value > 0;
}

int optionIndex(MeasureTarget target) {
    switch (target) {
        case MeasureTarget::Center:
            return 0;
        case MeasureTarget::Spot1:
            return 1;
        case MeasureTarget::Spot2:
            return 2;
    }
    return 0;
}

}  // namespace

ImageWindow::ImageWindow(Application& app)
    : FormWindow("Diffimage", "Diffraction Image"), app_(app) {
    // A magnification that is no number, not above 0 or absurdly large is
    // refused: the previous one stays in use and the window says so.
    Text30.changed.connect([this] {
        MainState& s = app_.state;
        const std::optional<float> magnification = imageMagnificationFromText(Text30.text());
        if (!magnification) {
            noteRefusal(Text30, magnificationRefusal(s.ImageMagO));
            return;
        }
        noteRefusal(Text30, {});
        s.ImageMagO = *magnification;
        s.ImageMag = s.ImageMagO;
        inputsChanged();
    });
    Text30.enterPressed.connect([this] {
        const float magnification = app_.state.ImageMagO;
        if (!usableMagnification(magnification)) {
            app_.dialogs().message("Image Magnification",
                                   "The image magnification was not stored: it must be a "
                                   "positive number below 3.4E+38.");
            return;
        }
        const std::string error = writeParameterFile(app_.parameterFile(), magnification);
        if (!error.empty())
            app_.dialogs().message("Image Magnification",
                                   "The image magnification was not stored: " + error);
    });
    Close.triggered.connect([this] { hide(); });
    InputNote.setVisible(false);
    wireView();
    wireMeasurement();
    wireIntervals();
}

void ImageWindow::startUp() {
    Option.choose(optionIndex(MeasureTarget::Center));
    interval1_ = 1;
    Text1.setText(intervalText(interval1_));
    interval2_ = 1;
    Text2.setText(intervalText(interval2_));
    image_.resetZoomAndPan();
    Text30.setText(spacedText(app_.state.ImageMagO));
}

// ---- Loading, zoom and pan -----------------------------------------------------

void ImageWindow::wireView() {
    const auto redrawn = [this](auto change) {
        return [this, change] {
            change();
            showMarks();
        };
    };
    Command1.clicked.connect(redrawn([this] { image_.zoomUp(); }));
    Command2.clicked.connect(redrawn([this] { image_.zoomDown(); }));
    Command6.clicked.connect(redrawn([this] { image_.pan(PanButton::Left); }));
    Command3.clicked.connect(redrawn([this] { image_.pan(PanButton::Right); }));
    Command8.clicked.connect(redrawn([this] { image_.pan(PanButton::Up); }));
    Command9.clicked.connect(redrawn([this] { image_.pan(PanButton::Down); }));
    Command7.clicked.connect(redrawn([this] {
        image_.clear();
        marks_ = {};
    }));
    Image_Load.triggered.connect([this] { loadImage(); });
}

void ImageWindow::loadImage() {
    imageFileName_ = app_.dialogs().openFileName(kImageFileFilter, lastImageFile_);
    if (imageFileName_.empty()) {
        // Cancelled: zoom and pan start again, and the view shows them, so
        // that what is seen is what a box measures.
        image_.resetZoomAndPan();
        image_.RefreshView();
        showMarks();
        return;
    }
    ImageFiles* files = app_.imageFiles();
    ImageFileRead read = files ? files->load(imageFileName_)
                               : ImageFileRead{{}, imageFileName_ + ": images cannot be read here"};
    if (!read.image) {
        // The previous image, view, marks, zoom and pan all stay.
        app_.dialogs().message("Image Load", read.error);
        return;
    }
    lastImageFile_ = imageFileName_;
    image_.resetZoomAndPan();
    image_.show(std::move(*read.image));
    marks_ = {};
    showMarks();
    app_.state.ImageMag = app_.state.ImageMagO;
    Option.choose(optionIndex(MeasureTarget::Center));
}

// ---- Measurement -----------------------------------------------------------------

void ImageWindow::wireMeasurement() {
    Picture2.pressed.connect([this](int x, int y) { drag_.mouseDown(x, y); });
    Picture2.moved.connect([this](int x, int y) {
        if (!drag_.Dragging()) return;
        drag_.mouseMove(image_.view(), x, y);
        Picture2.refresh();
    });
    Picture2.released.connect([this](int x, int y) { finishBox(x, y); });
    AutoSpots.clicked.connect([this] { measureFoundSpots(); });
}

MeasureTarget ImageWindow::target() const {
    switch (Option.selected()) {
        case 1:
            return MeasureTarget::Spot1;
        case 2:
            return MeasureTarget::Spot2;
        default:
            return MeasureTarget::Center;
    }
}

void ImageWindow::finishBox(int x, int y) {
    const std::optional<ViewBox> box = drag_.mouseUp(image_.view(), x, y);
    if (!box) return;
    // A box dragged by hand reads the view as it is, marks and all.
    measureBoxAs(target(), *box, image_.view());
}

void ImageWindow::measureBoxAs(MeasureTarget measuring, const ViewBox& box,
                               const Raster& source) {
    const bool circle = (measuring == MeasureTarget::Spot1 && Check1.checked()) ||
                        (measuring == MeasureTarget::Spot2 && Check2.checked());
    const std::optional<LocatedSpot> spot = LocateSpot(source, box);
    std::optional<float> angle;
    if (spot) {
        angle = recordPoint(image_.view(), points_, measuring, *spot, circle);
        // The centre of the pixel measured, in stored pixels.
        marks_[static_cast<std::size_t>(optionIndex(measuring))] =
            Point{image_.PanX() + (spot->X + 0.5) * image_.Zoom(),
                  image_.PanY() + (spot->Y + 0.5) * image_.Zoom()};
    }
    showMarks();  // the box outline is gone, the mark drawn
    if (!spot) return;
    showPoint(measuring, *spot);
    if (angle) app_.state.AngleObserved = *angle;
    handOver();
    Option.choose(optionIndex(nextTarget(measuring)));
}

void ImageWindow::measureFoundSpots() {
    const std::variant<AutoBoxes, NoSpots> found = findAutoBoxes(image_.stored());
    if (const NoSpots* none = std::get_if<NoSpots>(&found)) {
        app_.dialogs().message("Auto", none->reason);
        return;
    }
    // The boxes are found on the stored image; the view shows it from the
    // pan offset, Zoom stored pixels to a view pixel.
    const auto onView = [this](const ViewBox& b) {
        const auto x = [this](int stored) {
            return static_cast<int>(std::floor((stored - image_.PanX()) / image_.Zoom()));
        };
        const auto y = [this](int stored) {
            return static_cast<int>(std::floor((stored - image_.PanY()) / image_.Zoom()));
        };
        return ViewBox{x(b.x0), y(b.y0), x(b.x1), y(b.y1)};
    };
    const AutoBoxes& stored = std::get<AutoBoxes>(found);
    const std::array<ViewBox, 3> boxes = {onView(stored.center), onView(stored.spot1),
                                          onView(stored.spot2)};
    const Raster& view = image_.view();
    for (const ViewBox& b : boxes)
        if (std::max(b.x0, b.x1) < 0 || std::max(b.y0, b.y1) < 0 ||
            std::min(b.x0, b.x1) >= view.width() || std::min(b.y0, b.y1) >= view.height()) {
            app_.dialogs().message("Auto", "the spots found lie outside the view");
            return;
        }
    // The recording's own values, never the marks drawn over them.
    const Raster& clean = image_.cleanView();
    measureBoxAs(MeasureTarget::Center, boxes[0], clean);
    measureBoxAs(MeasureTarget::Spot1, boxes[1], clean);
    measureBoxAs(MeasureTarget::Spot2, boxes[2], clean);
}

void ImageWindow::showPoint(MeasureTarget measured, const LocatedSpot& spot) {
    const PointLabels labels = pointLabels(measured, spot);
    switch (measured) {
        case MeasureTarget::Center:
            Label1.setCaption(labels.x);
            Label2.setCaption(labels.y);
            break;
        case MeasureTarget::Spot1:
            Label3.setCaption(labels.x);
            Label4.setCaption(labels.y);
            break;
        case MeasureTarget::Spot2:
            Label5.setCaption(labels.x);
            Label6.setCaption(labels.y);
            break;
    }
}

void ImageWindow::handOver() {
    measured_ = true;
    measuredZoom_ = image_.Zoom();
    showDistances(true);
}

void ImageWindow::inputsChanged() {
    // The main window's boxes follow while they hold the image's distances,
    // not once the user has typed distances of his own.
    if (measured_) showDistances(app_.state.ImageUsed == 1);
}

void ImageWindow::magnificationChanged() {
    inputsChanged();
}

void ImageWindow::cameraConstantChanged() {
    if (measured_) showSpacings();
}

void ImageWindow::showDistances(bool toMainWindow) {
    MainState& s = app_.state;
    const SpotDistances distances =
        spotDistances(points_, {s.ImageMag, measuredZoom_, interval1_, interval2_});
    // Distances beyond any box's reach show as no distance at all, never as
    // those of older inputs.
    shownTexts_ = handOverTexts(distances).value_or(HandOverTexts{});
    if (toMainWindow) {
        // The boxes' change handling clears ImageUsed; the distances now come
        // from the image all the same.
        distancesMeasured.emit(shownTexts_);
        s.ImageUsed = 1;
    }
    showSpacings();
}

void ImageWindow::showSpacings() {
    const DistanceLabels labels = distanceLabels(shownTexts_, app_.state.Cconst);
    Label7.setCaption(labels.Label7);
    Label8.setCaption(labels.Label8);
    Label9.setCaption(labels.Label9);
    // A distance of 0 has no spacing: its label shows none.
    Label13.setCaption(labels.Label13.value_or(std::string(readout::kD1Spacing)));
    Label12.setCaption(labels.Label12.value_or(std::string(readout::kD2Spacing)));
    Label11.setCaption(labels.Label11.value_or(std::string(readout::kD1D2Spacing)));
}

void ImageWindow::showMarks() {
    // A cross of the same few pixels at any zoom: centre and spot 1 red,
    // spot 2 green, as their circles.
    constexpr double kArm = 5;
    constexpr std::array<Rgb, 3> kColours = {Rgb{255, 0, 0}, Rgb{255, 0, 0}, Rgb{0, 255, 0}};
    const Raster& view = image_.view();
    DisplayList crosses;
    crosses.topLeft = {0, 0};
    crosses.bottomRight = {static_cast<double>(view.width()), static_cast<double>(view.height())};
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        if (!marks_[i]) continue;
        const double x = (marks_[i]->x - image_.PanX()) / image_.Zoom();
        const double y = (marks_[i]->y - image_.PanY()) / image_.Zoom();
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        crosses.add(draw::Line{{x - kArm, y}, {x + kArm, y}, kColours[i]});
        crosses.add(draw::Line{{x, y - kArm}, {x, y + kArm}, kColours[i]});
    }
    Picture2.setOverlay(std::move(crosses));
}

void ImageWindow::noteRefusal(const TextBox& box, std::string why) {
    if (why.empty())
        refusals_.erase(&box);
    else
        refusals_[&box] = std::move(why);
    std::string note;
    for (const auto& [refused, text] : refusals_) note += (note.empty() ? "" : "\n") + text;
    InputNote.setCaption(note);
    InputNote.setVisible(!note.empty());
}

// ---- Intervals ---------------------------------------------------------------------

void ImageWindow::wireIntervals() {
    // A typed order below 1 or beyond the 16-bit range is refused: the
    // previous one stays, and the window says so.
    const auto typed = [this](TextBox& box, int16_t& interval, std::string_view caption) {
        box.changed.connect([this, &box, &interval, caption] {
            const std::optional<int16_t> value = intervalFromText(box.text());
            if (!value) {
                noteRefusal(box, intervalRefusal(caption, interval));
                return;
            }
            noteRefusal(box, {});
            if (*value == interval) return;
            interval = *value;
            inputsChanged();
        });
    };
    const auto stepped = [this](CommandButton& button, TextBox& box, int16_t& interval,
                                int16_t (*step)(int16_t)) {
        button.clicked.connect([this, &box, &interval, step] {
            const int16_t before = interval;
            interval = step(interval);
            box.setText(intervalText(interval));
            if (interval != before) inputsChanged();
        });
    };
    typed(Text1, interval1_, "Interval for D1");
    typed(Text2, interval2_, "Interval for D2");
    stepped(Command10, Text1, interval1_, intervalUp);
    stepped(Command11, Text1, interval1_, intervalDown);
    stepped(Command13, Text2, interval2_, intervalUp);
    stepped(Command12, Text2, interval2_, intervalDown);
}

}  // namespace quarlo
