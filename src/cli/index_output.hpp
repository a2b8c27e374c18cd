#pragma once

#include <ostream>

#include "cli/command_spec.hpp"
#include "cli/json_writer.hpp"
#include "indexing/indexing_search.hpp"

namespace quarlo {

// The results of an indexing search as quarlo-cli shows them, shared by the
// commands that search.

// The search's own options beside the distances.
inline const OptionSpec kRErrorOption = {"--rerror", "PERCENT", ValueKind::Single};
inline const OptionSpec kHKLMaxOption = {"--hklmax", "N", ValueKind::Whole, kInt16Range};

// Refuses (CommandError) a result with a value that is not finite.
void requireFiniteResult(const IndexingResult& result);
// The candidate lists with their counts, then the solution list.
void printIndexing(const IndexingResult& result, std::ostream& out);
// Every value, as one JSON object.
void writeIndexing(JsonWriter& json, const IndexingResult& result);

}  // namespace quarlo
