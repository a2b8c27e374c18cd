// Random user actions on the window models. The input first says what the
// parameter file holds at start-up, then is a sequence of actions: a control
// of a window shown (the main window always), found by its place in
// FormWindow::controls() (so controls added later are driven too) or by its
// name, and what the user does with it. Prompts and file dialogs are answered from the input
// as well (file names always inside the sandbox), or cancelled; picture
// saves and image files are served from the input too.
//
// Checked: start-up takes the stored magnification, or the default when the
// file gives none; after every action the busy pointer is down again and the
// parameter file, once written, reads back; every prompt and message has a
// text.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/number_text.hpp"
#include "crystal/main_state.hpp"
#include "crystal/parameter_file.hpp"
#include "forms/application.hpp"
#include "forms/controls.hpp"
#include "forms/dialogs.hpp"
#include "forms/form_window.hpp"
#include "forms/image_files.hpp"
#include "forms/picture.hpp"
#include "forms/picture_files.hpp"
#include "forms/pixel_picture.hpp"
#include "image/raster.hpp"
#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "sandbox.hpp"

namespace quarlo::fuzz {
namespace {

constexpr int kMostActions = 200;
constexpr std::size_t kLongestText = 40;

// Answers dialogs from the fuzz input.
class FuzzDialogs : public Dialogs {
  public:
    explicit FuzzDialogs(FuzzInput& input) : input_(input) {}

    std::string inputBox(std::string_view prompt, std::string_view, std::string_view) override {
        FUZZ_CHECK(!prompt.empty(), "a prompt without a text");
        return input_.flag() ? input_.line(kLongestText) : std::string();
    }
    std::string openFileName(std::string_view, std::string_view) override { return fileName(); }
    std::string saveFileName(std::string_view, std::string_view) override { return fileName(); }
    void message(std::string_view, std::string_view text) override {
        FUZZ_CHECK(!text.empty(), "a message without a text");
    }

  private:
    // Cancel, a cell file, a file that is not one, a folder, a missing
    // folder, or a name from the input.
    std::string fileName() {
        switch (input_.byte() % 6) {
            case 0:
                return {};
            case 1:
                return (sandbox() / "gold.cell").string();
            case 2:
                return (sandbox() / "notes.txt").string();
            case 3:
                return sandbox().string();
            case 4:
                return (sandbox() / "missing" / "x.cell").string();
            default:
                return inSandbox(input_.line(kLongestText)).string();
        }
    }

    FuzzInput& input_;
};

// Saves pictures nowhere; a save succeeds or fails as the input says.
class FuzzPictureFiles : public PictureFiles {
  public:
    explicit FuzzPictureFiles(FuzzInput& input) : input_(input) {}
    std::string saveBmp(const std::string& path, const Picture& picture) override {
        FUZZ_CHECK(picture.sizeTwips() > 0, "a picture of size " + std::to_string(picture.sizeTwips()));
        if (input_.flag()) return path + ": cannot write the file (No space left on device)";
        return {};
    }

  private:
    FuzzInput& input_;
};

// Image files whose pixels the input gives (up to 64 x 64), or that cannot
// be read.
class FuzzImageFiles : public ImageFiles {
  public:
    explicit FuzzImageFiles(FuzzInput& input) : input_(input) {}
    ImageFileRead load(const std::string& path) override {
        if (input_.flag()) return ImageFileRead::failure(path + ": cannot read the image");
        const int width = 1 + static_cast<int>(input_.pick(64));
        const int height = 1 + static_cast<int>(input_.pick(64));
        Raster raster(width, height, 0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) raster.set(x, y, input_.byte() * 65793);
        return ImageFileRead::picture(std::move(raster));
    }

  private:
    FuzzInput& input_;
};

// A control of a shown window by its place: a window, then a control of it.
Control* controlByPlace(const std::vector<FormWindow*>& shown, FuzzInput& input) {
    const std::vector<Control*>& controls = shown[input.pick(shown.size())]->controls();
    return controls.empty() ? nullptr : controls[input.pick(controls.size())];
}

// A control of a shown window by "Window.Control" (as "Main.Calcstart"), so
// that a corpus file written by hand keeps its meaning as windows gain
// controls.
Control* controlByName(const std::vector<FormWindow*>& shown, const std::string& name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) return nullptr;
    for (FormWindow* window : shown)
        if (window->name() == name.substr(0, dot)) return window->control(name.substr(dot + 1));
    return nullptr;
}

void act(Control& control, FuzzInput& input) {
    if (auto* box = dynamic_cast<TextBox*>(&control)) {
        switch (input.byte() % 4) {
            case 0:
                box->setText(input.line(kLongestText));
                break;
            case 1: {  // typed one character at a time, as a user does
                std::string typed = box->text();
                for (const char c : input.line(kLongestText)) {
                    typed += c;
                    box->setText(typed);
                }
                break;
            }
            case 2:
                box->pressEnter();
                break;
            default: {  // backspace
                std::string text = box->text();
                if (!text.empty()) text.pop_back();
                box->setText(text);
            }
        }
    } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
        if (!list->items().empty()) list->click(static_cast<int>(input.pick(list->items().size())));
    } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        if (input.flag() && !combo->items().empty())
            combo->choose(static_cast<int>(input.pick(combo->items().size())));
        else if (combo->editable())
            combo->setText(input.line(kLongestText));
    } else if (auto* check = dynamic_cast<CheckBox*>(&control)) {
        check->setChecked(!check->checked());
    } else if (auto* options = dynamic_cast<OptionGroup*>(&control)) {
        if (!options->captions().empty())
            options->choose(static_cast<int>(input.pick(options->captions().size())));
    } else if (auto* button = dynamic_cast<CommandButton*>(&control)) {
        button->click();
    } else if (auto* menu = dynamic_cast<MenuAction*>(&control)) {
        menu->trigger();
    } else if (auto* picture = dynamic_cast<Picture*>(&control)) {
        // A mouse press: finite user coordinates around the picture's.
        const auto coordinate = [&input] {
            return static_cast<int16_t>(input.pick(65536)) / 100.0;
        };
        picture->press({coordinate(), coordinate()});
    } else if (auto* pixels = dynamic_cast<PixelPicture*>(&control)) {
        // A drag: a press, a few moves and a release, each anywhere from 100
        // pixels before the area to 100 beyond it; now and then a lone move
        // or release.
        const auto coordinate = [&input](int side) {
            return static_cast<int>(input.pick(static_cast<std::size_t>(side) + 200)) - 100;
        };
        const int width = pixels->raster().width();
        const int height = pixels->raster().height();
        int x = coordinate(width), y = coordinate(height);
        if (input.flag()) pixels->mouseDown(x, y);
        for (int moves = input.byte() % 4; moves > 0; --moves) {
            x = coordinate(width);
            y = coordinate(height);
            pixels->mouseMove(x, y);
        }
        if (input.flag()) pixels->mouseUp(x, y);
    }
}

}  // namespace
}  // namespace quarlo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarlo;
    using namespace quarlo::fuzz;
    emptySandbox();
    std::ofstream(sandbox() / "gold.cell", std::ios::binary)
        << "4.08,4.08,4.08,90,90,90,\"F\",225,\"abc\"\r\n";
    std::ofstream(sandbox() / "notes.txt", std::ios::binary) << "not a cell file\n";
    // In a folder of its own, out of reach of the file dialogs' answers.
    const std::filesystem::path parameterFile = sandbox() / "settings" / "Parameter_for_Quarlo";
    std::filesystem::create_directory(parameterFile.parent_path());

    FuzzInput input(data, size);
    if (input.flag()) std::ofstream(parameterFile, std::ios::binary) << input.line(kLongestText);

    FuzzDialogs dialogs(input);
    FuzzPictureFiles pictureFiles(input);
    FuzzImageFiles imageFiles(input);
    bool ended = false;
    Application app({parameterFile, &dialogs, [&ended] { ended = true; }, &pictureFiles, &imageFiles});
    std::vector<FormWindow*> windows;
    app.windowCreated.connect([&windows](FormWindow& window) { windows.push_back(&window); });
    app.startUp();
    FUZZ_CHECK(!windows.empty(), "no window after start-up");
    // The stored magnification when the file gives one, else the default; as
    // its box shows it (7 digits), which its change handler reads back.
    const std::string stored = plainText(readParameterFile(parameterFile).value_or(kDefaultImageMag));
    FUZZ_CHECK(plainText(app.state.ImageMagO) == stored && app.state.ImageMag == app.state.ImageMagO,
               "start-up magnification " + plainText(app.state.ImageMagO) + ", stored " + stored);

    for (int action = 0; action < kMostActions && !ended && !input.empty(); ++action) {
        std::vector<FormWindow*> shown;
        for (FormWindow* window : windows)
            if (window == windows.front() || window->visible()) shown.push_back(window);
        Control* control = input.flag() ? controlByName(shown, input.line(kLongestText))
                                        : controlByPlace(shown, input);
        if (!control || !control->visible()) continue;
        act(*control, input);

        for (const FormWindow* w : windows) FUZZ_CHECK(!w->busy(), w->name() + " stays busy");
        std::error_code error;
        if (std::filesystem::exists(parameterFile, error) && !readParameterFile(parameterFile)) {
            // Unreadable only when the input made it so before start-up.
            std::ifstream in(parameterFile, std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            FUZZ_CHECK(!text.ends_with("\r\n"), "the magnification stored does not read back: " + text);
        }
    }
    return 0;
}
