#include "cli/invocation.hpp"

#include <algorithm>

#include "cli/crystal_options.hpp"

namespace quarlo {
namespace {

bool looksLikeOption(std::string_view arg) { return arg.size() > 2 && arg.substr(0, 2) == "--"; }

// The declaration of an option the command accepts, its own or of the
// crystal and microscope groups it reads.
const OptionSpec* findOption(const CommandSpec& spec, std::string_view name) {
    const auto byName = [&](const OptionSpec& o) { return o.name == name; };
    const auto search = [&](std::span<const OptionSpec> list) -> const OptionSpec* {
        const auto it = std::find_if(list.begin(), list.end(), byName);
        return it == list.end() ? nullptr : &*it;
    };
    if (const OptionSpec* own = search(spec.options)) return own;
    if (spec.crystal != CrystalUse::None)
        if (const OptionSpec* o = search(kCrystalOptions)) return o;
    if (spec.microscope)
        if (const OptionSpec* o = search(kMicroscopeOptions)) return o;
    return nullptr;
}

std::string joined(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

void checkPositionals(const std::vector<std::string_view>& given, const PositionalSpec& spec) {
    if (given.size() > spec.max)
        throw CommandError("unexpected argument '" + std::string(given[spec.max]) + "'");
    if (given.size() < spec.min) throw CommandError(std::string(spec.missing));
}

void checkRequiredAndExclusive(const Invocation& inv, const CommandSpec& spec) {
    for (const OptionSpec& option : spec.options)
        if (option.required && !inv.has(option.name))
            throw CommandError(std::string(option.name) + ": this option is required");
    for (const OneOf& group : spec.oneOf) {
        const auto count = std::count_if(group.names.begin(), group.names.end(),
                                         [&](std::string_view name) { return inv.has(name); });
        if (count > 1 || (group.required && count == 0))
            throw CommandError("give one of " + joined(group.names));
    }
}

}  // namespace

const ParsedValue* Invocation::find(std::string_view name) const {
    const auto it = options.find(name);
    return it == options.end() ? nullptr : &it->second;
}

float Invocation::single(std::string_view name, float fallback) const {
    const ParsedValue* value = find(name);
    return value ? value->single() : fallback;
}

int32_t Invocation::whole(std::string_view name, int32_t fallback) const {
    const ParsedValue* value = find(name);
    return value ? value->whole() : fallback;
}

Invocation parseInvocation(std::span<const std::string_view> args, const CommandSpec& spec) {
    Invocation inv;
    std::vector<std::string_view> positionals;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--json") {
            inv.json = true;
            continue;
        }
        if (!looksLikeOption(arg)) {
            positionals.push_back(arg);
            continue;
        }
        const std::string name(arg);
        const OptionSpec* option = findOption(spec, arg);
        if (!option) throw CommandError(name + ": unknown option");
        if (inv.has(arg)) throw CommandError(name + ": given twice");
        if (option->kind == ValueKind::Flag) {
            inv.options[name] = {};
            continue;
        }
        if (i + 1 >= args.size()) throw CommandError(name + ": a value is missing");
        inv.options[name] =
            parseValue(args[++i], option->kind, option->form, option->range, option->name);
    }
    checkPositionals(positionals, spec.positionals);
    for (std::string_view arg : positionals) {
        const PositionalSpec& p = spec.positionals;
        inv.positionals.push_back(
            parseValue(arg, p.kind, p.form, p.range, p.form));
    }
    checkRequiredAndExclusive(inv, spec);
    if (spec.crystal != CrystalUse::None)
        inv.crystal = crystalFromOptions(inv, spec.crystal == CrystalUse::CellRequired);
    if (spec.microscope) inv.microscope = microscopeFromOptions(inv);
    return inv;
}

}  // namespace quarlo
