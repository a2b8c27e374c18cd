#include "forms/image_window.hpp"

#include "common/number_parse.hpp"
#include "crystal/main_state.hpp"
#include "crystal/parameter_file.hpp"
#include "forms/application.hpp"
#include "forms/dialogs.hpp"
#include "forms/main_window.hpp"

namespace quarlo {

ImageWindow::ImageWindow(Application& app)
    : FormWindow("Diffimage", "Diffraction Image"), app_(app) {
    // The constants mirror the main window's boxes, whose change handling
    // stores them and writes the texts back; equal texts end the exchange.
    Text15.onChange = [this] { app_.mainWindow().Text15.setText(Text15.text()); };
    Text16.onChange = [this] { app_.mainWindow().Text16.setText(Text16.text()); };
    Text36.onChange = [this] { app_.mainWindow().Text36.setText(Text36.text()); };
    Text30.onChange = [this] {
        MainState& s = app_.state;
        s.ImageMagO = static_cast<float>(parseNumber(Text30.text()));
        s.ImageMag = s.ImageMagO;
    };
    Text30.onEnter = [this] {
        const std::string error = writeParameterFile(app_.parameterFile(), app_.state.ImageMagO);
        if (!error.empty())
            app_.dialogs().message("Image Magnification",
                                   "The image magnification was not stored: " + error);
    };
    Close.onTrigger = [this] { hide(); };
}

void ImageWindow::startUp() {
    const MainWindow& main = app_.mainWindow();
    Text15.setText(main.Text15.text());
    Text16.setText(main.Text16.text());
    Text36.setText(main.Text36.text());
}

}  // namespace quarlo
