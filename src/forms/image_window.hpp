#pragma once

#include <cstdint>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "forms/controls.hpp"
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
    OptionGroup Option{*this, "Option", {"", "", ""}};
    Label Label1{*this, "Label1", std::string(readout::kCenterX)};
    Label Label2{*this, "Label2", std::string(readout::kCenterY)};
    CheckBox Check1{*this, "Check1", "circle"};
    Label Label3{*this, "Label3", std::string(readout::kSpot1X)};
    Label Label4{*this, "Label4", std::string(readout::kSpot1Y)};
    CheckBox Check2{*this, "Check2", "circle"};
    Label Label5{*this, "Label5", std::string(readout::kSpot2X)};
    Label Label6{*this, "Label6", std::string(readout::kSpot2Y)};
    Label Label7{*this, "Label7", std::string(readout::kD1)};
    Label Label8{*this, "Label8", std::string(readout::kD2)};
    Label Label9{*this, "Label9", std::string(readout::kD1D2)};
    Label Label13{*this, "Label13", std::string(readout::kD1Spacing)};
    Label Label12{*this, "Label12", std::string(readout::kD2Spacing)};
    Label Label11{*this, "Label11", std::string(readout::kD1D2Spacing)};

    // Copies of the microscope constants and the image magnification.
    TextBox Text15{*this, "Text15"};  // wavelength
    TextBox Text16{*this, "Text16"};  // camera length
    TextBox Text36{*this, "Text36"};  // camera constant
    TextBox Text30{*this, "Text30"};  // image magnification; Enter stores it

    // Pan (picture buttons with triangles) and zoom.
    CommandButton Command8{*this, "Command8", ""};  // up
    CommandButton Command6{*this, "Command6", ""};  // left
    CommandButton Command3{*this, "Command3", ""};  // right
    CommandButton Command9{*this, "Command9", ""};  // down
    CommandButton Command1{*this, "Command1", "ZOOM UP"};
    CommandButton Command2{*this, "Command2", "ZOOM DWN"};
    CommandButton Command7{*this, "Command7", "Clear"};
    // The whole recording in the view, and one recorded pixel to a view
    // pixel from its corner. The mouse wheel over the view zooms about the
    // pointer.
    CommandButton ZoomFit{*this, "ZoomFit", "Fit"};
    CommandButton ActualSize{*this, "ActualSize", "1:1"};

    // Orders of the two spots, each with an up and a down button.
    TextBox Text1{*this, "Text1"};
    CommandButton Command10{*this, "Command10", ""};  // up
    CommandButton Command11{*this, "Command11", ""};  // down
    TextBox Text2{*this, "Text2"};
    CommandButton Command13{*this, "Command13", ""};  // up
    CommandButton Command12{*this, "Command12", ""};  // down

    CommandButton Command14{*this, "Command14", "Calc"};

    // Why a typed value was refused (empty while none is): the box keeps
    // the text, the window keeps using the value named here.
    Label InputNote{*this, "InputNote", ""};

    // Measures the centre and two spots found in the stored image, each as
    // a box dragged around it would.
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
    PixelPicture Picture2{*this, "Picture2", image_.view(), kImageViewTwips};

    MenuAction Image_Load{*this, "Image_Load", "Image Load"};
    MenuAction Magnification{*this, "Magnification", "Magnification"};
    MenuAction Close{*this, "Close", "Close"};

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

    // A measurement gives the main window's distance boxes their texts; the
    // application writes them, whose change handling runs in turn.
    Signal<const HandOverTexts&> distancesMeasured;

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
    // The image loaded last: the open dialog starts beside it.
    std::string lastImageFile_;
};

}  // namespace quarlo
