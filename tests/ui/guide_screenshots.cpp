// Drives the five windows as a user would, through their models, and saves a
// picture of each for the user guide (tools/take-screenshots.sh runs it):
//   quarlo-guide-screenshots examples/aluminium_001.bmp docs/guide
//
// Silicon is typed into the main window and indexed from three typed
// distances; the [0 1 1] solution with spot 1 on 1 1 -1 is chosen, which
// draws its pattern and the zone-axis map. The image window loads the
// synthetic aluminium recording and measures it; the Utility window converts
// a voltage and gives the angle between two directions read off the map.
// Last, aluminium is typed and the measured distances indexed: the chosen
// pattern turns onto the recording. The pattern window is then made larger,
// and a large map is computed in the background.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "forms/application.hpp"
#include "forms/image_window.hpp"
#include "forms/main_window.hpp"
#include "forms/pattern_window.hpp"
#include "forms/utility_window.hpp"
#include "forms/zaxis_window.hpp"
#include "scripted_dialogs.hpp"
#include "ui/form_view.hpp"
#include "ui/qt_image_files.hpp"
#include "ui/qt_picture_files.hpp"
#include "ui/thread_job_runner.hpp"
#include "ui/views.hpp"

namespace {

using quarlo::ImageWindow;
using quarlo::MainWindow;
using quarlo::PatternWindow;
using quarlo::UtilityWindow;
using quarlo::ZaxisWindow;

// The nine indices at the start of a solution line: u v w, h1 k1 l1, h2 k2 l2.
using SolutionIndices = std::array<int, 9>;

std::optional<SolutionIndices> solutionIndices(const std::string& line) {
    std::istringstream in(line);
    SolutionIndices indices{};
    for (int& index : indices)
        if (!(in >> index)) return std::nullopt;
    return indices;
}

// Clicks the line of the solution list with zone axis [u v w] and spot 1 on
// h1 k1 l1, as given in `zoneAndSpot1`.
bool chooseSolution(MainWindow& main, std::array<int, 6> zoneAndSpot1) {
    const auto& lines = main.List1.items();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<SolutionIndices> indices = solutionIndices(lines[i]);
        if (indices && std::equal(zoneAndSpot1.begin(), zoneAndSpot1.end(), indices->begin())) {
            main.List1.click(static_cast<int>(i));
            return true;
        }
    }
    const auto& z = zoneAndSpot1;
    std::fprintf(stderr,
                 "quarlo-guide-screenshots: the search gave no [%d %d %d] solution from %d %d %d\n",
                 z[0], z[1], z[2], z[3], z[4], z[5]);
    return false;
}

// Silicon, its 111 reflection in the d-value calculator, an angle between
// two directions, the reflection list, and a [0 1 1] pattern indexed from
// two 111 spots 7.51 mm apart.
bool indexSilicon(MainWindow& main) {
    // The space group first: a then gives b, c and the angles of a cube.
    main.Text7.setText("227");
    main.Text1.setText("5.431");
    main.Text21.setText("1");
    main.Text22.setText("1");
    main.Text23.setText("1");
    // The angle between the zone axis to come and its neighbour [1 1 2].
    main.Frame1.choose(0);
    const char* directions[] = {"0", "1", "1", "1", "1", "2"};
    quarlo::TextBox* angleBoxes[] = {&main.Text46, &main.Text47, &main.Text48,
                                     &main.Text49, &main.Text50, &main.Text51};
    for (int i = 0; i < 6; ++i) angleBoxes[i]->setText(directions[i]);
    main.Command1.click();
    main.Text17.setText("6.51");
    main.Text18.setText("6.51");
    main.Text19.setText("7.51");
    main.Text20.setText("0.1");
    main.Calcstart.click();
    return chooseSolution(main, {0, 1, 1, 1, 1, -1});
}

// Indices on, and spot 1 clicked for the read-out of d, 2-theta and phi.
// Typed distances say nothing of where spot 1 lay, so it is drawn on +x at
// its calculated distance.
void readPattern(PatternWindow& pattern) {
    pattern.Check3.setChecked(true);
    pattern.Command8.click();
    pattern.Picture1.press({6.506, 0});
}

// Indices up to 2, and the neighbouring zone [1 1 2] typed in the last row.
void showMap(PatternWindow& pattern, ZaxisWindow& map) {
    pattern.Zaxisshow.trigger();
    map.Text1.setText("2");
    map.Text2.setText("2");
    map.Text3.setText("2");
    map.Text4.setText("1");
    map.Text5.setText("1");
    map.Text6.setText("2");
}

// A box dragged around (x, y) on the view, `half` pixels each way.
void dragBox(ImageWindow& image, int x, int y, int half) {
    image.Picture2.mouseDown(x - half, y - half);
    image.Picture2.mouseMove(x + half / 2, y + half / 2);
    image.Picture2.mouseMove(x + half, y + half);
    image.Picture2.mouseUp(x + half, y + half);
}

// The recording zoomed up once; centre, spot 200 and spot 220 measured with
// both circles drawn. At zoom 1/1.4142 they lie near these view pixels.
void measureRecording(MainWindow& main, ImageWindow& image) {
    main.IMAGEANALYSIS.trigger();
    image.Text30.setText("0.067");
    image.Image_Load.trigger();
    image.Command1.click();
    image.Check1.setChecked(true);
    image.Check2.setChecked(true);
    dragBox(image, 326, 340, 14);
    dragBox(image, 519, 250, 12);
    dragBox(image, 429, 58, 12);
}

// 200 kV to a wavelength and back, and the angle between [1 0 0] and
// [0 0 1] as the map's table gives their phi and theta.
void useUtility(MainWindow& main, const ZaxisWindow& map, UtilityWindow& utility) {
    main.UtilityMenu.trigger();
    utility.Text1.setText(map.Label_phi[0].caption());
    utility.Text2.setText(map.Label_theta[0].caption());
    utility.Text3.setText(map.Label_phi[2].caption());
    utility.Text4.setText(map.Label_theta[2].caption());
    utility.Text5.setText("200000");
    utility.Text6.setText("0.0251");
}

// Aluminium typed, the measured distances indexed with the image window's
// "Calc", and the [0 0 1] solution with spot 1 on 2 0 0 chosen: its pattern
// turns onto the recording.
bool indexRecording(MainWindow& main, ImageWindow& image) {
    main.Text7.setText("225");
    main.Text1.setText("4.0495");
    image.Command14.click();
    return chooseSolution(main, {0, 0, 1, 2, 0, 0});
}

// Spot 200 clicked where the recording has it, 25 degrees above +x.
void readTurnedPattern(PatternWindow& pattern) {
    pattern.Picture1.press({9.15, 4.22});
}

// Runs the computations at once, so that each step sees its results, until
// the background is asked for.
struct SwitchedRunner : quarlo::JobRunner {
    bool background = false;
    quarlo::SynchronousRunner now;
    quarlo::ui::ThreadJobRunner threads;
    void run(std::shared_ptr<quarlo::Progress> progress, quarlo::Job job,
             std::function<void(quarlo::Finish)> done) override {
        quarlo::JobRunner& runner = background ? static_cast<quarlo::JobRunner&>(threads) : now;
        runner.run(std::move(progress), std::move(job), std::move(done));
    }
};

bool save(const quarlo::ui::Views& views, const char* window, const QDir& folder,
          const char* file) {
    QWidget* view = views.view(window);
    // The window system shows and activates windows in its own time.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // No box shows its text selected or a cursor in the picture.
    if (QWidget* focused = view->focusWidget()) focused->clearFocus();
    const QString path = folder.filePath(file);
    if (!view->grab().save(path)) {
        std::fprintf(stderr, "quarlo-guide-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fputs("usage: quarlo-guide-screenshots RECORDING.bmp FOLDER [RECORDING16.tif]\n",
                   stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!folder.exists()) {
        std::fprintf(stderr, "quarlo-guide-screenshots: no folder %s\n", argv[2]);
        return 2;
    }

    // The stored magnification goes to a temporary folder, never to the
    // user's own parameter file.
    QTemporaryDir parameterFolder;
    quarlo::ScriptedDialogs dialogs;
    dialogs.answers.push_back(argv[1]);  // the open dialog of "Image Load"
    quarlo::ui::QtPictureFiles pictureFiles;
    quarlo::ui::QtImageFiles imageFiles;
    SwitchedRunner runner;
    quarlo::Application app({parameterFolder.filePath("Parameter_for_Quarlo").toStdString(),
                             &dialogs,
                             {},
                             &pictureFiles,
                             &imageFiles,
                             &runner});
    quarlo::ui::Views views(app);
    app.startUp();
    MainWindow& main = app.mainWindow();
    main.show();

    if (!indexSilicon(main)) return 1;
    PatternWindow& pattern = app.patternWindow();
    readPattern(pattern);
    ZaxisWindow& map = app.zaxisWindow();
    showMap(pattern, map);
    bool saved = save(views, "Main", folder, "main-window.png") &&
                 save(views, "Pattern", folder, "pattern-window.png") &&
                 save(views, "Zaxis", folder, "zone-axis-map.png");

    ImageWindow& image = app.imageWindow();
    measureRecording(main, image);
    saved = saved && save(views, "Diffimage", folder, "image-window.png");

    UtilityWindow& utility = app.utilityWindow();
    useUtility(main, map, utility);
    saved = saved && save(views, "Utility", folder, "utility-window.png");

    if (!indexRecording(main, image)) return 1;
    readTurnedPattern(pattern);
    saved = saved && save(views, "Pattern", folder, "pattern-from-recording.png");

    // With the calculated pattern over the recording, the pattern window
    // rings the spots the recording shows.
    image.ShowPattern.setChecked(true);
    saved = saved && save(views, "Pattern", folder, "pattern-window-seen-spots.png");
    image.ShowPattern.setChecked(false);

    // The pattern window made larger: the picture takes the room.
    if (QWidget* view = views.view("Pattern")) view->resize(view->size() + QSize(300, 160));
    saved = saved && save(views, "Pattern", folder, "pattern-window-resized.png");

    // A large map computed in the background, its progress shown.
    runner.background = true;
    map.show();
    map.Text2.setText("2");
    map.Text3.setText("2");
    map.Text1.setText("30000");
    QElapsedTimer computing;
    computing.start();
    while (computing.elapsed() < 900) QApplication::processEvents(QEventLoop::AllEvents, 20);
    saved = saved && save(views, "Zaxis", folder, "zone-axis-map-computing.png");
    map.Text1.setText("2");  // replaces the large map
    while (map.working()) QApplication::processEvents(QEventLoop::AllEvents, 20);

    // A 16-bit recording: shown with the automatic range, its centre and two
    // spots found by "Auto" on its own values.
    if (argc == 4) {
        dialogs.answers.push_back(argv[3]);
        image.Image_Load.trigger();
        image.AutoSpots.click();
        saved = saved && save(views, "Diffimage", folder, "image-window-16bit.png");
    }

    // A prompt or a message would mean a window was not in the state pictured.
    for (const std::string& text : dialogs.prompts)
        std::fprintf(stderr, "quarlo-guide-screenshots: unexpected prompt: %s\n", text.c_str());
    for (const std::string& text : dialogs.messages)
        std::fprintf(stderr, "quarlo-guide-screenshots: unexpected message: %s\n", text.c_str());
    if (!dialogs.answers.empty())
        std::fputs("quarlo-guide-screenshots: the recording was never asked for\n", stderr);
    if (!dialogs.prompts.empty() || !dialogs.messages.empty() || !dialogs.answers.empty()) return 1;
    return saved ? 0 : 1;
}
