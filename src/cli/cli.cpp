#include "cli/cli.hpp"

#include <algorithm>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/commands.hpp"
#include "cli/computing_commands.hpp"
#include "cli/drawing_options.hpp"
#include "cli/picture_output.hpp"

namespace quarlo {
namespace {

// The computing commands and those that read recordings; `measure` keeps its
// place in the usage text, after `tilt`.
const std::vector<CommandSyntax>& commands() {
    static const std::vector<CommandSyntax> list = [] {
        std::vector<CommandSyntax> all = computingCommands();
        const auto tilt = std::find_if(all.begin(), all.end(),
                                       [](const CommandSyntax& c) { return c.name == "tilt"; });
        all.insert(tilt == all.end() ? all.end() : tilt + 1, measureCommand());
        all.push_back(spotsCommand());
        all.push_back(imageInfoCommand());
        return all;
    }();
    return list;
}

}  // namespace

int runCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    setPictureWriter(&writeQtPictureFiles);
    return runCommandLine(commands(), args, out, err);
}

}  // namespace quarlo
