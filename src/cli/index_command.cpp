/*
 * Implements the index command. It fills an IndexingInput from the crystal, the microscope and the
 * --d1, --d2 and --d12 options, then runs either the ordinary search or the free-camera-constant
 * search. It can sort the solutions, group them into families of symmetry-equivalent ones, and
 * select one line to draw its pattern. runIndex calls these steps in that order, so sorting
 * happens before families are formed and before --select counts lines. The result goes out either
 * as one JSON object through writeIndexing, with the selection added by a callback, or as text
 * through printIndexing and printSelection.
 */
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/index_output.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "cli/pattern_output.hpp"
#include "common/number_text.hpp"
#include "indexing/free_cc_search.hpp"
#include "indexing/indexing_lines.hpp"
#include "indexing/indexing_search.hpp"
#include "indexing/laue_operations.hpp"
#include "indexing/solution_families.hpp"
#include "indexing/solution_order.hpp"
#include "indexing/solution_selection.hpp"
#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_intensity.hpp"

namespace quarlo {
namespace {

// Each candidate becomes an object with its hkl triple, its d and its calculated distance Dcalc.
void writeCandidates(JsonWriter& json, std::string_view name,
                     const std::vector<IndexCandidate>& rows) {
    json.key(name).beginArray();
    for (const IndexCandidate& c : rows) {
        json.beginObject().key("hkl").numbers({c.h, c.k, c.l});
        json.key("d").value(c.d).key("distance").value(c.Dcalc).endObject();
    }
    json.endArray();
}

// Writes each text line as one string of a JSON array under `name`.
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
    json.key("d1_calculated").value(s.g1.Dcalc).key("d2_calculated").value(s.g2.Dcalc);
    json.key("d12_calculated").value(s.D12c);
    json.key("angle").value(s.theta);
    json.key("ratios").numbers({s.ratio1, s.ratio2, s.ratio12});
    json.key("dev_abs").value(s.devAbs).key("dev_sim").value(s.devSim);
    // The fitted constant and its spread are written only when the search fitted them, so ordinary
    // results lack these keys.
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
    // familyLines gives one line per family in family order, so lines[i] belongs to families[i].
    const std::vector<std::string> lines = familyLines(r.solutionLines, families);
    json.key("families").beginArray();
    for (std::size_t i = 0; i < families.size(); ++i) {
        const SolutionFamily& f = families[i];
        json.beginObject().key("representative");
        // The representative is an index into r.solutions and is written in full, like an entry of
        // the solutions array.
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

// The options that only a selection reads: where spot 1 was observed and
// how its pattern is drawn.
std::vector<OptionSyntax> selectionOptions() {
    // --observed-angle comes first, then the drawing options that the pattern command shares.
    std::vector<OptionSyntax> options = {{"--observed-angle", "RAD", ValueKind::Single}};
    for (const OptionSyntax& o : patternDrawingOptions()) options.push_back(o);
    return options;
}

// A click on a line of the solution list: the chosen solution, its
// reference reflection and turn, and the pattern the click draws.
struct Selection {
    int line = 0;  // counted from 1, as the list shows it
    ChosenSolution chosen;
    float Rangle = 0;  // rad
    PatternOptions options;
    PatternResult pattern;
};

// Line `--select` of the list shown (one line per family with --families,
// standing for the family's representative), chosen as a click on it does:
// the pattern of its zone axis at the camera constant the solution was found
// with, turned so that spot 1 lies at --observed-angle, both spots ringed.
std::optional<Selection> select(const Invocation& inv, const IndexingResult& result,
                                const std::vector<SolutionFamily>* families) {
    const ParsedValue* chosenLine = inv.find("--select");
    if (!chosenLine) {
        // What only a selection draws is refused without one, not ignored.
        for (const OptionSyntax& option : selectionOptions())
            if (inv.has(option.name))
                throw CommandError(std::string(option.name) + ": only with --select");
        // With no selection, runIndex writes only the search result.
        return std::nullopt;
    }
    Selection selection;
    selection.line = chosenLine->whole();
    // With --families the list has one line per family, so the bound is the family count: with 3
    // families, --select 4 is refused.
    const std::size_t listed = families ? families->size() : result.solutionLines.size();
    if (selection.line < 1 || static_cast<std::size_t>(selection.line) > listed)
        throw CommandError("--select: line " + std::to_string(selection.line) +
                           " is not in the list of " + std::to_string(listed) + " solutions");
    const std::size_t shown = static_cast<std::size_t>(selection.line - 1);
    const std::size_t solution = families ? (*families)[shown].representative : shown;
    const std::optional<ChosenSolution> chosen =
        chosenSolution(result.d1Candidates, result.d2Candidates, result.solutionTable,
                       static_cast<int>(solution));
    // These two refusals pass status 1 to CommandError.
    if (!chosen) throw CommandError("--select: the line's reflections are not in the lists", 1);
    if (chosen->zone == ZoneAxis{})
        throw CommandError("--select: the two reflections are parallel and define no zone axis",
                           1);
    selection.chosen = *chosen;

    PatternInput in;
    in.crystal = inv.crystal;
    in.Ramda = inv.microscope.Ramda;
    // A fitted constant brings its camera length: the spots are placed by it.
    in.Clength = inv.microscope.Clength;
    in.Cconst = inv.microscope.Cconst;
    // The fitted constant is used only when it is positive and the wavelength is nonzero, because
    // the camera length is the constant divided by the wavelength: 20.08 at 0.0251 gives 800.
    if (chosen->fittedCconst > 0 && in.Ramda != 0) {
        in.Cconst = chosen->fittedCconst;
        in.Clength = chosen->fittedCconst / in.Ramda;
    }
    // The chosen solution is copied into the input first. The drawing options follow, then
    // --hklmax, which defaults to the value the input already holds.
    takeChosenSolution(*chosen, in);
    applyDrawingOptions(inv, in);
    in.HKLMax = static_cast<int16_t>(inv.whole("--hklmax", in.HKLMax));
    in.IPatternDisp = 1;
    // The turn is computed from the zone axis, spot 1's indices and the camera constant the
    // pattern actually uses, whether fitted or not.
    MatchRotationInput turn;
    turn.cell = inv.crystal.cell;
    turn.U = in.U;
    turn.V = in.V;
    turn.W = in.W;
    turn.Spot1H = in.Spot1H;
    turn.Spot1K = in.Spot1K;
    turn.Spot1L = in.Spot1L;
    turn.AngleObserved = inv.single("--observed-angle", 0);
    turn.Cconst = in.Cconst;
    // Without a defined turn the pattern keeps the rotation it has, 0 here.
    if (const std::optional<MatchedRotation> rotation = MatchRotation(turn))
        in.Rangle = rotation->Rangle;
    selection.Rangle = in.Rangle;
    selection.options = patternOptionsOf(inv);
    // The pattern is drawn with the turn in place. It is then checked for having been drawn and
    // given spot intensities from inv.atoms, and its turn is checked for being finite.
    selection.pattern = PatternDisp(in, selection.options);
    requireDrawn(selection.pattern);
    addSpotIntensities(selection.pattern.spots, inv.atoms, in.crystal.cell);
    requireFinite({selection.Rangle}, "the turn");
    // Picture files are written here, before runIndex prints anything.
    writePatternPictures(inv, in, selection.options, selection.pattern);
    return selection;
}

void writeSelection(JsonWriter& json, const Selection& s) {
    const ChosenSolution& c = s.chosen;
    // The selection's keys sit in one object; the pattern's members follow at the level of the
    // enclosing object.
    json.key("selection").beginObject();
    json.key("line").value(s.line);
    json.key("zone").numbers({c.zone.u, c.zone.v, c.zone.w});
    json.key("spot1").numbers({c.Spot1H, c.Spot1K, c.Spot1L});
    json.key("spot2").numbers({c.Spot2H, c.Spot2K, c.Spot2L});
    json.key("reference").numbers({s.pattern.H0, s.pattern.K0, s.pattern.L0});
    json.key("rangle").value(s.Rangle);
    // camera_constant appears only when the solution came with a fitted constant.
    if (c.fittedCconst > 0) json.key("camera_constant").value(c.fittedCconst);
    json.endObject();
    // The pattern's members as `pattern --json` gives them.
    writePatternMembers(json, s.pattern, s.options.cbed);
}

void printSelection(const Selection& s, std::ostream& out) {
    const ChosenSolution& c = s.chosen;
    // Three numbers in their plain text form, separated by single spaces.
    const auto triple = [](float a, float b, float c) {
        return plainText(a) + " " + plainText(b) + " " + plainText(c);
    };
    out << "Selected line " << s.line << ": zone axis [" << triple(c.zone.u, c.zone.v, c.zone.w)
        << "]\n";
    out << "spot1 " << triple(c.Spot1H, c.Spot1K, c.Spot1L) << "   spot2 "
        << triple(c.Spot2H, c.Spot2K, c.Spot2L) << "   reference "
        << triple(s.pattern.H0, s.pattern.K0, s.pattern.L0) << "\n";
    out << "Rangle(rad)= " << plainText(s.Rangle);
    // The fitted constant follows on the same line only when one exists.
    if (c.fittedCconst > 0) out << "   C.C(fit)= " << formatMask(c.fittedCconst, "##0.00");
    out << "\n";
    writePatternText(s.pattern, out);
}

// The indexing search over three measured distances, as the candidate lists,
// their counts and the solution list show it, or (--json) every value.
void runIndex(const Invocation& inv, std::ostream& out) {
    // The search's own defaults remain for --rerror and --hklmax when these are not given, and
    // --derror replaces Derror only when present.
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
    IndexingResult result =
        inv.flag("--free-cc") ? freeCameraConstantSearch(input) : Calcbegin(input);
    // Sorted, the list is still the one that --select's line numbers index.
    if (const ParsedValue* sort = inv.find("--sort")) {
        // Only these two names are accepted; anything else is refused before any output.
        if (sort->text == "dev-abs")
            sortSolutions(result, SolutionOrder::DevAbs);
        else if (sort->text == "dev-sim")
            sortSolutions(result, SolutionOrder::DevSim);
        else
            throw CommandError("--sort: dev-abs or dev-sim, not '" + sort->text + "'");
    }
    // Non-finite numbers are refused before the families, the selection or any output are built.
    requireFiniteResult(result);
    std::optional<std::vector<SolutionFamily>> families;
    if (inv.flag("--families"))
        families = solutionFamilies(result.solutions, laueOperations(inv.crystal));
    const std::optional<Selection> selection = select(inv, result, families ? &*families : nullptr);

    if (inv.json) {
        JsonWriter json;
        // The callback adds the selection inside the top object, just before that object closes.
        const auto extra = [&selection](JsonWriter& j) {
            if (selection) writeSelection(j, *selection);
        };
        writeIndexing(json, result, families ? &*families : nullptr, extra);
        out << json.text() << "\n";
        return;
    }
    // With families, the text lists one line per family in place of the solution lines.
    if (families) {
        const std::vector<std::string> lines = familyLines(result.solutionLines, *families);
        printIndexing(result, out, &lines);
    } else {
        printIndexing(result, out);
    }
    if (selection) printSelection(*selection, out);
}

}  // namespace

void writeIndexing(JsonWriter& json, const IndexingResult& r,
                   const std::vector<SolutionFamily>* families,
                   const std::function<void(JsonWriter&)>& extra) {
    // Keys come in a fixed order: the two candidate arrays, the solutions, the families when asked
    // for, the header and lines, the candidate header and the two candidate line lists, the
    // incomplete flag and notice, and then whatever `extra` writes.
    json.beginObject();
    writeCandidates(json, "d1_candidates", r.d1Candidates);
    writeCandidates(json, "d2_candidates", r.d2Candidates);
    json.key("solutions").beginArray();
    for (const SolutionRow& s : r.solutions) writeSolution(json, s, r.cameraConstantFitted);
    json.endArray();
    if (families) writeFamilies(json, r, *families);
    // The header changes with whether a camera constant was fitted, matching the extra keys in
    // each solution.
    json.key("header").value(std::string_view(solutionHeader(r.cameraConstantFitted)));
    writeLines(json, "lines", r.solutionLines);
    json.key("candidate_header").value(kCandidateHeader);
    writeLines(json, "d1_lines", r.d1Lines);
    writeLines(json, "d2_lines", r.d2Lines);
    json.key("incomplete").value(r.incomplete).key("notice").value(r.notice);
    if (extra) extra(json);
    json.endObject();
}

void printIndexing(const IndexingResult& result, std::ostream& out,
                   const std::vector<std::string>* solutionLines) {
    // The D1 and D2 candidate lists each end with a count line. The solution lines follow the
    // header, or the given family lines take their place.
    writeCandidateList(result.d1Lines, "No. of Candidate for D1=", result.d1Count, out);
    writeCandidateList(result.d2Lines, "No. of Candidate for D2=", result.d2Count, out);
    out << solutionHeader(result.cameraConstantFitted) << "\n";
    for (const std::string& line : solutionLines ? *solutionLines : result.solutionLines)
        out << line << "\n";
    // An empty notice prints no line.
    if (!result.notice.empty()) out << result.notice << "\n";
}

void requireFiniteResult(const IndexingResult& r) {
    // Checks d and Dcalc of every candidate in both lists, and every numeric column of every
    // solution, including the fitted-constant columns even when no constant was fitted.
    for (const auto* list : {&r.d1Candidates, &r.d2Candidates})
        for (const IndexCandidate& c : *list) requireFinite({c.d, c.Dcalc}, "a candidate");
    for (const SolutionRow& s : r.solutions)
        requireFinite({s.D12c, s.theta, s.ratio1, s.ratio2, s.ratio12, s.devAbs, s.devSim,
                       s.cameraConstant, s.cameraConstantSpread},
                      "a solution");
}

CommandSyntax indexCommand() {
    CommandSyntax syntax{.name = "index",
            .summary = "candidates for two spot distances and the zone axes that fit;\n"
                       "      --free-cc fits a camera constant to each solution, --families\n"
                       "      lists one line per family of symmetry-equivalent solutions,\n"
                       "      --sort lists the solutions by ascending Dev(abs) or Dev(sim);\n"
                       "      --select N chooses line N of the list (from 1) as a click on it\n"
                       "      does: its zone axis, spots, reference reflection and turn Rangle\n"
                       "      (rad), then the pattern it draws (turned so that spot 1 lies at\n"
                       "      --observed-angle RAD, default 0; both spots ringed), with the\n"
                       "      drawing and picture options of pattern",
            .crystal = CrystalUse::CellRequired,
            .microscope = true,
            .options = {{"--d1", "MM", ValueKind::Single, {}, true},
                        {"--d2", "MM", ValueKind::Single, {}, true},
                        {"--d12", "MM", ValueKind::Single, {}, true},
                        {"--derror", "MM", ValueKind::Single},
                        {"--free-cc", "", ValueKind::Flag},
                        kRErrorOption, kHKLMaxOption,
                        {"--families", "", ValueKind::Flag},
                        {"--sort", "dev-abs|dev-sim", ValueKind::Text},
                        {"--select", "N", ValueKind::Whole}},
            // Without a camera constant only the ratios count, not the distances.
            .oneOf = {{{"--derror", "--free-cc"}, true}},
            .run = runIndex};
    // The selection options are appended after --select, so they are parsed and listed with the
    // others.
    for (const OptionSyntax& o : selectionOptions()) syntax.options.push_back(o);
    return syntax;
}

}  // namespace quarlo
