#include "cli/cli.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

#include "cli/commands.hpp"
#include "cli/crystal_options.hpp"
#include "cli/invocation.hpp"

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

std::string optionUsage(const OptionSyntax& option) {
    return std::string(option.name) + (option.form.empty() ? "" : " " + std::string(option.form));
}

// Pieces joined by blanks into lines of at most kUsageWidth characters;
// continuation lines are indented under the command.
std::string wrapped(const std::vector<std::string>& pieces) {
    constexpr std::size_t kUsageWidth = 96;
    std::string text = "  " + pieces.front(), line = text;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (line.size() + 1 + pieces[i].size() > kUsageWidth) {
            text += "\n       ";
            line = "       ";
        }
        text += " " + pieces[i];
        line += " " + pieces[i];
    }
    return text;
}

// One command's lines of the usage text, built from its declaration.
std::string commandUsage(const CommandSyntax& command) {
    std::vector<std::string> pieces = {std::string(command.name)};
    if (command.crystal != CrystalUse::None) pieces.emplace_back("[crystal]");
    if (command.microscope) pieces.emplace_back("[microscope]");
    std::vector<std::string_view> done;
    for (const OptionSyntax& option : command.options) {
        if (std::find(done.begin(), done.end(), option.name) != done.end()) continue;
        const auto group =
            std::find_if(command.oneOf.begin(), command.oneOf.end(), [&](const OneOf& g) {
                return std::find(g.names.begin(), g.names.end(), option.name) != g.names.end();
            });
        std::string text;
        bool required = option.required;
        if (group == command.oneOf.end()) {
            text = optionUsage(option);
        } else {
            for (std::string_view name : group->names) {
                const auto member =
                    std::find_if(command.options.begin(), command.options.end(),
                                 [&](const OptionSyntax& o) { return o.name == name; });
                text += (text.empty() ? "" : "|") + optionUsage(*member);
                done.push_back(name);
            }
            required = group->required;
        }
        pieces.push_back(required ? text : "[" + text + "]");
    }
    if (!command.positionals.usage.empty()) pieces.emplace_back(command.positionals.usage);
    return wrapped(pieces) + "\n      " + std::string(command.summary) + "\n";
}

std::string usage() {
    std::string text = "usage: quarlo-cli COMMAND [crystal] [microscope] [options] [--json]\n";
    text += kCrystalUsage;
    text += kMicroscopeUsage;
    text += "--json prints every value at full precision\ncommands:\n";
    for (const CommandSyntax& command : commands()) text += commandUsage(command);
    return text;
}

}  // namespace

int runCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usage();
        return 2;
    }
    if (args.front() == "--help" || args.front() == "-h" || args.front() == "help") {
        out << usage();
        return 0;
    }
    const auto command = std::find_if(commands().begin(), commands().end(),
                                      [&](const CommandSyntax& c) { return c.name == args.front(); });
    if (command == commands().end()) {
        err << "quarlo-cli: unknown command '" << args.front() << "' (try --help)\n";
        return 2;
    }
    // COMMAND --help: the usage of that one command.
    const auto asked = [](std::string_view a) { return a == "--help" || a == "-h"; };
    if (std::any_of(args.begin() + 1, args.end(), asked)) {
        out << "usage: quarlo-cli " << commandUsage(*command);
        if (command->crystal != CrystalUse::None) out << kCrystalUsage;
        if (command->microscope) out << kMicroscopeUsage;
        return 0;
    }
    // The output is held back until the command has succeeded, so a failure
    // prints its one line and nothing else.
    std::ostringstream result;
    try {
        command->run(parseInvocation(args.subspan(1), *command), result);
    } catch (const CommandError& error) {
        err << "quarlo-cli " << command->name << ": " << error.what() << "\n";
        return error.status();
    }
    out << result.str();
    return 0;
}

}  // namespace quarlo
