// quarlo-cli-pictures: every command of quarlo-cli, those that draw pictures
// or read images with Qt among them. quarlo-cli starts it for those.

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "render/qt_message_capture.hpp"

int main(int argc, char** argv) {
    // The error output holds only quarlo-cli's own one-line messages, whatever
    // the command: what Qt and the image libraries say is part of them or nothing.
    quarlo::silenceQtMessages();
    quarlo::captureLibraryErrorOutput();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return quarlo::runCli(args, std::cout, std::cerr);
}
