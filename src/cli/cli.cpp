#include "cli/cli.hpp"

#include <functional>

#include "cli/commands.hpp"
#include "cli/index_command.hpp"
#include "cli/invocation.hpp"
#include "cli/reflections_command.hpp"

namespace quarlo {
namespace {

struct Command {
    std::string_view name;
    CommandSyntax syntax;
    std::function<void(const Invocation&, std::ostream&)> run;
};

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        {"cell", {{}, true}, runCellCommand},
        {"dspacing", {{}, true}, runDSpacingCommand},
        {"absent", {{}, false}, runAbsentCommand},
        {"reflections", {{"--dmin"}, true}, runReflectionsCommand},
        {"index",
         {{"--d1", "--d2", "--d12", "--derror", "--rerror", "--hklmax"}, true},
         runIndexCommand},
    };
    return list;
}

constexpr std::string_view kUsage =
    "usage: quarlo-cli COMMAND [crystal] [microscope] [options] [--json]\n"
    "crystal:     --cell a,b,c,alpha,beta,gamma [--sg N] [--lattice P|A|B|C|I|F|R] [--axis CODE]\n"
    "             or --cell-file PATH (a cell parameter file; --cell, --sg, --lattice and --axis\n"
    "             given with it override the file's values)\n"
    "microscope:  --lambda A (default 0.0251)  --cc mmA (default 20.4) | --camera-length mm\n"
    "commands:\n"
    "  cell                 reciprocal cell and volume\n"
    "  dspacing h,k,l ...   d*, d, D, theta, 2-theta of each reflection\n"
    "  absent h,k,l ...     centring and space-group verdict of each reflection\n"
    "  reflections [--dmin D]  the reflection list: d above D (default 1), largest d first\n"
    "  index --d1 MM --d2 MM --d12 MM --derror MM [--rerror 10] [--hklmax 3]\n"
    "                       candidates for two spot distances and the zone axes that fit\n";

}  // namespace

int runCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    if (args.front() == "--help" || args.front() == "-h" || args.front() == "help") {
        out << kUsage;
        return 0;
    }
    for (const Command& command : commands()) {
        if (command.name != args.front()) continue;
        try {
            command.run(parseInvocation(args, command.syntax), out);
            return 0;
        } catch (const UsageError& error) {
            err << "quarlo-cli " << command.name << ": " << error.what() << "\n";
            return 2;
        }
    }
    err << "quarlo-cli: unknown command '" << args.front() << "' (try --help)\n";
    return 2;
}

}  // namespace quarlo
