#include "cli/index_command.hpp"

#include <cmath>
#include <limits>

#include "cli/json_writer.hpp"
#include "indexing/indexing_lines.hpp"
#include "indexing/indexing_search.hpp"

namespace quarlo {
namespace {

// A 32-bit real option; `fallback` when it is optional and absent.
float realOption(const Invocation& inv, const std::string& name, const float* fallback) {
    const auto it = inv.options.find(name);
    if (it == inv.options.end()) {
        if (fallback) return *fallback;
        throw UsageError(name + ": this option is required");
    }
    const double value = parseReal(it->second, name);
    if (std::fabs(value) > std::numeric_limits<float>::max())
        throw UsageError(name + ": out of range, got '" + it->second + "'");
    return static_cast<float>(value);
}

int16_t hklMaxOption(const Invocation& inv) {
    const auto it = inv.options.find("--hklmax");
    if (it == inv.options.end()) return inv.state.HKLMax;
    const double value = parseReal(it->second, "--hklmax");
    if (value != std::floor(value) || std::fabs(value) > 32767)
        throw UsageError("--hklmax: expected a whole number, got '" + it->second + "'");
    return static_cast<int16_t>(value);
}

void writeCandidates(JsonWriter& json, std::string_view name,
                     const std::vector<IndexCandidate>& rows) {
    json.key(name).beginArray();
    for (const IndexCandidate& c : rows) {
        json.beginObject().key("h").value(int{c.h}).key("k").value(int{c.k}).key("l").value(
            int{c.l});
        json.key("d").value(c.d).key("D").value(c.Dcalc).endObject();
    }
    json.endArray();
}

void writeIndices(JsonWriter& json, std::string_view name, const IndexCandidate& g) {
    json.key(name).beginArray().value(int{g.h}).value(int{g.k}).value(int{g.l}).endArray();
}

void writeLines(JsonWriter& json, std::string_view name, const std::vector<std::string>& lines) {
    json.key(name).beginArray();
    for (const std::string& line : lines) json.value(line);
    json.endArray();
}

void writeJson(const IndexingResult& r, std::ostream& out) {
    JsonWriter json;
    json.beginObject();
    writeCandidates(json, "d1_candidates", r.d1Candidates);
    writeCandidates(json, "d2_candidates", r.d2Candidates);
    json.key("solutions").beginArray();
    for (const SolutionRow& s : r.solutions) {
        json.beginObject();
        json.key("zone").beginArray().value(s.zone.u).value(s.zone.v).value(s.zone.w).endArray();
        writeIndices(json, "g1", s.g1);
        writeIndices(json, "g2", s.g2);
        json.key("D1c").value(s.g1.Dcalc).key("D2c").value(s.g2.Dcalc).key("D12c").value(s.D12c);
        json.key("theta").value(s.theta);
        json.key("ratios").beginArray().value(s.ratio1).value(s.ratio2).value(s.ratio12).endArray();
        json.key("dev_abs").value(s.devAbs).key("dev_sim").value(s.devSim).endObject();
    }
    json.endArray();
    json.key("header").value(kSolutionHeader);
    writeLines(json, "lines", r.solutionLines);
    json.key("candidate_header").value(kCandidateHeader);
    writeLines(json, "d1_lines", r.d1Lines);
    writeLines(json, "d2_lines", r.d2Lines);
    json.key("incomplete").value(r.incomplete).key("notice").value(r.notice);
    json.endObject();
    out << json.text() << "\n";
}

void writeCandidateList(const std::vector<std::string>& lines, std::string_view countCaption,
                        const std::string& count, std::ostream& out) {
    out << kCandidateHeader << "\n";
    for (const std::string& line : lines) out << line << "\n";
    out << countCaption << count << "\n";
}

}  // namespace

void runIndexCommand(const Invocation& inv, std::ostream& out) {
    if (!inv.positionals.empty())
        throw UsageError("index: unexpected argument '" + inv.positionals.front() + "'");
    MainState state = inv.state;
    state.D1 = realOption(inv, "--d1", nullptr);
    state.D2 = realOption(inv, "--d2", nullptr);
    state.D1D2 = realOption(inv, "--d12", nullptr);
    state.Derror = realOption(inv, "--derror", nullptr);
    state.RError = realOption(inv, "--rerror", &inv.state.RError);
    state.HKLMax = hklMaxOption(inv);
    const IndexingResult result = Calcbegin(indexingInput(state));

    if (inv.json) {
        writeJson(result, out);
        return;
    }
    writeCandidateList(result.d1Lines, "No. of Candidate for D1=", result.d1Count, out);
    writeCandidateList(result.d2Lines, "No. of Candidate for D2=", result.d2Count, out);
    out << kSolutionHeader << "\n";
    for (const std::string& line : result.solutionLines) out << line << "\n";
    if (!result.notice.empty()) out << result.notice << "\n";
}

}  // namespace quarlo
