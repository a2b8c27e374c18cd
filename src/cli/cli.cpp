#include "cli/cli.hpp"

#include <vector>

#include "cli/command_line.hpp"
#include "cli/commands.hpp"
#include "cli/drawing_options.hpp"
#include "cli/picture_output.hpp"

namespace quarlo {
namespace {

const std::vector<CommandSyntax>& commands() {
    static const std::vector<CommandSyntax> list = {
        cellCommand(),        dspacingCommand(),   absentCommand(),  angleCommand(),
        reflectionsCommand(), indexCommand(),      patternCommand(), zonemapCommand(),
        tiltCommand(),        measureCommand(),    wavelengthCommand(), polarAngleCommand(),
        spotsCommand(),       imageInfoCommand(),
    };
    return list;
}

}  // namespace

int runCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    setPictureWriter(&writeQtPictureFiles);
    return runCommandLine(commands(), args, out, err);
}

}  // namespace quarlo
