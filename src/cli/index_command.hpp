#pragma once

#include <ostream>

#include "cli/invocation.hpp"

namespace quarlo {

// quarlo-cli index --d1 X --d2 X --d12 X --derror X [--rerror 10] [--hklmax 3]:
// the indexing search over three measured distances, as the candidate lists,
// their counts and the solution list show it, or (--json) every value.
void runIndexCommand(const Invocation& inv, std::ostream& out);

}  // namespace quarlo
