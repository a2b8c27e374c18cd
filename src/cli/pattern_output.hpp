#pragma once

#include <ostream>
#include <vector>

#include "cli/command_syntax.hpp"
#include "cli/json_writer.hpp"
#include "pattern/pattern_disp.hpp"
#include "pattern/pattern_input.hpp"

namespace quarlo {

struct Invocation;

// The calculated pattern as quarlo-cli shows it, shared by `pattern` and by
// `index --select`, which draws the pattern of the chosen solution.

// The options that say how a pattern is drawn (area, excitation limit,
// spot size, display check boxes, picture size), without the zone axis, the
// rotation and the index margin, followed by the picture-file options.
std::vector<OptionSyntax> patternDrawingOptions();

// Applies the drawing options to `input`, whose camera constant is set: the
// picture shows the camera constant's width on each side of the centre
// unless --area says otherwise.
void applyDrawingOptions(const Invocation& inv, PatternInput& input);
PatternOptions patternOptionsOf(const Invocation& inv);

// Refuses (CommandError) a pattern that was not drawn or holds a value that
// is not finite.
void requireDrawn(const PatternResult& result);

// Writes the picture files that --svg, --png and --bmp name (--size pixels a side).
void writePatternPictures(const Invocation& inv, const PatternInput& input,
                          const PatternOptions& options, const PatternResult& result);

// The FOLZ radius and one line per spot under a header of its columns.
void writePatternText(const PatternResult& result, std::ostream& out);
// The "reference", FOLZ and "spots" members of the current JSON object.
void writePatternMembers(JsonWriter& json, const PatternResult& result, bool cbed);

}  // namespace quarlo
