#include "cli/picture_output.hpp"

#include <QCoreApplication>
#include <QGuiApplication>

#include "cli/drawing_options.hpp"
#include "cli/invocation.hpp"
#include "render/picture_file.hpp"
#include "render/qt_message_capture.hpp"

namespace quarlo {
namespace {

// Painting text needs a QGuiApplication. quarlo-cli makes one on the
// offscreen platform the first time it writes a picture, so that it never
// needs a display; it lives to the end of the program. Qt's own notes (such
// as a missing runtime folder) are kept off the error output, which holds
// only quarlo-cli's one-line messages.
void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    silenceQtMessages();
    static int argc = 1;
    static char name[] = "quarlo-cli";
    static char* argv[] = {name, nullptr};
    static const QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

}  // namespace

void writeQtPictureFiles(const Invocation& inv, const DisplayList& picture, int width,
                         int height) {
    constexpr PictureFormat kFormats[] = {PictureFormat::Svg, PictureFormat::Png,
                                          PictureFormat::Bmp};
    for (std::size_t i = 0; i < kPictureOptions.size(); ++i) {
        const ParsedValue* file = inv.find(kPictureOptions[i].name);
        if (!file) continue;
        ensureGuiApplication();
        const std::string error =
            writePicture(file->text, picture, QSize(width, height), kFormats[i]);
        if (!error.empty())
            throw CommandError(std::string(kPictureOptions[i].name) + ": " + error, 1);
    }
}

}  // namespace quarlo
