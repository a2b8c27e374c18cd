#pragma once

#include <string>

namespace quarlo {

// While an object lives, what Qt would print on this thread (its own notes
// and those of libjpeg, libpng and libtiff that its image plugins pass on)
// is collected here instead, to become part of our own message or nothing.
// Other threads' messages go on to the handler that was installed before.
// Where the error output is captured too (quarlo-cli), what a library
// writes straight to it (libpng's errors) is collected as well.
class QtMessageCapture {
  public:
    QtMessageCapture();
    ~QtMessageCapture();
    QtMessageCapture(const QtMessageCapture&) = delete;
    QtMessageCapture& operator=(const QtMessageCapture&) = delete;

    // The messages so far, joined by "; ", empty when there were none.
    const std::string& text();
    void add(const std::string& message);

  private:
    void endErrorOutputCapture();

    QtMessageCapture* outer_;
    std::string text_;
    int savedErrorOutput_ = -1;  // the error output while a temporary file stands in
    int capturedErrorOutput_ = -1;
};

// From now on Qt prints nothing at all outside a capture.
void silenceQtMessages();

// From now on a capture also takes what libraries write straight to the
// error output while it lives: with silenceQtMessages, quarlo-cli's error
// output holds only its own one-line messages, whatever the command. For a
// program with one thread reading images: the error output is the process's.
void captureLibraryErrorOutput();

}  // namespace quarlo
