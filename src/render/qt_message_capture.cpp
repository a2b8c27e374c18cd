/*
 * Routes Qt messages through one handler placed in front of the previous handler. On a thread with
 * a live capture, messages go to its innermost capture; otherwise they go to the earlier handler
 * unless silenced. Captures nest per thread through outer_. When library error output is captured,
 * the outermost capture points fd 2 at an unlinked temporary file, then on text() or destruction
 * restores it and adds the written lines.
 */
#include "render/qt_message_capture.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace quarlo {
namespace {

// Captures must be destroyed in reverse order of construction, because each destructor restores
// the one it replaced.
thread_local QtMessageCapture* innermost = nullptr;
QtMessageHandler outerHandler = nullptr;
std::atomic<bool> silent{false};
std::atomic<bool> errorOutputCaptured{false};

void route(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (innermost) {
        innermost->add(text.toStdString());
        return;
    }
    if (silent) return;
    if (outerHandler) outerHandler(type, context, text);
}

// Put in front of whatever handler is installed, once.
void installRoute() {
    static std::once_flag once;
    // Installing the route twice would make outerHandler route itself and recurse forever.
    std::call_once(once, [] { outerHandler = qInstallMessageHandler(route); });
}

// A file that takes the error output's place, unlinked at once.
int temporaryFile() {
    char name[] = "/tmp/quarlo-stderr-XXXXXX";
    const int fd = ::mkstemp(name);
    // Unlinking at once means the file disappears when its descriptor is closed.
    if (fd >= 0) ::unlink(name);
    return fd;
}

}  // namespace

QtMessageCapture::QtMessageCapture() : outer_(innermost) {
    installRoute();
    innermost = this;
    // Only the outermost capture redirects the error output; nested ones share its file.
    if (!errorOutputCaptured || outer_) return;
    // Flushing first sends earlier buffered output to the real error output, not to the file.
    std::fflush(stderr);
    capturedErrorOutput_ = temporaryFile();
    if (capturedErrorOutput_ < 0) return;
    savedErrorOutput_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedErrorOutput_ < 0 || ::dup2(capturedErrorOutput_, STDERR_FILENO) < 0) {
        if (savedErrorOutput_ >= 0) ::close(savedErrorOutput_);
        ::close(capturedErrorOutput_);
        savedErrorOutput_ = capturedErrorOutput_ = -1;
    }
}

QtMessageCapture::~QtMessageCapture() {
    endErrorOutputCapture();
    innermost = outer_;
}

void QtMessageCapture::endErrorOutputCapture() {
    // Makes a second call a no-op, so text() followed by the destructor reads the file only once.
    if (savedErrorOutput_ < 0) return;
    std::fflush(stderr);
    ::dup2(savedErrorOutput_, STDERR_FILENO);
    ::close(savedErrorOutput_);
    savedErrorOutput_ = -1;
    // Its lines, in the order written.
    std::string written;
    char buffer[4096];
    ::lseek(capturedErrorOutput_, 0, SEEK_SET);
    // Reads to the end but appends only while under 4096 bytes, keeping at most 8191 bytes.
    for (ssize_t got; (got = ::read(capturedErrorOutput_, buffer, sizeof buffer)) > 0;)
        if (written.size() < 4096) written.append(buffer, static_cast<std::size_t>(got));
    ::close(capturedErrorOutput_);
    capturedErrorOutput_ = -1;
    std::size_t start = 0;
    while (start < written.size()) {
        std::size_t end = written.find('\n', start);
        if (end == std::string::npos) end = written.size();
        add(written.substr(start, end - start));
        start = end + 1;
    }
}

const std::string& QtMessageCapture::text() {
    endErrorOutputCapture();
    return text_;
}

void QtMessageCapture::add(const std::string& message) {
    // Skipping empty messages keeps blank lines and empty notes from doubling the separator.
    if (message.empty()) return;
    if (!text_.empty()) text_ += "; ";
    text_ += message;
}

void silenceQtMessages() {
    silent = true;
    installRoute();
}

void captureLibraryErrorOutput() {
    errorOutputCaptured = true;
}

}  // namespace quarlo
