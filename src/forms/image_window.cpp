#include "forms/image_window.hpp"

#include <cmath>

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "crystal/main_state.hpp"
#include "crystal/parameter_file.hpp"
#include "forms/application.hpp"
#include "forms/dialogs.hpp"

namespace quarlo {
namespace {

// A magnification worth keeping: a positive number that fits a 32-bit real.
bool usableMagnification(float value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

ImageWindow::ImageWindow(Application& app)
    : FormWindow("Diffimage", "Diffraction Image"), app_(app) {
    Text30.changed.connect([this] {
        MainState& s = app_.state;
        s.ImageMagO = parseSingle(Text30.text());
        s.ImageMag = s.ImageMagO;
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
}

void ImageWindow::startUp() {
    Text30.setText(spacedText(app_.state.ImageMagO));
}

}  // namespace quarlo
