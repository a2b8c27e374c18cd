#pragma once

#include <cstdint>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/controls.hpp"
#include "forms/distance_hand_over.hpp"
#include "forms/form_window.hpp"
#include "forms/pixel_picture.hpp"
#include "forms/signal.hpp"
#include "image/box_drag.hpp"
#include "image/display_mapping.hpp"
#include "image/image_calibration.hpp"
#include "image/image_view.hpp"
#include "image/measurement_texts.hpp"
#include "image/sample_raster.hpp"
#include "image/spot_measurement.hpp"
#include "pattern/pattern_input.hpp"
#include "pattern/pattern_spot.hpp"

namespace quarlo {

class Application;

// The view: a square of 10000 twips, 662 pixels a side inside its border.
inline constexpr int kImageViewTwips = 10000;
inline constexpr int kImageViewPixels = 662;

// What the open dialog of "Image Load" lists: every kind the window reads
// first, then BMP files alone.
inline constexpr const char* kImageFileFilter =
    "All images|*.bmp *.dib *.png *.jpg *.jpeg *.tif *.tiff *.dm3 *.dm4 *.mrc *.mrcs *.map *.ccp4 "
    "*.st *.ali|BMP|*.bmp";

// The observed-image window "Diffraction Image": a recorded pattern loaded
// from a file, shown zoomed and panned, and measured by dragging boxes
// around the centre and two spots. It exists, hidden, from the main
// window's start-up on, because its copies of the wavelength, camera length
// and camera constant mirror the main window's boxes; the application wires
// the mirrors, the hand-over of the distances and "Calc".
class ImageWindow : public FormWindow {
  private:
    // The stored image and the view come first: the view control shows the
    // view raster.
    Application& app_;
    ImageView image_{kImageViewPixels, kImageViewPixels};

  public:
    explicit ImageWindow(Application& app);

    // The window's own start-up, run once when it is created: the centre is
    // measured next, both intervals are 1, and the stored magnification is
    // shown.
    void startUp();

    // Measurement: Option1 (index 0) the centre, Option2 spot 1, Option3 spot 2.
    // (three option buttons) what the next box measures: the centre, spot 1 or spot 2
    OptionGroup Option{*this, "Option", {"", "", ""}};
    // "CENTER X=": x of the measured centre (pixels)
    Label Label1{*this, "Label1", std::string(readout::kCenterX)};
    // "CENTER Y=": y of the measured centre (pixels)
    Label Label2{*this, "Label2", std::string(readout::kCenterY)};
    CheckBox Check1{*this, "Check1", "circle"};  // "circle": draws the circle through spot 1
    // "Diff 1 X=": x of spot 1 (pixels)
    Label Label3{*this, "Label3", std::string(readout::kSpot1X)};
    // "Diff 1 Y=": y of spot 1 (pixels)
    Label Label4{*this, "Label4", std::string(readout::kSpot1Y)};
    CheckBox Check2{*this, "Check2", "circle"};  // "circle": draws the circle through spot 2
    // "Diff 2 X=": x of spot 2 (pixels)
    Label Label5{*this, "Label5", std::string(readout::kSpot2X)};
    // "Diff 2 Y=": y of spot 2 (pixels)
    Label Label6{*this, "Label6", std::string(readout::kSpot2Y)};
    // "D1(mm)=": measured distance centre to spot 1 (mm)
    Label Label7{*this, "Label7", std::string(readout::kD1)};
    // "D2(mm)=": measured distance centre to spot 2 (mm)
    Label Label8{*this, "Label8", std::string(readout::kD2)};
    // "D1-D2(mm)=": measured distance spot 1 to spot 2 (mm)
    Label Label9{*this, "Label9", std::string(readout::kD1D2)};
    // "D1(A)=": spacing of spot 1, Cconst / D1 (A)
    Label Label13{*this, "Label13", std::string(readout::kD1Spacing)};
    // "D2(A)=": spacing of spot 2 (A)
    Label Label12{*this, "Label12", std::string(readout::kD2Spacing)};
    // "D1-D2(A)=": spacing of the difference (A)
    Label Label11{*this, "Label11", std::string(readout::kD1D2Spacing)};

    // Copies of the microscope constants and the image magnification.
    TextBox Text15{*this, "Text15"};  // "wave length=": copy of the main window's wavelength box
    // "camera length=": copy of the main window's camera-length box
    TextBox Text16{*this, "Text16"};
    TextBox Text36{*this, "Text36"};  // "C.C=": copy of the main window's camera-constant box
    // "Image_Mag=": image magnification (mm per pixel); Enter stores it in the parameter file
    TextBox Text30{*this, "Text30"};

    // Pan (picture buttons with triangles) and zoom.
    CommandButton Command8{*this, "Command8", ""};  // (triangle up) pans the view up
    CommandButton Command6{*this, "Command6", ""};  // (triangle left) pans the view left
    CommandButton Command3{*this, "Command3", ""};  // (triangle right) pans the view right
    CommandButton Command9{*this, "Command9", ""};  // (triangle down) pans the view down
    CommandButton Command1{*this, "Command1", "ZOOM UP"};  // "ZOOM UP": zooms in by 1.4142
    CommandButton Command2{*this, "Command2", "ZOOM DWN"};  // "ZOOM DWN": zooms out by 1.4142
    // "Clear": empties the view and the stored image
    CommandButton Command7{*this, "Command7", "Clear"};
    // The whole recording in the view, and one recorded pixel to a view
    // pixel from its corner. The mouse wheel over the view zooms about the
    // pointer.
    CommandButton ZoomFit{*this, "ZoomFit", "Fit"};
    CommandButton ActualSize{*this, "ActualSize", "1:1"};

    // Orders of the two spots, each with an up and a down button.
    TextBox Text1{*this, "Text1"};  // "Interval for D1=": order of spot 1: D1 is divided by it
    CommandButton Command10{*this, "Command10", ""};  // (up) order of spot 1 plus one
    CommandButton Command11{*this, "Command11", ""};  // (down) order of spot 1 minus one
    TextBox Text2{*this, "Text2"};  // "Interval for D2=": order of spot 2
    CommandButton Command13{*this, "Command13", ""};  // (up) order of spot 2 plus one
    CommandButton Command12{*this, "Command12", ""};  // (down) order of spot 2 minus one

    // "Calc": shows the main window and runs the indexing search
    CommandButton Command14{*this, "Command14", "Calc"};

    // The calculated pattern over the recording: its spots (ringed, with
    // their indices) at the measured centre, Image_Mag and the pattern's
    // camera constant and turn; the recorded spots it leaves unexplained in
    // a square. The note says what it still needs.
    CheckBox ShowPattern{*this, "ShowPattern", "calculated pattern"};
    Label PatternNote{*this, "PatternNote", ""};

    // Why a typed value was refused (empty while none is): the box keeps
    // the text, the window keeps using the value named here.
    Label InputNote{*this, "InputNote", ""};

    // Measures the centre and two spots found in the stored image, each as
    // a box dragged around it would.
    // "Auto": finds the centre and two spots and measures them as dragged boxes would
    CommandButton AutoSpots{*this, "AutoSpots", "Auto"};

    // The "Display" menu: how the recording's values are shown. The
    // automatic range (black and white at the 0.1 % and 99.9 % percentiles),
    // a minimum and maximum answered to a prompt, and the curve. The view is
    // redrawn at once; marks and measured values stay.
    MenuAction DisplayAutoRange{*this, "DisplayAutoRange", "Auto Range (0.1 % - 99.9 %)"};
    MenuAction DisplayMinMax{*this, "DisplayMinMax", "Minimum and Maximum..."};
    MenuAction DisplayLinear{*this, "DisplayLinear", "Linear"};
    MenuAction DisplayLog{*this, "DisplayLog", "Log"};
    MenuAction DisplayGamma{*this, "DisplayGamma", "Gamma..."};

    // The "Calibration" menu, for a file that carries one: each item shows
    // the file's figure and what it gives in a prompt, and applies the
    // answer only when the prompt is answered.
    MenuAction UseScale{*this, "UseScale", "Image_Mag from the File's Scale..."};
    MenuAction UseVoltage{*this, "UseVoltage", "Wavelength from the File's Voltage..."};

    // The view.
    // the view: drag a box around the centre or a spot
    PixelPicture Picture2{*this, "Picture2", image_.view(), kImageViewTwips};

    // "Image Load": loads a recorded pattern
    MenuAction Image_Load{*this, "Image_Load", "Image Load"};
    // "Magnification": asks for the image magnification
    MenuAction Magnification{*this, "Magnification", "Magnification"};
    MenuAction Close{*this, "Close", "Close"};  // "Close": hides the window

    const ImageView& image() const { return image_; }
    const SampleRaster& values() const { return values_; }
    const DisplayMapping& displayMapping() const { return mapping_; }
    const ImageCalibration& calibration() const { return calibration_; }
    // What the file's calibration is and gives, in one line (empty without one).
    const std::string& calibrationText() const { return calibrationText_; }
    const MeasuredPoints& points() const { return points_; }
    const BoxDrag& drag() const { return drag_; }
    int16_t Interval1() const { return interval1_; }
    int16_t Interval2() const { return interval2_; }
    // The name the open dialog returned last (empty when it was cancelled).
    const std::string& ImageFileName() const { return imageFileName_; }

    // A measurement hands its distances, with the image as their source, to
    // the main window's indexing boxes; the application passes them on.
    Signal<const DistanceHandOver&> distancesMeasured;

    // The pattern the calculated-pattern window drew last, to lay over the
    // recording.
    void setCalculatedPattern(const PatternInput& input);
    // The calculated spots the recording shows, in film millimetres as the
    // pattern places them (x right, y up); sent when they change.
    Signal<const std::vector<Point>&> calculatedSpotsSeen;

    // The application tells the window that the camera constant or the image
    // magnification changed elsewhere: the read-outs derived from them follow.
    void cameraConstantChanged();
    void magnificationChanged();

  private:
    void wireView();
    void wireMeasurement();
    void wireIntervals();
    void wireDisplay();
    void wireCalibration();
    void applyDisplay();
    void askRange();
    void askGamma();
    void showCalibration();
    void useScale();
    void useVoltage();
    void loadImage();
    void finishBox(int x, int y);
    void measureFoundSpots();
    // Locates the spot in `box` of `source` (the view, or the view without
    // its marks) and records it as `measuring`, marked on the view.
    void measureBoxAs(MeasureTarget measuring, const ViewBox& box, const Raster& source);
    void showPoint(MeasureTarget target, const LocatedSpot& spot);
    void handOver();
    // The distances of the measured points with the current magnification
    // and intervals, shown in the read-outs and, with `toMainWindow`, handed
    // over; after any change of those inputs once something was measured.
    void showDistances(bool toMainWindow);
    void showSpacings();
    void inputsChanged();
    void noteRefusal(const TextBox& box, std::string why);
    // The crosses of the measured points over the view, where the zoom and
    // pan now show them.
    void showMarks();
    // The calculated pattern over the view, added to `overlay`; what it
    // still needs when it cannot be drawn.
    // The calculated spots the recording shows go to `seen`.
    std::string drawCalculated(DisplayList& overlay, std::vector<Point>& seen);
    // The calculated spots and the recorded ones found, built again when
    // the pattern, the recording or the magnification changed.
    const std::vector<PatternSpot>& calculatedSpots();
    const std::vector<Point>& recordedSpots();
    void recordingChanged();
    MeasureTarget target() const;

    MeasuredPoints points_;
    BoxDrag drag_;
    int16_t interval1_ = 1;
    int16_t interval2_ = 1;
    // The distances of points measured under another zoom or pan, as the
    // view of the last measurement shows them.
    MeasuredPoints pointsInLastView() const;
    // Whether a box was measured, under which zoom and pan each point and
    // the last one was, and the distance texts shown.
    bool measured_ = false;
    std::array<std::optional<ViewMapping>, 3> pointMappings_;
    ViewMapping lastMapping_;
    HandOverTexts shownTexts_;
    // Where the points measured on this image lie, in stored pixels, so that
    // their crosses follow zoom and pan; by MeasureTarget.
    std::array<std::optional<Point>, 3> marks_;
    // The refusal of each box whose text is refused now.
    std::map<const TextBox*, std::string> refusals_;
    std::string imageFileName_;
    // The recording's own values, full range, as its file holds them, how
    // they are shown, and what the file says of how they were taken.
    SampleRaster values_;
    DisplayMapping mapping_;
    ImageCalibration calibration_;
    std::string calibrationText_;
    // The pattern to lay over the recording, its spots on the recording and
    // the recorded spots found (continuous stored pixels), and the spots
    // last said to be seen.
    std::optional<PatternInput> patternInput_;
    std::optional<std::vector<PatternSpot>> calculated_;
    float calculatedMag_ = 0;
    std::optional<std::vector<Point>> recorded_;
    std::vector<Point> seenSent_;
    // The image loaded last: the open dialog starts beside it.
    std::string lastImageFile_;
};

}  // namespace quarlo
