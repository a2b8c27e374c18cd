#include "forms/utility_window.hpp"

#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "utility/utility_calc.hpp"

namespace quarlo {

UtilityWindow::UtilityWindow() : FormWindow("Utility", "") {
    Text1.onChange = [this] { angleBoxChanged(Phi1, Text1); };
    Text2.onChange = [this] { angleBoxChanged(Theta1, Text2); };
    Text3.onChange = [this] { angleBoxChanged(Phi2, Text3); };
    Text4.onChange = [this] { angleBoxChanged(Theta2, Text4); };
    Text1.onEnter = [this] { Text2.setFocus(); };
    Text2.onEnter = [this] { Text3.setFocus(); };
    Text3.onEnter = [this] { Text4.setFocus(); };
    Text5.onChange = [this] {
        if (const auto lambda =
                wavelengthFromVoltage(static_cast<float>(parseNumber(Text5.text()))))
            Label10.setCaption(spacedText(*lambda));
    };
    Text6.onChange = [this] {
        if (const auto volts = voltageFromWavelength(static_cast<float>(parseNumber(Text6.text()))))
            Label11.setCaption(spacedText(*volts));
    };
}

void UtilityWindow::angleBoxChanged(float& angle, const TextBox& box) {
    angle = static_cast<float>(parseNumber(box.text()) * kUtilityRadiansPerDegree);
    const std::optional<float> between = polarAngleBetween(Phi1, Theta1, Phi2, Theta2);
    if (!between) return;  // an infinite angle typed: the label keeps its result
    AngleBetween = *between;
    Label6.setCaption("Angle(deg.)= " + spacedText(AngleBetween));
}

}  // namespace quarlo
