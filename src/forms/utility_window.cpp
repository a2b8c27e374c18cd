#include "forms/utility_window.hpp"

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "utility/utility_calc.hpp"
#include "utility/utility_texts.hpp"

namespace quarlo {

// The window has no title of its own; it is named so that window lists tell it
// from the main window.
UtilityWindow::UtilityWindow() : FormWindow("Utility", "Quarlo Utility") {
    Text1.changed.connect([this] { angleBoxChanged(Phi1, Text1); });
    Text2.changed.connect([this] { angleBoxChanged(Theta1, Text2); });
    Text3.changed.connect([this] { angleBoxChanged(Phi2, Text3); });
    Text4.changed.connect([this] { angleBoxChanged(Theta2, Text4); });
    Text1.enterPressed.connect([this] { Text2.setFocus(); });
    Text2.enterPressed.connect([this] { Text3.setFocus(); });
    Text3.enterPressed.connect([this] { Text4.setFocus(); });
    Text5.changed.connect([this] {
        if (const auto lambda =
                wavelengthFromVoltage(parseSingle(Text5.text())))
            Label10.setCaption(spacedText(*lambda));
    });
    Text6.changed.connect([this] {
        if (const auto volts = voltageFromWavelength(parseSingle(Text6.text())))
            Label11.setCaption(spacedText(*volts));
    });
}

void UtilityWindow::angleBoxChanged(float& angle, const TextBox& box) {
    angle = polarAngleRadians(parseNumber(box.text()));
    const std::optional<float> between = polarAngleBetween(Phi1, Theta1, Phi2, Theta2);
    if (!between) return;  // an infinite angle typed: the label keeps its result
    AngleBetween = *between;
    Label6.setCaption(polarAngleCaption(AngleBetween));
}

}  // namespace quarlo
