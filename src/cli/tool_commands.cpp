/*
 * Defines four crystallographic commands. `cell` prints the reciprocal cell, `dspacing` the
 * spacing values of each index triple, `absent` whether each triple is forbidden by the centring
 * or by the space group, and `angle` the angle between two triples. The two commands over many
 * triples loop through the positionals in order: plain output is written line by line as they go,
 * while under --json one object per triple is collected into a single array printed at the end.
 * kIndexTriples reads those triples as whole numbers within the 16-bit range.
 */
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "common/number_text.hpp"
#include "crystal/reflection_conditions.hpp"
#include "tools/angle_calc.hpp"
#include "tools/cell_texts.hpp"
#include "tools/d_value.hpp"

namespace quarlo {
namespace {

// Gives the space-separated form, such as "1 -1 0", used in the output lines and as the
// requireFinite label.
std::string indexText(const Hkl& hkl) {
    return std::to_string(hkl.h) + " " + std::to_string(hkl.k) + " " + std::to_string(hkl.l);
}

// The counts 1 and SIZE_MAX accept any number of triples from one up; the last text is the message
// when none is given.
const PositionalSyntax kIndexTriples = {"h,k,l ...",    "h,k,l", ValueKind::Whole, kInt16Range, 1,
                                      SIZE_MAX, "give at least one index triple h,k,l"};

void runCell(const Invocation& inv, std::ostream& out) {
    const UnitCell& c = inv.crystal.cell;
    if (inv.json) {
        JsonWriter json;
        json.beginObject()
            .key("a_star").value(c.AStar)
            .key("b_star").value(c.BStar)
            .key("c_star").value(c.CStar)
            .key("alpha_star").value(c.AlphaStar)
            .key("beta_star").value(c.BetaStar)
            .key("gamma_star").value(c.GammaStar)
            .key("volume").value(c.CellVol)
            .endObject();
        out << json.text() << "\n";
        return;
    }
    // The plain form prints the texts that reciprocalCellTexts builds, while JSON carries the
    // cell's numbers at full precision.
    const ReciprocalCellTexts texts = reciprocalCellTexts(c);
    out << "a*= " << texts.edges[0] << "\n"
        << "b*= " << texts.edges[1] << "\n"
        << "c*= " << texts.edges[2] << "\n"
        << "alpha*= " << texts.angles[0] << "\n"
        << "beta*= " << texts.angles[1] << "\n"
        << "gamma*= " << texts.angles[2] << "\n"
        << "V= " << texts.volume << "\n";
}

void runDSpacing(const Invocation& inv, std::ostream& out) {
    // The array is built even without --json, but it is printed only when --json is set.
    JsonWriter json;
    json.beginArray();
    for (const ParsedValue& triple : inv.positionals) {
        const Hkl hkl = triple.hkl();
        const std::optional<DValue> v =
            dcalc(inv.crystal.cell, inv.microscope, hkl.h, hkl.k, hkl.l);
        // Only a triple that has a spacing is checked, and absent optional values are checked as
        // 0.
        if (v)
            requireFinite({v->dStar, v->d, v->cameraDistance.value_or(0), v->theta.value_or(0),
                           v->twoTheta.value_or(0)},
                          indexText(hkl));
        if (inv.json) {
            json.beginObject().key("hkl").numbers({hkl.h, hkl.k, hkl.l});
            if (v) {
                json.key("d_star").value(v->dStar).key("d").value(v->d);
                json.key("distance").value(v->cameraDistance);
                json.key("bragg_angle").value(v->theta).key("two_theta").value(v->twoTheta);
            } else {
                // With no spacing (the origin, as the text form says), d_star is written as 0 and
                // the other members as null.
                json.key("d_star").value(0.0f).key("d").null().key("distance").null();
                json.key("bragg_angle").null().key("two_theta").null();
            }
            json.endObject();
            continue;
        }
        out << indexText(hkl);
        if (!v) {
            out << "  no spacing (the origin)\n";
            continue;
        }
        const DValueTexts texts = dcalcTexts(*v);
        out << "  d*= " << *texts.dStar << "  d = " << *texts.d;
        // D appears only when dcalcTexts gives a camera distance, and the two angles only when a
        // theta is given.
        if (texts.cameraDistance) out << "  D= " << *texts.cameraDistance;
        if (texts.theta) out << "  Theta= " << *texts.theta << "  2-theta= " << *texts.twoTheta;
        out << "\n";
    }
    json.endArray();
    if (inv.json) out << json.text() << "\n";
}

void runAbsent(const Invocation& inv, std::ostream& out) {
    const Crystal& c = inv.crystal;
    JsonWriter json;
    json.beginArray();
    for (const ParsedValue& triple : inv.positionals) {
        const Hkl hkl = triple.hkl();
        // Centring is judged on the indices as typed, with the obverse form for a rhombohedral
        // lattice; a return of 1 means forbidden.
        const bool centring =
            LatticeExtinction(c.lattice, RhombohedralForm::Obverse, hkl.h, hkl.k, hkl.l) == 1;
        // The space-group conditions are tested on the indices that AxisSetIndices maps from
        // c.axisSet, not on the typed ones.
        const Hkl standard = AxisSetIndices(c.axisSet, hkl.h, hkl.k, hkl.l);
        const bool spaceGroup = Extinction(standard.h, standard.k, standard.l, c.sgNo) == 1;
        if (inv.json) {
            json.beginObject().key("hkl").numbers({hkl.h, hkl.k, hkl.l});
            json.key("centring").value(centring).key("space_group").value(spaceGroup);
            // forbidden is true when either test forbids the triple, and each cause is also given
            // separately.
            json.key("forbidden").value(centring || spaceGroup).endObject();
            continue;
        }
        // Each cause that applies is named after the verdict, so a triple forbidden both ways
        // shows both notes.
        out << indexText(hkl) << "  " << (centring || spaceGroup ? "forbidden" : "allowed");
        if (centring) out << "  (by the " << c.lattice << " centring)";
        if (spaceGroup) out << "  (by the reflection conditions of No. " << c.sgNo << ")";
        out << "\n";
    }
    json.endArray();
    if (inv.json) out << json.text() << "\n";
}

// The angle calculator of the main window: its three option buttons are the
// three flags.
void runAngle(const Invocation& inv, std::ostream& out) {
    // --uvw is checked first and then --hkl; any other case measures planes.
    const AngleKind kind = inv.flag("--uvw")   ? AngleKind::Directions
                           : inv.flag("--hkl") ? AngleKind::ReciprocalVectors
                                               : AngleKind::Planes;
    // The syntax in angleCommand takes exactly two positionals, so indexes 0 and 1 are both
    // present.
    const std::array<float, 3> first = inv.positionals[0].singles3();
    const std::array<float, 3> second = inv.positionals[1].singles3();
    const AngleResult result = Anglecalc(inv.crystal.cell, kind, first, second);
    // A missing angle is told apart by the lengths: a zero length means a triple with no length,
    // such as 0,0,0, and otherwise the lengths overflowed.
    if (!result.angle) {
        // Lengths that are there but whose product or squares leave the
        // 32-bit range come from a cell too large or too small to compute with.
        if (result.length1 == 0 || result.length2 == 0)
            throw CommandError("no angle: a triple has no length");
        throw CommandError(
            "no angle: the cell overflows (the triples' lengths leave the range of 32-bit reals)");
    }
    requireFinite({result.length1, result.length2, result.lengthDifference, *result.angle},
                  "angle");
    if (!inv.json) {
        out << "Angle(deg.)= " << plainText(*result.angle) << "\n";
        return;
    }
    // This kind name matches the flag that chose it, without its dashes.
    const char* kindName = kind == AngleKind::Directions          ? "uvw"
                           : kind == AngleKind::ReciprocalVectors ? "hkl"
                                                                  : "plane";
    JsonWriter json;
    json.beginObject().key("kind").value(std::string_view(kindName));
    json.key("first").numbers({first[0], first[1], first[2]});
    json.key("second").numbers({second[0], second[1], second[2]});
    json.key("length1").value(result.length1).key("length2").value(result.length2);
    json.key("length_difference").value(result.lengthDifference);
    json.key("angle").value(*result.angle).endObject();
    out << json.text() << "\n";
}

}  // namespace

CommandSyntax cellCommand() {
    return {.name = "cell",
            .summary = "reciprocal cell and volume",
            .crystal = CrystalUse::CellRequired,
            .run = runCell};
}

CommandSyntax dspacingCommand() {
    return {.name = "dspacing",
            .summary = "d*, d, D, theta, 2-theta of each reflection",
            .crystal = CrystalUse::CellRequired,
            .microscope = true,
            .positionals = kIndexTriples,
            .run = runDSpacing};
}

CommandSyntax absentCommand() {
    // Unlike the other three commands it does not require a cell, and runAbsent reads only the
    // lattice, axis setting and space-group number.
    return {.name = "absent",
            .summary = "centring and space-group verdict of each reflection",
            .crystal = CrystalUse::Optional,
            .positionals = kIndexTriples,
            .run = runAbsent};
}

// The two triples are read as 32-bit reals, unlike the whole-number kIndexTriples, so a direction
// such as 0.5,0,1 is taken as typed.
CommandSyntax angleCommand() {
    return {.name = "angle",
            .summary = "angle between two directions [uvw], two vectors hkl or two planes (hkl)",
            .crystal = CrystalUse::CellRequired,
            .options = {{"--uvw", "", ValueKind::Flag},
                        {"--hkl", "", ValueKind::Flag},
                        {"--plane", "", ValueKind::Flag}},
            .oneOf = {{{"--uvw", "--hkl", "--plane"}, true}},
            .positionals = {"A B", "i,j,k", ValueKind::Single, {}, 2, 2,
                            "give two index triples A B, each i,j,k"},
            .run = runAngle};
}

}  // namespace quarlo
