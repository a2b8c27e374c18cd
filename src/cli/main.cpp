// quarlo-cli: answers the commands that compute without loading Qt, and
// hands every other command line to quarlo-cli-pictures, which also draws.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/computing_commands.hpp"

namespace {

// quarlo-cli-pictures: beside this program in the build tree, in the
// package's libexec folder once installed.
std::filesystem::path picturesProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(".") : self.parent_path();
    for (const char* relative : {"quarlo-cli-pictures", QUARLO_PICTURES_PROGRAM_FROM_BIN}) {
        const std::filesystem::path candidate = folder / relative;
        if (std::filesystem::exists(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (quarlo::answersWithoutQt(args))
        return quarlo::runCommandLine(quarlo::computingCommands(), args, std::cout, std::cerr);

    const std::filesystem::path pictures = picturesProgram();
    if (!pictures.empty()) execv(pictures.c_str(), argv);
    std::cerr << "quarlo-cli: cannot start quarlo-cli-pictures"
              << (pictures.empty() ? std::string(" (not installed beside quarlo-cli)")
                                   : ": " + std::string(std::strerror(errno)))
              << "\n";
    return 1;
}
