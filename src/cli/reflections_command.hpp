#pragma once

#include <ostream>

#include "cli/invocation.hpp"

namespace quarlo {

// quarlo-cli reflections [--dmin D]: the reflection list of the crystal, as
// its header and lines or (--json) with every value at full precision.
void runReflectionsCommand(const Invocation& inv, std::ostream& out);

}  // namespace quarlo
