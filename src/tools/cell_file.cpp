#include "tools/cell_file.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/atomic_file.hpp"
#include "common/number_parse.hpp"
#include "common/number_text.hpp"
#include "crystal/crystal_settings.hpp"
#include "crystal/main_state.hpp"
#include "crystal/space_groups.hpp"

namespace quarlo {
namespace {

constexpr size_t kValueCount = 9;
constexpr std::string_view kValueNames[kValueCount] = {
    "a", "b", "c", "alpha", "beta", "gamma", "lattice", "space-group number", "axis setting"};
// A cell file's values are a few characters; a longer one means another kind
// of file, and the reader stops instead of gathering it.
constexpr size_t kLongestValue = 1000;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isLineEnd(int c) {
    return c == '\r' || c == '\n';
}

// "P A B C I F R" and "abc, ac-b, ...": the choices, as messages list them.
std::string latticeChoices() {
    std::string text;
    for (const char letter : kLatticeLetters) text += (text.empty() ? "" : " ") + std::string(1, letter);
    return text;
}

std::string axisChoices() {
    std::string text;
    for (const std::string_view code : kAxisSettings)
        text += (text.empty() ? "" : ", ") + std::string(code);
    return text;
}

std::string groupRange() {
    return "from 1 to " + std::to_string(kSpaceGroupCount) + " (or 0 for none)";
}

std::string valueName(int index) {
    return "value " + std::to_string(index + 1) + " (" + std::string(kValueNames[index]) + ")";
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Splits the file into values, one call per value.
class ValueReader {
  public:
    explicit ValueReader(std::istream& in) : in_(in) {
        // A byte-order mark, as some editors write it, is not part of a value.
        if (in_.peek() == 0xEF) {
            char mark[3] = {};
            in_.read(mark, 3);
            if (std::string_view(mark, static_cast<size_t>(in_.gcount())) != "\xEF\xBB\xBF") {
                in_.clear();
                in_.seekg(0);
            }
        }
    }

    // The next value into `text`; false at the end of the file or on a fault
    // (then `problem` says which).
    bool next(std::string& text, std::string& problem, int index) {
        while (true) {
            skipBlanks();
            const int c = in_.peek();
            if (c == std::char_traits<char>::eof()) return false;
            if (isLineEnd(c)) {
                endOfValue();  // a blank line holds no value
                continue;
            }
            text.clear();
            if (c == '"') return quotedValue(text, problem, index);
            return bareValue(text, problem, index);
        }
    }

  private:
    void skipBlanks() {
        while (isBlank(static_cast<char>(in_.peek()))) in_.get();
    }

    // Takes a comma, or a line end (CR LF counts as one).
    void endOfValue() {
        const int c = in_.get();
        if (c == '\r' && in_.peek() == '\n') in_.get();
    }

    bool atSeparator() {
        const int c = in_.peek();
        return c == ',' || isLineEnd(c) || c == std::char_traits<char>::eof();
    }

    bool append(std::string& text, char c, std::string& problem, int index) {
        if (text.size() >= kLongestValue) {
            problem = valueName(index) + " is longer than " + std::to_string(kLongestValue) +
                      " characters";
            return false;
        }
        text += c;
        return true;
    }

    bool quotedValue(std::string& text, std::string& problem, int index) {
        in_.get();  // the opening quote
        for (char c; in_.get(c);) {
            if (c == '"') {
                skipBlanks();
                if (!atSeparator()) {
                    problem = valueName(index) + " has text after its closing quote";
                    return false;
                }
                endOfValue();
                return true;
            }
            if (!append(text, c, problem, index)) return false;
        }
        problem = valueName(index) + " opens a quote that is never closed";
        return false;
    }

    bool bareValue(std::string& text, std::string& problem, int index) {
        while (!atSeparator()) {
            if (!append(text, static_cast<char>(in_.get()), problem, index)) return false;
        }
        while (!text.empty() && isBlank(text.back())) text.pop_back();
        endOfValue();
        return true;
    }

    std::istream& in_;
};

// What is wrong with the texts of the nine values, or "" with `data` filled.
std::string convert(const std::vector<std::string>& values, CellFileData& data) {
    for (int i = 0; i < 6; ++i) {
        const std::optional<double> number = parseWholeNumber(values[static_cast<size_t>(i)]);
        if (!number || !std::isfinite(*number))
            return valueName(i) + " is not a number: " + inQuotes(values[static_cast<size_t>(i)]);
        data.cell[static_cast<size_t>(i)] = *number;
    }

    const std::string& lattice = values[6];
    if (lattice.empty()) return valueName(6) + " is empty; expected one of " + latticeChoices();
    if (!isLatticeLetter(lattice[0]))
        return valueName(6) + " " + inQuotes(lattice) + " does not begin with one of " +
               latticeChoices();
    data.lattice = lattice[0];

    const std::optional<double> group = parseWholeNumber(values[7]);
    if (!group || *group != std::floor(*group) || *group < 0 || *group > kSpaceGroupCount)
        return valueName(7) + " " + inQuotes(values[7]) + " is not a whole number " + groupRange();
    data.sgNo = static_cast<int16_t>(*group);

    if (!isAxisSetting(values[8]))
        return valueName(8) + " " + inQuotes(values[8]) + " is not one of " + axisChoices();
    data.axisSet = values[8];
    return {};
}

// What would make the reader refuse `data`, or "".
std::string unreadable(const CellFileData& data) {
    for (size_t i = 0; i < data.cell.size(); ++i)
        if (!std::isfinite(data.cell[i]))
            return "the value of " + std::string(kValueNames[i]) + " is not a finite number";
    if (!isLatticeLetter(data.lattice))
        return "the lattice letter " + inQuotes(std::string(1, data.lattice)) + " is not one of " +
               latticeChoices();
    if (data.sgNo < 0 || data.sgNo > kSpaceGroupCount)
        return "the space-group number " + std::to_string(data.sgNo) + " is not " + groupRange();
    if (!isAxisSetting(data.axisSet))
        return "the axis setting " + inQuotes(data.axisSet) + " is not one of " + axisChoices();
    return {};
}

// The crystal the text of `in` holds, or what is wrong with it.
struct ReadResult {
    CellFileData data;
    std::string problem;
};

ReadResult readValues(std::istream& in) {
    ValueReader reader(in);
    std::vector<std::string> values;
    std::string text;
    ReadResult result;
    while (values.size() < kValueCount &&
           reader.next(text, result.problem, static_cast<int>(values.size())))
        values.push_back(text);
    if (!result.problem.empty()) return result;
    if (in.bad())
        result.problem = "cannot read the file";
    else if (values.size() < kValueCount)
        result.problem =
            "the file ends after " + std::to_string(values.size()) + " of the 9 values";
    else
        result.problem = convert(values, result.data);
    return result;
}

// What would keep the saved `line` from loading back as the crystal it
// shows, or "". A number can round past the largest double at 15 digits
// (1.7976931348623157E+308 becomes 1.79769313486232E+308), and the reader
// must give back exactly the values the line shows.
std::string notLoadable(const CellFileData& data, const std::string& line) {
    for (size_t i = 0; i < data.cell.size(); ++i) {
        const std::string text = plainText(data.cell[i]);
        const std::optional<double> back = parseWholeNumber(text);
        if (!back || !std::isfinite(*back))
            return "the value of " + std::string(kValueNames[i]) + ", " + text +
                   " as saved, is beyond the range of a number";
    }
    std::istringstream in(line);
    const ReadResult read = readValues(in);
    if (!read.problem.empty()) return "the saved line would not load: " + read.problem;
    if (formatCellFile(read.data) != line)
        return "the saved line would load as " + formatCellFile(read.data);
    return {};
}

}  // namespace

CellFileData cellFileData(const MainState& s) {
    return {{s.CellA, s.CellB, s.CellC, s.CellAlpha, s.CellBeta, s.CellGamma},
            s.Lattice,
            s.SGNo,
            s.AxisSet};
}

std::string formatCellFile(const CellFileData& data) {
    std::string line;
    for (double value : data.cell) line += plainText(value) + ",";
    line += inQuotes(std::string(1, data.lattice)) + ",";
    line += std::to_string(data.sgNo) + ",";
    line += inQuotes(data.axisSet) + "\r\n";
    return line;
}

std::string writeCellFile(const std::filesystem::path& path, const CellFileData& data) {
    if (const std::string problem = unreadable(data); !problem.empty())
        return path.string() + ": not saved: " + problem;
    const std::string line = formatCellFile(data);
    if (const std::string problem = notLoadable(data, line); !problem.empty())
        return path.string() + ": not saved: " + problem;
    return writeFileAtomically(path, line);
}

CellFileReadResult readCellFile(const std::filesystem::path& path) {
    auto fail = [&](const std::string& problem) {
        return CellFileReadResult{std::nullopt, path.string() + ": " + problem};
    };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status))
        return fail("cannot open the file (" +
                    (error ? error.message() : std::string("no such file")) + ")");
    if (!std::filesystem::is_regular_file(status)) return fail("is not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the file");
    const ReadResult read = readValues(in);
    if (!read.problem.empty()) return fail(read.problem);
    return {read.data, {}};
}

}  // namespace quarlo
