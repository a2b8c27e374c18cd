#include "cli/reflections_command.hpp"

#include <cmath>
#include <limits>

#include "cli/json_writer.hpp"
#include "tools/reflection_list.hpp"

namespace quarlo {
namespace {

float dminOption(const Invocation& inv) {
    const auto it = inv.options.find("--dmin");
    if (it == inv.options.end()) return inv.state.Dmin;
    const double dmin = parseReal(it->second, "--dmin");
    if (std::fabs(dmin) > std::numeric_limits<float>::max())
        throw UsageError("--dmin: out of range, got '" + it->second + "'");
    return static_cast<float>(dmin);
}

template <typename T>
void optionalValue(JsonWriter& json, std::string_view name, const std::optional<T>& value) {
    json.key(name);
    if (value)
        json.value(*value);
    else
        json.null();
}

}  // namespace

void runReflectionsCommand(const Invocation& inv, std::ostream& out) {
    if (!inv.positionals.empty())
        throw UsageError("reflections: unexpected argument '" + inv.positionals.front() + "'");
    MainState state = inv.state;
    state.Dmin = dminOption(inv);
    const ReflectionListResult list = buildReflectionList(reflectionListInput(state));

    if (!inv.json) {
        out << list.header << "\n";
        for (const std::string& line : list.lines) out << line << "\n";
        return;
    }
    JsonWriter json;
    json.beginObject().key("header").value(list.header);
    json.key("lines").beginArray();
    for (const std::string& line : list.lines) json.value(line);
    json.endArray();
    json.key("reflections").beginArray();
    for (const ReflectionEntry& entry : list.entries) {
        const ReflectionValues v = reflectionValues(entry, state.Cconst, state.Ramda);
        json.beginObject();
        json.key("h").value(int{entry.h}).key("k").value(int{entry.k}).key("l").value(int{entry.l});
        json.key("d_star").value(entry.dStar).key("d").value(v.d);
        optionalValue(json, "D", v.D);
        optionalValue(json, "two_theta", v.twoTheta);
        json.key("forbidden").value(entry.forbidden).endObject();
    }
    json.endArray().endObject();
    out << json.text() << "\n";
}

}  // namespace quarlo
