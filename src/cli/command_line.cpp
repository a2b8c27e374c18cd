/*
 * Turns a command line into the usage text, a version line, one command's help, or a run of the
 * named command. Usage lines are built from each CommandSyntax: the name, markers for crystal and
 * microscope options, each option or one-of group, and the positionals, wrapped into lines.
 * runCommandLine tests the first argument in order (none, help, version, command name), then looks
 * for a help request among the rest, and only then parses and runs, holding the output back until
 * the run succeeds.
 */
#include "cli/command_line.hpp"

#include <algorithm>
#include <sstream>
#include <vector>

#include "cli/crystal_options.hpp"
#include "cli/invocation.hpp"
#include "common/version.hpp"

namespace quarlo {
namespace {

// A form "u,v,w" after a name gives the name, a blank and "u,v,w"; a flag, whose form is empty,
// gives the name alone.
std::string optionUsage(const OptionSyntax& option) {
    return std::string(option.name) + (option.form.empty() ? "" : " " + std::string(option.form));
}

// Pieces joined by blanks into lines of at most kUsageWidth characters;
// continuation lines are indented under the command.
std::string wrapped(const std::vector<std::string>& pieces) {
    // pieces must not be empty, since front() is read; commandUsage always puts the command name
    // first.
    constexpr std::size_t kUsageWidth = 96;
    std::string text = "  " + pieces.front(), line = text;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        // line holds only the current output line, so the limit applies per line; the piece that
        // would pass 96 characters starts a continuation line indented seven blanks.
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
        // A one-of group is written once, where its first member appears among the options; its
        // later members are skipped here through done.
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
            // Each name of the group must be a declared option, as the found member is
            // dereferenced without a check.
            for (std::string_view name : group->names) {
                const auto member =
                    std::find_if(command.options.begin(), command.options.end(),
                                 [&](const OptionSyntax& o) { return o.name == name; });
                text += (text.empty() ? "" : "|") + optionUsage(*member);
                done.push_back(name);
            }
            // Square brackets follow the group's required flag, not that of the option that opened
            // it.
            required = group->required;
        }
        pieces.push_back(required ? text : "[" + text + "]");
    }
    if (!command.positionals.usage.empty()) pieces.emplace_back(command.positionals.usage);
    // The summary goes on its own line, indented six blanks under the command.
    return wrapped(pieces) + "\n      " + std::string(command.summary) + "\n";
}

// What `quarlo-cli COMMAND --help` prints: the command's declaration and
// the forms of the crystal and microscope options it takes.
std::string commandHelp(const CommandSyntax& command) {
    std::string text = "usage: quarlo-cli\n" + commandUsage(command);
    if (command.crystal != CrystalUse::None) text += kCrystalUsage;
    if (command.microscope) text += kMicroscopeUsage;
    return text + "--json prints every value at full precision\n";
}

bool asksForHelp(std::span<const std::string_view> args) {
    return std::find_if(args.begin(), args.end(), [](std::string_view arg) {
               return arg == "--help" || arg == "-h";
           }) != args.end();
}

std::string usage(std::span<const CommandSyntax> commands) {
    std::string text = "usage: quarlo-cli COMMAND [crystal] [microscope] [options] [--json]\n"
                       "       quarlo-cli COMMAND --help,  quarlo-cli --version\n";
    text += kCrystalUsage;
    text += kMicroscopeUsage;
    text += "--json prints every value at full precision\ncommands:\n";
    for (const CommandSyntax& command : commands) text += commandUsage(command);
    return text;
}

}  // namespace

int runCommandLine(std::span<const CommandSyntax> commands, std::span<const std::string_view> args,
                   std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usage(commands);
        return 2;
    }
    // These words mean help only as the first argument; after a command name help is asked for by
    // --help or -h alone.
    if (args.front() == "--help" || args.front() == "-h" || args.front() == "help") {
        out << usage(commands);
        return 0;
    }
    if (args.front() == "--version") {
        out << "quarlo-cli " QUARLO_VERSION "\n";
        return 0;
    }
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CommandSyntax& c) { return c.name == args.front(); });
    if (command == commands.end()) {
        err << "quarlo-cli: unknown command '" << args.front() << "' (try --help)\n";
        return 2;
    }
    // A help request anywhere after the command name wins over parsing, so other arguments, even
    // wrong ones, are not checked.
    if (asksForHelp(args.subspan(1))) {
        out << commandHelp(*command);
        return 0;
    }
    // The output is held back until the command has succeeded, so a failure
    // prints its one line and nothing else.
    std::ostringstream result;
    // A CommandError from parsing or from running is caught here; a run that fails leaves its
    // partial output in result, never printed.
    try {
        command->run(parseInvocation(args.subspan(1), *command), result);
    } catch (const CommandError& error) {
        err << "quarlo-cli " << command->name << ": " << error.what() << "\n";
        // The error's status: 2 by default, 1 for a file that could not be written.
        return error.status();
    }
    out << result.str();
    return 0;
}

}  // namespace quarlo
