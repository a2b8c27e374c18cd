/*
 * Runs three quarlo-cli commands on a parsed Invocation: the reciprocal cell of the crystal, the
 * spacing of each given index triple, and whether each triple is forbidden. Each writes either one
 * JSON value, built with JsonWriter at full precision, or lines of formatted text. The two
 * commands that take triples parse all positionals first, so a bad triple fails before anything is
 * written, then handle them in the order given.
 */
#include "cli/commands.hpp"

#include "cli/json_writer.hpp"
#include "common/number_text.hpp"
#include "crystal/cell_metric.hpp"
#include "tools/cell_texts.hpp"
#include "tools/d_value.hpp"

namespace quarlo {
namespace {

// Indices as text separated by blanks, e.g. 1, -2, 3 gives "1 -2 3".
std::string indexText(const Hkl& hkl) {
    return std::to_string(hkl.h) + " " + std::to_string(hkl.k) + " " + std::to_string(hkl.l);
}

void writeIndices(JsonWriter& json, const Hkl& hkl) {
    json.key("hkl").beginArray().value(hkl.h).value(hkl.k).value(hkl.l).endArray();
}

// No positionals is a usage error; otherwise each one is parsed in order into a triple.
std::vector<Hkl> indexTriples(const Invocation& inv) {
    if (inv.positionals.empty())
        throw UsageError(inv.command + ": give at least one index triple h,k,l");
    std::vector<Hkl> triples;
    for (const std::string& text : inv.positionals) triples.push_back(parseIndexTriple(text));
    return triples;
}

// The key is written in either case, with null for an empty value, so every object has the same
// keys.
template <typename T>
void optionalValue(JsonWriter& json, std::string_view name, const std::optional<T>& value) {
    json.key(name);
    if (value) json.value(*value);
    else json.null();
}

}  // namespace

void runCellCommand(const Invocation& inv, std::ostream& out) {
    const MainState& s = inv.state;
    // JSON takes the raw state values; the text lines go through reciprocalCellTexts for their
    // formatting.
    if (inv.json) {
        JsonWriter json;
        json.beginObject()
            .key("a_star").value(s.AStar)
            .key("b_star").value(s.BStar)
            .key("c_star").value(s.CStar)
            .key("alpha_star").value(s.AlphaStar)
            .key("beta_star").value(s.BetaStar)
            .key("gamma_star").value(s.GammaStar)
            .key("volume").value(s.CellVol)
            .endObject();
        out << json.text() << "\n";
        return;
    }
    const ReciprocalCellTexts texts = reciprocalCellTexts(s);
    out << "a*= " << texts.edges[0] << "\n"
        << "b*= " << texts.edges[1] << "\n"
        << "c*= " << texts.edges[2] << "\n"
        << "alpha*= " << texts.angles[0] << "\n"
        << "beta*= " << texts.angles[1] << "\n"
        << "gamma*= " << texts.angles[2] << "\n"
        << "V= " << texts.volume << "\n";
}

void runDSpacingCommand(const Invocation& inv, std::ostream& out) {
    const std::vector<Hkl> triples = indexTriples(inv);
    // The writer is filled even for text output, but its text is printed only with --json, as one
    // array holding one object per triple.
    JsonWriter json;
    json.beginArray();
    for (const Hkl& hkl : triples) {
        const std::optional<DValue> v = dcalc(inv.state, inv.state.microscope(), hkl.h, hkl.k, hkl.l);
        if (inv.json) {
            json.beginObject();
            writeIndices(json, hkl);
            if (v) {
                json.key("d_star").value(v->dStar).key("d").value(v->d);
                optionalValue(json, "D", v->cameraDistance);
                optionalValue(json, "theta", v->theta);
                optionalValue(json, "two_theta", v->twoTheta);
            } else {
                // With no spacing, d_star is written as 0 and the other keys as null, keeping the
                // same set of keys as a computed triple.
                json.key("d_star").value(0.0f).key("d").null().key("D").null();
                json.key("theta").null().key("two_theta").null();
            }
            json.endObject();
            continue;
        }
        out << indexText(hkl);
        if (!v) {
            // An empty result is reported as the origin, the triple with no spacing.
            out << "  no spacing (the origin)\n";
            continue;
        }
        const DValueTexts texts = dcalcTexts(*v);
        // The reciprocal spacing and the spacing are always printed; the distance and the angles
        // only when present, and 2-theta goes with theta.
        out << "  d*= " << *texts.dStar << "  d = " << *texts.d;
        if (texts.cameraDistance) out << "  D= " << *texts.cameraDistance;
        if (texts.theta) out << "  Theta= " << *texts.theta << "  2-theta= " << *texts.twoTheta;
        out << "\n";
    }
    json.endArray();
    if (inv.json) out << json.text() << "\n";
}

void runAbsentCommand(const Invocation& inv, std::ostream& out) {
    const std::vector<Hkl> triples = indexTriples(inv);
    const MainState& s = inv.state;
    JsonWriter json;
    json.beginArray();
    for (const Hkl& hkl : triples) {
        // The centring test takes the triple as given, with the obverse rhombohedral setting; only
        // a result of 1 counts as forbidden.
        const bool centring =
            LatticeExtinction(s.Lattice, RhombohedralForm::Obverse, hkl.h, hkl.k, hkl.l) == 1;
        // The space-group test takes the triple converted by AxisSetIndices for the state's axis
        // set.
        const Hkl standard = AxisSetIndices(s.AxisSet, hkl.h, hkl.k, hkl.l);
        const bool spaceGroup = Extinction(standard.h, standard.k, standard.l, s.SGNo) == 1;
        if (inv.json) {
            json.beginObject();
            writeIndices(json, hkl);
            json.key("centring").value(centring).key("space_group").value(spaceGroup);
            // Forbidden by either test; both parts are also written, so a caller can tell which.
            json.key("forbidden").value(centring || spaceGroup).endObject();
            continue;
        }
        out << indexText(hkl) << "  " << (centring || spaceGroup ? "forbidden" : "allowed");
        // Both reasons are printed when both tests forbid the triple.
        if (centring) out << "  (by the " << s.Lattice << " centring)";
        if (spaceGroup) out << "  (by the reflection conditions of No. " << s.SGNo << ")";
        out << "\n";
    }
    json.endArray();
    if (inv.json) out << json.text() << "\n";
}

}  // namespace quarlo
