#include "forms/image_window.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <variant>

#include "common/number_parse.hpp"
#include "common/index_text.hpp"
#include "common/number_text.hpp"
#include "crystal/main_state.hpp"
#include "crystal/parameter_file.hpp"
#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "forms/image_files.hpp"
#include "image/auto_spots.hpp"
#include "image/spot_finder.hpp"
#include "image/spot_match.hpp"
#include "pattern/pattern_over_recording.hpp"
#include "utility/utility_calc.hpp"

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
        magnificationChanged();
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
    PatternNote.setVisible(false);
    ShowPattern.clicked.connect([this] { showMarks(); });
    wireView();
    wireMeasurement();
    wireIntervals();
    wireDisplay();
    wireCalibration();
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
    ZoomFit.clicked.connect(redrawn([this] { image_.zoomToFit(); }));
    ActualSize.clicked.connect(redrawn([this] { image_.actualSize(); }));
    // Zoomed about the pixel under the pointer, which stays under it.
    Picture2.wheeled.connect([this](int x, int y, int steps) {
        if (drag_.Dragging() || steps == 0) return;
        if (image_.zoomAbout({x + 0.5, y + 0.5}, steps)) showMarks();
    });
    Command7.clicked.connect(redrawn([this] {
        image_.clear();
        marks_ = {};
        values_ = SampleRaster();
        recordingChanged();
        calibration_ = ImageCalibration();
        showCalibration();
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
    ImageFileRead read =
        files ? files->load(imageFileName_)
              : ImageFileRead::failure(imageFileName_ + ": images cannot be read here");
    if (!read.image) {
        // The previous image, view, marks, zoom and pan all stay.
        app_.dialogs().message("Image Load", read.error);
        return;
    }
    lastImageFile_ = imageFileName_;
    image_.resetZoomAndPan();
    image_.show(std::move(*read.image));
    // A recording larger than the view is shown whole.
    const Raster& shown = image_.stored();
    if (shown.width() > image_.view().width() || shown.height() > image_.view().height())
        image_.zoomToFit();
    marks_ = {};
    // A reader that gives only the picture gives its colours as the values.
    values_ = read.values.empty() ? colourValues(image_.stored()) : std::move(read.values);
    recordingChanged();
    calibration_ = read.calibration;
    // Each recording starts with its kind's mapping: an 8-bit one as
    // recorded, any other with the automatic range (as the reader showed it).
    mapping_ = defaultMapping(values_.type());
    showCalibration();
    showMarks();
    if (!read.note.empty()) app_.dialogs().message("Image Load", imageFileName_ + ": " + read.note);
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
    // A grown window shows more of the recording at the same zoom; the
    // view's top-left corner, and so every measured point, stays in place.
    Picture2.resized.connect([this](int width, int height) {
        if (drag_.Dragging()) return;
        image_.resizeView(width, height);
        showMarks();
    });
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

void ImageWindow::measureBoxAs(MeasureTarget measuring, const ViewBox& box, const Raster& source) {
    const bool circle = (measuring == MeasureTarget::Spot1 && Check1.checked()) ||
                        (measuring == MeasureTarget::Spot2 && Check2.checked());
    const std::optional<LocatedSpot> spot = LocateSpot(source, box);
    std::optional<float> angle;
    if (spot) {
        const auto index = static_cast<std::size_t>(optionIndex(measuring));
        pointMappings_[index] = image_.mapping();
        lastMapping_ = image_.mapping();
        // The circle and the direction of spot 1 are taken from the points
        // where this view shows them, whatever view they were measured in.
        MeasuredPoints seen = pointsInLastView();
        angle = recordPoint(image_.view(), seen, measuring, *spot, circle);
        switch (measuring) {
            case MeasureTarget::Center:
                points_.CenterX = seen.CenterX;
                points_.CenterY = seen.CenterY;
                break;
            case MeasureTarget::Spot1:
                points_.Spot1X = seen.Spot1X;
                points_.Spot1Y = seen.Spot1Y;
                break;
            case MeasureTarget::Spot2:
                points_.Spot2X = seen.Spot2X;
                points_.Spot2Y = seen.Spot2Y;
                break;
        }
        // The centre of the pixel measured, in stored pixels.
        marks_[index] = image_.mapping().toStored({spot->X + 0.5, spot->Y + 0.5});
    }
    showMarks();  // the box outline is gone, the mark drawn
    if (!spot) return;
    showPoint(measuring, *spot);
    if (angle) app_.state.AngleObserved = *angle;
    handOver();
    Option.choose(optionIndex(nextTarget(measuring)));
}

void ImageWindow::measureFoundSpots() {
    // The spots are found on the recording's own values, never on the view
    // or its marks.
    const std::variant<AutoBoxes, NoSpots> found = findAutoBoxes(values_.view());
    if (const NoSpots* none = std::get_if<NoSpots>(&found)) {
        app_.dialogs().message("Auto", none->reason);
        return;
    }
    // The boxes are found on the stored image; the view shows it from the
    // pan offset, Zoom stored pixels to a view pixel.
    const auto onView = [this](const ViewBox& b) {
        // The view pixels that show the corners' stored pixels.
        const Point from = image_.mapping().toView({double(b.x0), double(b.y0)});
        const Point to = image_.mapping().toView({double(b.x1), double(b.y1)});
        const auto pixel = [](double at) { return static_cast<int>(std::floor(at)); };
        return ViewBox{pixel(from.x), pixel(from.y), pixel(to.x), pixel(to.y)};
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
    lastMapping_ = image_.mapping();
    showDistances(true);
}

MeasuredPoints ImageWindow::pointsInLastView() const {
    // Points measured under the last mapping keep their numbers exactly;
    // only those measured under another zoom or pan are carried over.
    MeasuredPoints p = points_;
    const auto carry = [this](const std::optional<ViewMapping>& mapping, float& x, float& y) {
        if (!mapping || *mapping == lastMapping_) return;
        const Point at = mapping->pixelIn(lastMapping_, {x, y});
        x = static_cast<float>(at.x);
        y = static_cast<float>(at.y);
    };
    carry(pointMappings_[0], p.CenterX, p.CenterY);
    carry(pointMappings_[1], p.Spot1X, p.Spot1Y);
    carry(pointMappings_[2], p.Spot2X, p.Spot2Y);
    return p;
}

void ImageWindow::inputsChanged() {
    // The main window's boxes follow while they hold the image's distances,
    // not once the user has typed distances of his own.
    if (measured_) showDistances(app_.state.ImageUsed == 1);
}

void ImageWindow::magnificationChanged() {
    inputsChanged();
    showMarks();
}

void ImageWindow::cameraConstantChanged() {
    if (measured_) showSpacings();
}

void ImageWindow::showDistances(bool toMainWindow) {
    MainState& s = app_.state;
    const SpotDistances distances =
        spotDistances(pointsInLastView(), {s.ImageMag, lastMapping_.zoom, interval1_, interval2_});
    // Distances beyond any box's reach show as no distance at all, never as
    // those of older inputs.
    shownTexts_ = handOverTexts(distances).value_or(HandOverTexts{});
    if (toMainWindow) distancesMeasured.emit({shownTexts_, DistanceSource::Image});
    showSpacings();
}

void ImageWindow::showSpacings() {
    const DistanceLabels labels = distanceLabels(shownTexts_, app_.state.Cconst);
    Label7.setCaption(labels.D1);
    Label8.setCaption(labels.D2);
    Label9.setCaption(labels.D1D2);
    // A distance of 0 has no spacing: its label shows none.
    Label13.setCaption(labels.D1Spacing.value_or(std::string(readout::kD1Spacing)));
    Label12.setCaption(labels.D2Spacing.value_or(std::string(readout::kD2Spacing)));
    Label11.setCaption(labels.D1D2Spacing.value_or(std::string(readout::kD1D2Spacing)));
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
    // The calculated pattern lies under the crosses.
    std::vector<Point> seen;
    const std::string note = ShowPattern.checked() ? drawCalculated(crosses, seen) : "";
    PatternNote.setCaption(note);
    PatternNote.setVisible(!note.empty());
    if (seen != seenSent_) {
        seenSent_ = std::move(seen);
        calculatedSpotsSeen.emit(seenSent_);
    }
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        if (!marks_[i]) continue;
        const auto [x, y] = image_.mapping().toView(*marks_[i]);
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        crosses.add(draw::Line{{x - kArm, y}, {x + kArm, y}, kColours[i]});
        crosses.add(draw::Line{{x, y - kArm}, {x, y + kArm}, kColours[i]});
    }
    Picture2.setOverlay(std::move(crosses));
}

// ---- The calculated pattern over the recording --------------------------------

void ImageWindow::setCalculatedPattern(const PatternInput& input) {
    patternInput_ = input;
    calculated_.reset();
    if (ShowPattern.checked()) showMarks();
}

void ImageWindow::recordingChanged() {
    calculated_.reset();
    recorded_.reset();
}

const std::vector<PatternSpot>& ImageWindow::calculatedSpots() {
    const float mag = app_.state.ImageMag;
    if (!calculated_ || calculatedMag_ != mag) {
        // As far as the recording's diagonal: every spot on it, wherever
        // the centre lies.
        const double reach = std::hypot(static_cast<double>(values_.width()), static_cast<double>(values_.height())) * mag;
        calculated_ = patternInput_ ? patternOverRecording(*patternInput_, reach)
                                    : std::vector<PatternSpot>{};
        calculatedMag_ = mag;
    }
    return *calculated_;
}

const std::vector<Point>& ImageWindow::recordedSpots() {
    if (!recorded_) {
        recorded_.emplace();
        // Found on the recording's own values; pixel centres lie at whole
        // numbers there, at halves in the view's mapping.
        for (const FoundSpot& spot : findSpots(values_.view()).spots)
            recorded_->push_back({spot.x + 0.5, spot.y + 0.5});
    }
    return *recorded_;
}

std::string ImageWindow::drawCalculated(DisplayList& overlay, std::vector<Point>& seen) {
    if (!patternInput_) return "Choose a solution: its pattern is laid over the recording.";
    if (values_.empty()) return "Load a recording.";
    if (!pointMappings_[0]) return "Measure the centre: the pattern is laid over it.";
    const float mag = app_.state.ImageMag;
    if (!usableMagnification(mag)) return "Give Image_Mag: it scales the pattern.";
    const std::vector<PatternSpot>& spots = calculatedSpots();
    if (spots.empty()) return "The calculated pattern has no spots on the recording.";

    // The film (mm, y up) about the measured centre, Image_Mag mm a stored pixel.
    const Point centre =
        pointMappings_[0]->toStored({points_.CenterX + 0.5, points_.CenterY + 0.5});
    std::vector<Point> calculated;
    calculated.reserve(spots.size());
    for (const PatternSpot& spot : spots)
        calculated.push_back({centre.x + spot.x / mag, centre.y - spot.y / mag});
    // A recorded spot is explained within the search's own distance
    // tolerance, and at least within two pixels.
    const double tolerance = std::max(2.0, double{app_.state.Derror} / mag);
    const std::vector<Point>& recorded = recordedSpots();
    const SpotMatch match = matchSpots(calculated, recorded, tolerance);

    constexpr Rgb kCalculated{0, 220, 255};
    constexpr Rgb kUnexplained{255, 0, 255};
    constexpr double kRadius = 7;
    constexpr double kSquare = 5;
    const ViewMapping& mapping = image_.mapping();
    const double width = overlay.bottomRight.x;
    const double height = overlay.bottomRight.y;
    const auto onView = [&](Point at) {
        return at.x > -20 && at.y > -20 && at.x < width + 20 && at.y < height + 20;
    };
    overlay.add(draw::FillMode{false});
    overlay.add(draw::ForeColour{kCalculated});
    for (std::size_t i = 0; i < spots.size(); ++i) {
        if (match.calculatedSeen[i]) seen.push_back({spots[i].x, spots[i].y});
        const Point at = mapping.toView(calculated[i]);
        if (!onView(at)) continue;
        overlay.add(draw::Circle{at, kRadius, kCalculated});
        overlay.add(draw::MoveTo{{at.x + kRadius, at.y + 1}});
        overlay.add(draw::TextLine{indexTripleText(spots[i].h, spots[i].k, spots[i].l), {}});
    }
    for (std::size_t j = 0; j < recorded.size(); ++j) {
        if (match.recordedExplained[j]) continue;
        const Point at = mapping.toView(recorded[j]);
        if (!onView(at)) continue;
        const Point corners[] = {{at.x - kSquare, at.y - kSquare},
                                 {at.x + kSquare, at.y - kSquare},
                                 {at.x + kSquare, at.y + kSquare},
                                 {at.x - kSquare, at.y + kSquare}};
        for (int k = 0; k < 4; ++k)
            overlay.add(draw::Line{corners[k], corners[(k + 1) % 4], kUnexplained});
    }
    return "";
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

// ---- Display ---------------------------------------------------------------------

namespace {

// A value of the range as the boxes show it: six significant digits, no locale.
std::string rangeText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

}  // namespace

void ImageWindow::wireDisplay() {
    mapping_ = defaultMapping(SampleType::UInt8);
    const auto choose = [this](auto change) {
        return [this, change] {
            change();
            applyDisplay();
        };
    };
    DisplayAutoRange.triggered.connect(choose([this] { mapping_.automatic = true; }));
    DisplayLinear.triggered.connect(
        choose([this] { mapping_.curve = quarlo::DisplayCurve::Linear; }));
    DisplayLog.triggered.connect(choose([this] { mapping_.curve = quarlo::DisplayCurve::Log; }));
    DisplayMinMax.triggered.connect([this] { askRange(); });
    DisplayGamma.triggered.connect([this] { askGamma(); });
}

// A minimum and maximum answered replace the automatic range; the prompt
// offers the range shown now.
void ImageWindow::askRange() {
    const DisplayRange shown = mappedRange(values_.view(), mapping_);
    const std::string answer =
        app_.dialogs().inputBox("Values shown black and white (minimum,maximum):", "Display",
                                rangeText(shown.low) + "," + rangeText(shown.high));
    if (answer.empty()) return;
    // Two numbers with a comma between them, the first below the second.
    const std::size_t comma = answer.find(',');
    double low = NAN, high = NAN;
    if (comma != std::string::npos) {
        low = parseLeadingNumber(answer.substr(0, comma)).value_or(NAN);
        high = parseLeadingNumber(answer.substr(comma + 1)).value_or(NAN);
    }
    if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) {
        app_.dialogs().message("Display",
                               "The range was not changed: give two numbers, the minimum below "
                               "the maximum, as \"100,5000\".");
        return;
    }
    mapping_.automatic = false;
    mapping_.minimum = low;
    mapping_.maximum = high;
    applyDisplay();
}

void ImageWindow::askGamma() {
    const std::string answer = app_.dialogs().inputBox(
        "Gamma (the view shows the values' share of the range to this power):", "Display",
        rangeText(mapping_.gamma));
    if (answer.empty()) return;
    const std::optional<double> gamma = parseLeadingNumber(answer);
    if (!gamma || !std::isfinite(*gamma) || *gamma <= 0 || *gamma > 100) {
        app_.dialogs().message("Display",
                               "The gamma was not changed: it must be a number above 0 and at "
                               "most 100.");
        return;
    }
    mapping_.gamma = *gamma;
    mapping_.curve = quarlo::DisplayCurve::Gamma;
    applyDisplay();
}

// The stored image is drawn anew from the values; the view keeps its zoom,
// pan and marks.
void ImageWindow::applyDisplay() {
    if (values_.empty()) return;
    const DisplayRange range = mappedRange(values_.view(), mapping_);
    DisplayMapping fixed = mapping_;
    fixed.automatic = false;
    fixed.minimum = range.low;
    fixed.maximum = range.high;
    image_.restyle(mapToDisplay(values_.view(), fixed));
    Picture2.refresh();
}

// ---- Calibration carried by the file ----------------------------------------------

void ImageWindow::wireCalibration() {
    UseScale.triggered.connect([this] { useScale(); });
    UseVoltage.triggered.connect([this] { useVoltage(); });
    showCalibration();
}

void ImageWindow::showCalibration() {
    const ImageCalibration& c = calibration_;
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += (text.empty() ? "" : ", ") + part;
    };
    if (c.scale) add(rangeText(*c.scale) + " " + c.scaleUnit + " per pixel");
    if (c.voltageKv) add(rangeText(*c.voltageKv) + " kV");
    if (c.cameraLengthMm) add("camera length " + rangeText(*c.cameraLengthMm) + " mm");
    calibrationText_ = text;
    UseScale.setVisible(c.reciprocalAngstromsPerPixel().has_value());
    UseVoltage.setVisible(c.voltageKv.has_value());
}

// Image_Mag from the file's reciprocal scale and the camera constant: one
// pixel spans C.C x scale millimetres of the film. The prompt shows both and
// offers the product; its answer is taken as typed into "Image_Mag=".
void ImageWindow::useScale() {
    const std::optional<double> perPixel = calibration_.reciprocalAngstromsPerPixel();
    if (!perPixel) return;
    const double offered = app_.state.Cconst * *perPixel;
    if (!(std::isfinite(offered) && offered > 0)) {
        app_.dialogs().message("Image Magnification",
                               "The file's scale gives no magnification: type the camera "
                               "constant C.C first.");
        return;
    }
    const std::string answer = app_.dialogs().inputBox(
        "The file: " + calibrationText_ + ". With C.C=" + rangeText(app_.state.Cconst) +
            " mm A, Image_Mag (mm per pixel) = C.C x " + rangeText(*perPixel) + " 1/A =",
        "Image Magnification", rangeText(offered));
    if (answer.empty()) return;
    const float magnification = parseSingle(answer);
    if (!usableMagnification(magnification)) {
        app_.dialogs().message("Image Magnification",
                               "The image magnification was not changed: it must be a "
                               "positive number below 3.4E+38.");
        return;
    }
    Text30.setText(spacedText(magnification));
    app_.state.ImageMag = magnification;
    // Distances measured before are handed over again at the new scale.
    if (measured_) handOver();
}

void ImageWindow::useVoltage() {
    if (!calibration_.voltageKv) return;
    const std::optional<float> lambda =
        wavelengthFromVoltage(static_cast<float>(*calibration_.voltageKv * 1000));
    if (!lambda || !std::isfinite(*lambda)) return;
    const std::string answer =
        app_.dialogs().inputBox("The file: " + calibrationText_ + ". The wavelength (A) at " +
                                    rangeText(*calibration_.voltageKv) + " kV =",
                                "Wavelength", plainText(*lambda));
    if (answer.empty()) return;
    Text15.setText(answer);
}

}  // namespace quarlo
