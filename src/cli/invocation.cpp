/*
 * Turns the words after a command name into an Invocation checked against that command's
 * CommandSyntax. parseInvocation walks the arguments once, setting the JSON switch, collecting
 * positionals and storing each option's parsed value under its name. Only after the whole line is
 * read does it check the positional count, the required options and the one-of groups, and only
 * then does it build the crystal and the microscope from the stored options. findOption serves the
 * parse, and find, single and whole read the stored values back.
 */
#include "cli/invocation.hpp"

#include <algorithm>

#include "cli/crystal_options.hpp"

namespace quarlo {
namespace {

// More than two characters are needed, so a bare "--" and a negative number such as "-5" are taken
// as positionals.
bool looksLikeOption(std::string_view arg) { return arg.size() > 2 && arg.substr(0, 2) == "--"; }

// The declaration of an option the command accepts, its own or of the
// crystal and microscope groups it reads.
const OptionSyntax* findOption(const CommandSyntax& syntax, std::string_view name) {
    const auto byName = [&](const OptionSyntax& o) { return o.name == name; };
    // The pointer it returns points into the searched list itself, not into a copy.
    const auto search = [&](std::span<const OptionSyntax> list) -> const OptionSyntax* {
        const auto it = std::find_if(list.begin(), list.end(), byName);
        return it == list.end() ? nullptr : &*it;
    };
    // The command's own list is searched first, so an own option with the same name as a crystal
    // or microscope option hides it.
    if (const OptionSyntax* own = search(syntax.options)) return own;
    if (syntax.crystal != CrystalUse::None)
        if (const OptionSyntax* o = search(kCrystalOptions)) return o;
    if (syntax.microscope)
        if (const OptionSyntax* o = search(kMicroscopeOptions)) return o;
    return nullptr;
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string text;
    // For {"--a", "--b", "--c"} this gives "--a, --b, --c"; no comma goes before the first name.
    for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

void checkPositionals(const std::vector<std::string_view>& given, const PositionalSyntax& syntax) {
    // The surplus count is checked before the minimum, and the message quotes the first extra
    // argument: with max 1 and two given, it names given[1].
    if (given.size() > syntax.max)
        throw CommandError("unexpected argument '" + std::string(given[syntax.max]) + "'");
    if (given.size() < syntax.min) throw CommandError(std::string(syntax.missing));
}

void checkRequiredAndExclusive(const Invocation& inv, const CommandSyntax& syntax) {
    for (const OptionSyntax& option : syntax.options)
        if (option.required && !inv.has(option.name))
            throw CommandError(std::string(option.name) + ": this option is required");
    // Two or more members of a group fail even when the group is optional; a required group also
    // fails when none is given, and the message lists every member.
    for (const OneOf& group : syntax.oneOf) {
        const auto count = std::count_if(group.names.begin(), group.names.end(),
                                         [&](std::string_view name) { return inv.has(name); });
        if (count > 1 || (group.required && count == 0))
            throw CommandError("give one of " + joined(group.names));
    }
}

}  // namespace

const ParsedValue* Invocation::find(std::string_view name) const {
    const auto it = options.find(name);
    // The pointer stays valid only while the options map is not changed.
    return it == options.end() ? nullptr : &it->second;
}

float Invocation::single(std::string_view name, float fallback) const {
    const ParsedValue* value = find(name);
    // An option that was not given yields the caller's fallback; a given one is read by the
    // ParsedValue.
    return value ? value->single() : fallback;
}

int32_t Invocation::whole(std::string_view name, int32_t fallback) const {
    const ParsedValue* value = find(name);
    return value ? value->whole() : fallback;
}

Invocation parseInvocation(std::span<const std::string_view> args, const CommandSyntax& syntax) {
    Invocation inv;
    std::vector<std::string_view> positionals;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // "--json" is accepted for every command and in any position without being declared, and
        // repeats are not refused; it never enters the options map, so has("--json") stays false.
        if (arg == "--json") {
            inv.json = true;
            continue;
        }
        if (!looksLikeOption(arg)) {
            positionals.push_back(arg);
            continue;
        }
        const std::string name(arg);
        // The option is searched under the original text; the std::string copy serves as the map
        // key and in messages.
        const OptionSyntax* option = findOption(syntax, arg);
        if (!option) throw CommandError(name + ": unknown option");
        // A repeat is refused before its value is parsed, so the error names the option rather
        // than its value.
        if (inv.has(arg)) throw CommandError(name + ": given twice");
        if (option->kind == ValueKind::Flag) {
            // A flag is stored with an empty value so that has and flag find it.
            inv.options[name] = {};
            continue;
        }
        // The value is always the next argument, even one beginning with "--", and i is advanced
        // past it.
        if (i + 1 >= args.size()) throw CommandError(name + ": a value is missing");
        inv.options[name] =
            parseValue(args[++i], option->kind, option->form, option->range, option->name);
    }
    // The counts are checked before any positional is parsed, so a missing or surplus argument is
    // reported ahead of a malformed one.
    checkPositionals(positionals, syntax.positionals);
    for (std::string_view arg : positionals) {
        const PositionalSyntax& p = syntax.positionals;
        inv.positionals.push_back(
            parseValue(arg, p.kind, p.form, p.range, p.form));
    }
    // These checks need every option already stored, so they run after the loop.
    checkRequiredAndExclusive(inv, syntax);
    if (syntax.crystal != CrystalUse::None)
        inv.crystal =
            crystalFromOptions(inv, syntax.crystal == CrystalUse::CellRequired, &inv.atoms);
    if (syntax.microscope) inv.microscope = microscopeFromOptions(inv);
    return inv;
}

}  // namespace quarlo
