#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quarlo {

struct MainState;

// One crystal of a cell parameter file: a line of nine comma-separated values
// a, b, c, alpha, beta, gamma, "lattice", space-group number, "axis setting".
struct CellFileData {
    std::array<double, 6> cell{};  // a, b, c (A), alpha, beta, gamma (degrees)
    char lattice = 'P';            // P A B C I F R
    int16_t sgNo = 0;              // 1 to 230, or 0 while no group is chosen
    std::string axisSet = "abc";   // abc ac-b bca ba-c cab c-ba
    friend bool operator==(const CellFileData&, const CellFileData&) = default;
};

// The crystal of the state as a cell parameter file holds it.
CellFileData cellFileData(const MainState& state);

// The file's one line, ended by CR LF: numbers as plain text (at most 15
// significant digits, no trailing zeros, a period), texts in double quotes,
// e.g. 4.08,4.08,4.08,90,90,90,"F",225,"abc".
std::string formatCellFile(const CellFileData& data);

// Writes the file through a temporary file, so a failed save keeps the old
// one. A crystal that the reader would refuse (a lattice letter or axis code
// outside the lists, a space-group number outside 0 to 230, a non-finite
// number, a number whose 15-digit text lies beyond the largest double) is
// not written either: what is saved always loads back as the line shows it.
// Returns an empty text on success, else a message naming the file and the
// problem.
std::string writeCellFile(const std::filesystem::path& path, const CellFileData& data);

// The data, or no data and a message naming the file and the problem.
struct CellFileReadResult {
    std::optional<CellFileData> data;
    std::string error;
};

// Reads the first nine values of a cell parameter file. Values are separated
// by commas or line ends (CR LF, LF or CR; blank lines are skipped); a text
// may stand in double quotes or bare; blanks around a value are ignored. A
// lattice text longer than one character keeps its first character. Refused:
// a file that cannot be read or ends before the ninth value, a cell value
// that is not wholly a finite number, a lattice text that does not begin with
// P A B C I F or R, a space-group number that is not a whole number from 0
// (none chosen, what a crystal saved before choosing a group holds) to 230,
// an axis code outside abc ac-b bca ba-c cab c-ba.
CellFileReadResult readCellFile(const std::filesystem::path& path);

}  // namespace quarlo
