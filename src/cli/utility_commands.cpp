/*
 * Defines two calculators that need no crystal. `wavelength` converts an accelerating voltage to
 * the electron wavelength or back, and `polar-angle` gives the angle between two directions typed
 * as azimuth and polar angle. Each command computes its values, refuses a missing or non-finite
 * result with a CommandError, and prints either one caption line or, under --json, one object of
 * its inputs and result.
 */
#include <limits>

#include "cli/commands.hpp"
#include "cli/invocation.hpp"
#include "cli/json_writer.hpp"
#include "common/number_text.hpp"
#include "common/single_precision.hpp"
#include "utility/utility_calc.hpp"
#include "utility/utility_texts.hpp"

namespace quarlo {
namespace {

// Kilovolts up to this many still give volts within the 32-bit range.
constexpr double kMaxKilovolts = std::numeric_limits<float>::max() / 1000.0f;

// Both directions of the conversion print through this function: the caption already built by the
// caller, or a JSON object with the voltage in volts and the wavelength.
void writeConversion(const Invocation& inv, float volts, float angstrom, std::ostream& out,
                     const std::string& shown) {
    if (!inv.json) {
        out << shown << "\n";
        return;
    }
    JsonWriter json;
    json.beginObject().key("voltage").value(volts).key("wavelength").value(angstrom).endObject();
    out << json.text() << "\n";
}

// The voltage and wavelength calculator: --kv gives the wavelength as the
// label beside the voltage box shows it, --lambda the voltage.
void runWavelength(const Invocation& inv, std::ostream& out) {
    if (const ParsedValue* kv = inv.find("--kv")) {
        // --kv is in kilovolts, so 200 becomes 200000 V; the kMaxKilovolts bound on --kv keeps
        // this product within the 32-bit range.
        const float volts = toSingle(kv->real() * 1000);
        const std::optional<float> lambda = wavelengthFromVoltage(volts);
        // A voltage of 0 or below gives no wavelength, and that case is reported here rather than
        // at parsing.
        if (!lambda) throw CommandError("--kv: no wavelength for a voltage that is not positive");
        requireFinite({*lambda}, "--kv");
        // The caption is the wavelength after "lambda(A)=", and the JSON carries the volts
        // computed above.
        writeConversion(inv, volts, *lambda, out, "lambda(A)=" + spacedText(*lambda));
        return;
    }
    const float lambda = inv.find("--lambda")->single();
    const std::optional<float> volts = voltageFromWavelength(lambda);
    if (!volts) throw CommandError("--lambda: no voltage for a wavelength that is not positive");
    requireFinite({*volts}, "--lambda");
    writeConversion(inv, *volts, lambda, out, "Vacc(V)=" + spacedText(*volts));
}

// The angle between two directions in polar coordinates, typed in degrees.
void runPolarAngle(const Invocation& inv, std::ostream& out) {
    // Each positional holds two reals, PHI first and THETA second, both typed in degrees. The JSON
    // reports the values after polarAngleRadians, not the typed degrees.
    const float phi1 = polarAngleRadians(inv.positionals[0].real(0));
    const float theta1 = polarAngleRadians(inv.positionals[0].real(1));
    const float phi2 = polarAngleRadians(inv.positionals[1].real(0));
    const float theta2 = polarAngleRadians(inv.positionals[1].real(1));
    const std::optional<float> angle = polarAngleBetween(phi1, theta1, phi2, theta2);
    // A missing angle stops the command before any output.
    if (!angle) throw CommandError("no angle: an angle in radians is not finite");
    if (!inv.json) {
        out << polarAngleCaption(*angle) << "\n";
        return;
    }
    JsonWriter json;
    json.beginObject().key("phi1").value(phi1).key("theta1").value(theta1);
    json.key("phi2").value(phi2).key("theta2").value(theta2);
    json.key("angle").value(*angle).endObject();
    out << json.text() << "\n";
}

}  // namespace

CommandSyntax wavelengthCommand() {
    // The lower bound lowest() lets zero and negative kilovolts through parsing, and runWavelength
    // refuses them because they give no wavelength.
    return {.name = "wavelength",
            .summary = "electron wavelength (A) from the accelerating voltage, or back",
            .options = {{"--kv", "KV", ValueKind::Single,
                         {std::numeric_limits<double>::lowest(), kMaxKilovolts}},
                        {"--lambda", "A", ValueKind::Single}},
            .oneOf = {{{"--kv", "--lambda"}, true}},
            .run = runWavelength};
}

// Each of the exactly two positionals is one PHI,THETA pair of reals.
CommandSyntax polarAngleCommand() {
    return {.name = "polar-angle",
            .summary = "angle between two directions given by azimuth and polar angle (degrees)",
            .positionals = {"PHI1,THETA1 PHI2,THETA2", "PHI,THETA", ValueKind::Real, {}, 2, 2,
                            "give two directions PHI1,THETA1 PHI2,THETA2"},
            .run = runPolarAngle};
}

}  // namespace quarlo
