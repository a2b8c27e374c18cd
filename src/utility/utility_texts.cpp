/*
 * Converts typed degrees into the calculator's radians and formats its result label.
 */
#include "utility/utility_texts.hpp"

#include "common/number_text.hpp"
#include "common/single_precision.hpp"
#include "utility/utility_calc.hpp"

namespace quarlo {

float polarAngleRadians(double degrees) { return toSingle(degrees * kUtilityRadiansPerDegree); }

std::string polarAngleCaption(float degrees) { return "Angle(deg.)= " + spacedText(degrees); }

}  // namespace quarlo
