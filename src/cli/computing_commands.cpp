/*
 * Lists the commands quarlo-cli computes itself and decides, from the raw arguments, whether a
 * command line stays in this Qt-free program. The first argument must be --version or one of those
 * command names, and no picture-file option may appear anywhere among the arguments.
 */
#include "cli/computing_commands.hpp"

#include <algorithm>

#include "cli/commands.hpp"
#include "cli/drawing_options.hpp"

namespace quarlo {

const std::vector<CommandSyntax>& computingCommands() {
    // Built once, on the first call, and shared by every later call.
    static const std::vector<CommandSyntax> list = {
        cellCommand(),       dspacingCommand(),   absentCommand(),      angleCommand(),
        reflectionsCommand(), indexCommand(),     patternCommand(),     zonemapCommand(),
        tiltCommand(),       wavelengthCommand(), polarAngleCommand(),
    };
    return list;
}

bool answersWithoutQt(std::span<const std::string_view> args) {
    if (args.empty()) return false;
    if (args.front() == "--version") return true;
    const std::vector<CommandSyntax>& list = computingCommands();
    return std::any_of(list.begin(), list.end(),
                       [&](const CommandSyntax& c) { return c.name == args.front(); }) &&
           !namesPictureFile(args);
}

}  // namespace quarlo
