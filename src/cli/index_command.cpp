#include <optional>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/index_output.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "indexing/free_cc_search.hpp"
#include "indexing/indexing_lines.hpp"
#include "indexing/indexing_search.hpp"
#include "indexing/laue_operations.hpp"
#include "indexing/solution_families.hpp"

namespace quarlo {
namespace {

void writeCandidates(JsonWriter& json, std::string_view name,
                     const std::vector<IndexCandidate>& rows) {
    json.key(name).beginArray();
    for (const IndexCandidate& c : rows) {
        json.beginObject().key("hkl").numbers({c.h, c.k, c.l});
        json.key("d").value(c.d).key("D").value(c.Dcalc).endObject();
    }
    json.endArray();
}

void writeLines(JsonWriter& json, std::string_view name, const std::vector<std::string>& lines) {
    json.key(name).beginArray();
    for (const std::string& line : lines) json.value(line);
    json.endArray();
}

// One solution as its line shows it; with the constant fitted by the search
// without a camera constant.
void writeSolution(JsonWriter& json, const SolutionRow& s, bool cameraConstantFitted) {
    json.beginObject();
    json.key("zone").numbers({s.zone.u, s.zone.v, s.zone.w});
    json.key("g1").numbers({s.g1.h, s.g1.k, s.g1.l});
    json.key("g2").numbers({s.g2.h, s.g2.k, s.g2.l});
    json.key("D1c").value(s.g1.Dcalc).key("D2c").value(s.g2.Dcalc).key("D12c").value(s.D12c);
    json.key("theta").value(s.theta);
    json.key("ratios").numbers({s.ratio1, s.ratio2, s.ratio12});
    json.key("dev_abs").value(s.devAbs).key("dev_sim").value(s.devSim);
    if (cameraConstantFitted) {
        json.key("camera_constant").value(s.cameraConstant);
        json.key("camera_constant_spread").value(s.cameraConstantSpread);
    }
    json.endObject();
}

// The families of equivalent solutions: members are solution numbers,
// counted from 0 like the solutions array and the lines.
void writeFamilies(JsonWriter& json, const IndexingResult& r,
                   const std::vector<SolutionFamily>& families) {
    const std::vector<std::string> lines = familyLines(r.solutionLines, families);
    json.key("families").beginArray();
    for (std::size_t i = 0; i < families.size(); ++i) {
        const SolutionFamily& f = families[i];
        json.beginObject().key("representative");
        writeSolution(json, r.solutions[f.representative], r.cameraConstantFitted);
        json.key("multiplicity").value(static_cast<int>(f.members.size()));
        json.key("members").beginArray();
        for (const std::size_t line : f.members) json.value(static_cast<int>(line));
        json.endArray();
        json.key("best_dev_abs").value(f.bestDevAbs);
        json.key("line").value(std::string_view(lines[i])).endObject();
    }
    json.endArray();
}

void writeCandidateList(const std::vector<std::string>& lines, std::string_view countCaption,
                        const std::string& count, std::ostream& out) {
    out << kCandidateHeader << "\n";
    for (const std::string& line : lines) out << line << "\n";
    out << countCaption << count << "\n";
}

// The indexing search over three measured distances, as the candidate lists,
// their counts and the solution list show it, or (--json) every value.
void runIndex(const Invocation& inv, std::ostream& out) {
    IndexingInput input;
    input.cell = inv.crystal.cell;
    input.Lattice = inv.crystal.lattice;
    input.Cconst = inv.microscope.Cconst;
    input.D1 = inv.find("--d1")->single();
    input.D2 = inv.find("--d2")->single();
    input.D1D2 = inv.find("--d12")->single();
    input.RError = inv.single("--rerror", input.RError);
    input.HKLMax = static_cast<int16_t>(inv.whole("--hklmax", input.HKLMax));
    if (const ParsedValue* derror = inv.find("--derror")) input.Derror = derror->single();
    const IndexingResult result =
        inv.flag("--free-cc") ? freeCameraConstantSearch(input) : Calcbegin(input);
    requireFiniteResult(result);
    std::optional<std::vector<SolutionFamily>> families;
    if (inv.flag("--families"))
        families = solutionFamilies(result.solutions, laueOperations(inv.crystal));

    if (inv.json) {
        JsonWriter json;
        writeIndexing(json, result, families ? &*families : nullptr);
        out << json.text() << "\n";
        return;
    }
    if (families) {
        const std::vector<std::string> lines = familyLines(result.solutionLines, *families);
        printIndexing(result, out, &lines);
        return;
    }
    printIndexing(result, out);
}

}  // namespace

void writeIndexing(JsonWriter& json, const IndexingResult& r,
                   const std::vector<SolutionFamily>* families) {
    json.beginObject();
    writeCandidates(json, "d1_candidates", r.d1Candidates);
    writeCandidates(json, "d2_candidates", r.d2Candidates);
    json.key("solutions").beginArray();
    for (const SolutionRow& s : r.solutions) writeSolution(json, s, r.cameraConstantFitted);
    json.endArray();
    if (families) writeFamilies(json, r, *families);
    json.key("header").value(kSolutionHeader);
    writeLines(json, "lines", r.solutionLines);
    json.key("candidate_header").value(kCandidateHeader);
    writeLines(json, "d1_lines", r.d1Lines);
    writeLines(json, "d2_lines", r.d2Lines);
    json.key("incomplete").value(r.incomplete).key("notice").value(r.notice);
    json.endObject();
}

void printIndexing(const IndexingResult& result, std::ostream& out,
                   const std::vector<std::string>* solutionLines) {
    writeCandidateList(result.d1Lines, "No. of Candidate for D1=", result.d1Count, out);
    writeCandidateList(result.d2Lines, "No. of Candidate for D2=", result.d2Count, out);
    out << kSolutionHeader << "\n";
    for (const std::string& line : solutionLines ? *solutionLines : result.solutionLines)
        out << line << "\n";
    if (!result.notice.empty()) out << result.notice << "\n";
}

void requireFiniteResult(const IndexingResult& r) {
    for (const auto* list : {&r.d1Candidates, &r.d2Candidates})
        for (const IndexCandidate& c : *list) requireFinite({c.d, c.Dcalc}, "a candidate");
    for (const SolutionRow& s : r.solutions)
        requireFinite({s.D12c, s.theta, s.ratio1, s.ratio2, s.ratio12, s.devAbs, s.devSim,
                       s.cameraConstant, s.cameraConstantSpread},
                      "a solution");
}

CommandSyntax indexCommand() {
    return {.name = "index",
            .summary = "candidates for two spot distances and the zone axes that fit;\n"
                       "      --free-cc fits a camera constant to each solution, --families\n"
                       "      lists one line per family of symmetry-equivalent solutions",
            .crystal = CrystalUse::CellRequired,
            .microscope = true,
            .options = {{"--d1", "MM", ValueKind::Single, {}, true},
                        {"--d2", "MM", ValueKind::Single, {}, true},
                        {"--d12", "MM", ValueKind::Single, {}, true},
                        {"--derror", "MM", ValueKind::Single},
                        {"--free-cc", "", ValueKind::Flag},
                        kRErrorOption, kHKLMaxOption,
                        {"--families", "", ValueKind::Flag}},
            // Without a camera constant only the ratios count, not the distances.
            .oneOf = {{{"--derror", "--free-cc"}, true}},
            .run = runIndex};
}

}  // namespace quarlo
