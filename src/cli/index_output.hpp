#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_syntax.hpp"
#include "cli/json_writer.hpp"
#include "indexing/indexing_search.hpp"
#include "indexing/solution_families.hpp"

namespace quarlo {

// The results of an indexing search as quarlo-cli shows them, shared by the
// commands that search.

// The search's own options beside the distances.
inline const OptionSyntax kRErrorOption = {"--rerror", "PERCENT", ValueKind::Single};
inline const OptionSyntax kHKLMaxOption = {"--hklmax", "N", ValueKind::Whole, kInt16Range};

// Refuses (CommandError) a result with a value that is not finite.
void requireFiniteResult(const IndexingResult& result);
// The candidate lists with their counts, then the solution list, or the
// lines given in its place (one per family of solutions).
void printIndexing(const IndexingResult& result, std::ostream& out,
                   const std::vector<std::string>* solutionLines = nullptr);
// Every value, as one JSON object; with the families of solutions when given.
// `extra` adds members to the object before it is closed.
void writeIndexing(JsonWriter& json, const IndexingResult& result,
                   const std::vector<SolutionFamily>* families = nullptr,
                   const std::function<void(JsonWriter&)>& extra = {});

}  // namespace quarlo
