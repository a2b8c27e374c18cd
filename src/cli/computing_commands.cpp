#include "cli/computing_commands.hpp"

#include <algorithm>

#include "cli/commands.hpp"

namespace quarlo {

const std::vector<CommandSyntax>& computingCommands() {
    static const std::vector<CommandSyntax> list = {
        cellCommand(), dspacingCommand(),   absentCommand(),     angleCommand(),
        reflectionsCommand(), tiltCommand(), wavelengthCommand(), polarAngleCommand(),
    };
    return list;
}

bool answersWithoutQt(std::string_view first) {
    if (first == "--version") return true;
    const std::vector<CommandSyntax>& list = computingCommands();
    return std::any_of(list.begin(), list.end(),
                       [&](const CommandSyntax& c) { return c.name == first; });
}

}  // namespace quarlo
