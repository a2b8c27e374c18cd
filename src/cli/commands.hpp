#pragma once

#include <ostream>

#include "cli/invocation.hpp"

namespace quarlo {

void runCellCommand(const Invocation& inv, std::ostream& out);
void runDSpacingCommand(const Invocation& inv, std::ostream& out);
void runAbsentCommand(const Invocation& inv, std::ostream& out);

}  // namespace quarlo
