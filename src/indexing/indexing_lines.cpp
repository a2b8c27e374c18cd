#include "indexing/indexing_lines.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "common/number_text.hpp"

namespace quarlo {
namespace {

struct Field {
    std::string_view mask;
    int spaces;
    int width;
};

// One row per column of the solution list, in order.
constexpr std::array<Field, 18> kSolutionFields = {{
    {"##0", 6, 4},     // u
    {"##0", 6, 4},     // v
    {"##0", 6, 4},     // w
    {"##0", 6, 5},     // h1
    {"##0", 6, 4},     // k1
    {"##0", 6, 4},     // l1
    {"##0", 6, 5},     // h2
    {"##0", 6, 4},     // k2
    {"##0", 6, 4},     // l2
    {"#0.000", 8, 8},  // D1c
    {"#0.000", 6, 7},  // D2c
    {"#0.000", 6, 7},  // D12c
    {"##0.00", 7, 7},  // Theta(deg.)
    {"#.###", 6, 7},   // D1o/D1c
    {"#.###", 6, 6},   // D2o/D2c
    {"#.###", 6, 6},   // D12o/D12c
    {"#0.00", 11, 8},  // Dev(abs)%
    {"#0.00", 11, 6},  // Dev(sim)%
}};

// Fields of a candidate line: masks that begin with blanks, joined as they are.
constexpr int kWhole = std::numeric_limits<int>::max();  // no width: the whole text
constexpr Field kCandidateIndexField = {" ##0", 0, kWhole};
constexpr Field kCandidateDField = {"   ##0.###", 0, kWhole};
constexpr Field kCandidateDcalcField = {"   ##0.##", 0, kWhole};

// The widest solution line: the widths of all its fields.
constexpr std::size_t kSolutionLineWidth = 100;

void appendField(std::string& line, double value, const Field& f) {
    appendMaskField(line, value, f.mask, f.spaces, f.width);
}

std::array<double, 18> fieldValues(const SolutionRow& row) {
    const auto index = [](int16_t i) { return static_cast<double>(i); };
    return {
        row.zone.u,      row.zone.v,      row.zone.w,                  //
        index(row.g1.h), index(row.g1.k), index(row.g1.l),             //
        index(row.g2.h), index(row.g2.k), index(row.g2.l),             //
        row.g1.Dcalc,    row.g2.Dcalc,    row.D12c,        row.theta,  //
        row.ratio1,      row.ratio2,      row.ratio12,                 //
        row.devAbs,      row.devSim,
    };
}

// Field texts of one column in a small table indexed by a hash of the
// value's bits (so -0 and NaN are kept apart exactly): a value met again is
// copied rather than formatted. Every column repeats: the indices and the
// g1 and g2 columns on many lines, the others on the lines of pairs that the
// cell's symmetry makes equivalent. A slot holds the last value that fell on
// it.
class ColumnTexts {
  public:
    void append(std::string& line, double value, const Field& field) {
        const auto bits = std::bit_cast<uint64_t>(value);
        Slot& slot = slots_[static_cast<std::size_t>((bits * kHashFactor) >> (64 - kSlotBits))];
        if (slot.size != 0 && slot.bits == bits) {
            line.append(slot.text.data(), slot.size);
            return;
        }
        const std::size_t start = line.size();
        appendField(line, value, field);
        const std::size_t size = line.size() - start;
        if (size <= slot.text.size()) {
            slot.bits = bits;
            slot.size = static_cast<uint8_t>(size);
            line.copy(slot.text.data(), size, start);
        }
    }

  private:
    static constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15;
    static constexpr int kSlotBits = 7;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

    struct Slot {
        uint64_t bits = 0;
        uint8_t size = 0;  // 0: empty
        std::array<char, 15> text{};
    };
    std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
};

void appendCandidateTail(std::string& line, const IndexCandidate& row) {
    appendField(line, row.d, kCandidateDField);
    appendField(line, row.Dcalc, kCandidateDcalcField);
}

}  // namespace

std::string candidateLine(const IndexCandidate& row) {
    std::string line;
    appendField(line, row.h, kCandidateIndexField);
    appendField(line, row.k, kCandidateIndexField);
    appendField(line, row.l, kCandidateIndexField);
    appendCandidateTail(line, row);
    return line;
}

std::vector<std::string> candidateLines(const std::vector<IndexCandidate>& rows) {
    ColumnTexts indexTexts;  // shared by h, k and l
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const IndexCandidate& row : rows) {
        std::string line;
        indexTexts.append(line, row.h, kCandidateIndexField);
        indexTexts.append(line, row.k, kCandidateIndexField);
        indexTexts.append(line, row.l, kCandidateIndexField);
        appendCandidateTail(line, row);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string solutionLine(const SolutionRow& row) {
    const std::array<double, 18> values = fieldValues(row);
    std::string line;
    line.reserve(kSolutionLineWidth);
    for (std::size_t i = 0; i < values.size(); ++i)
        appendField(line, values[i], kSolutionFields[i]);
    return line;
}

std::vector<std::string> solutionLines(const std::vector<SolutionRow>& rows) {
    std::vector<ColumnTexts> columns(kSolutionFields.size());
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const SolutionRow& row : rows) {
        const std::array<double, 18> values = fieldValues(row);
        std::string line;
        line.reserve(kSolutionLineWidth);
        for (std::size_t i = 0; i < values.size(); ++i)
            columns[i].append(line, values[i], kSolutionFields[i]);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace quarlo
