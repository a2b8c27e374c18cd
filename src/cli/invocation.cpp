#include "cli/invocation.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "crystal/cell_metric.hpp"
#include "crystal/space_groups.hpp"
#include "tools/cell_file.hpp"

namespace quarlo {
namespace {

constexpr std::string_view kCrystalOptions[] = {"--cell", "--cell-file", "--sg", "--lattice",
                                                "--axis", "--lambda",    "--cc", "--camera-length"};
constexpr std::string_view kAxisSettings[] = {"abc", "ac-b", "bca", "ba-c", "cab", "c-ba"};

std::vector<std::string_view> splitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

bool looksLikeOption(std::string_view arg) {
    return arg.size() > 2 && arg.substr(0, 2) == "--";
}

template <typename List>
bool contains(const List& list, std::string_view item) {
    return std::find(std::begin(list), std::end(list), item) != std::end(list);
}

void applyCrystal(Invocation& inv, const std::map<std::string, std::string, std::less<>>& crystal,
                  bool needsCell) {
    MainState& s = inv.state;
    // A cell file gives the whole crystal; the explicit options below override it.
    std::optional<std::array<double, 6>> fileCell;
    const auto cellFile = crystal.find("--cell-file");
    if (cellFile != crystal.end()) {
        const CellFileReadResult file = readCellFile(cellFile->second);
        if (!file.data) throw UsageError("--cell-file: " + file.error);
        s.Lattice = file.data->lattice;
        s.SGNo = file.data->sgNo;
        s.AxisSet = file.data->axisSet;
        fileCell = file.data->cell;
    }
    if (auto it = crystal.find("--sg"); it != crystal.end()) {
        const double n = parseReal(it->second, "--sg");
        if (n != std::floor(n) || !isSpaceGroupNumber(static_cast<int>(n)))
            throw UsageError("--sg: expected a space-group number from 1 to 230, got '" + it->second + "'");
        s.SGNo = static_cast<int16_t>(n);
        s.Lattice = spaceGroupSymbol(s.SGNo)[0];
    }
    if (auto it = crystal.find("--lattice"); it != crystal.end()) {
        if (it->second.size() != 1 || std::string_view("PABCIFR").find(it->second[0]) == std::string_view::npos)
            throw UsageError("--lattice: expected one of P A B C I F R, got '" + it->second + "'");
        s.Lattice = it->second[0];
    }
    if (auto it = crystal.find("--axis"); it != crystal.end()) {
        if (!contains(kAxisSettings, it->second))
            throw UsageError("--axis: expected abc, ac-b, bca, ba-c, cab or c-ba, got '" + it->second + "'");
        s.AxisSet = it->second;
    }
    if (auto it = crystal.find("--cell"); it != crystal.end()) {
        const std::vector<double> c = parseReals(it->second, 6, "--cell (a,b,c,alpha,beta,gamma)");
        if (std::any_of(c.begin(), c.end(), [](double x) { return x == 0; }))
            throw UsageError("--cell: no constant may be 0, got '" + it->second + "'");
        if (!setCell(s, {c[0], c[1], c[2], c[3], c[4], c[5]}))
            throw UsageError("--cell: the angles admit no cell volume, got '" + it->second + "'");
    } else if (fileCell) {
        if (!setCell(s, *fileCell) && needsCell)
            throw UsageError("--cell-file: " + cellFile->second +
                             ": the file's cell has no volume");
    } else if (needsCell) {
        throw UsageError("--cell: a cell a,b,c,alpha,beta,gamma (or --cell-file) is needed");
    }
    if (auto it = crystal.find("--lambda"); it != crystal.end()) {
        s.Ramda = static_cast<float>(parseReal(it->second, "--lambda"));
        if (s.Ramda < 0) throw UsageError("--lambda: the wavelength must not be negative");
    }
    const auto cc = crystal.find("--cc");
    const auto length = crystal.find("--camera-length");
    if (cc != crystal.end() && length != crystal.end())
        throw UsageError("--cc and --camera-length: give one of them");
    if (cc != crystal.end()) s.Cconst = static_cast<float>(parseReal(cc->second, "--cc"));
    if (length != crystal.end())
        s.Cconst = s.Ramda * static_cast<float>(parseReal(length->second, "--camera-length"));
    s.Clength = s.Ramda != 0 ? s.Cconst / s.Ramda : 0;
}

}  // namespace

double parseReal(std::string_view text, std::string_view what) {
    double value = 0;
    const char* end = text.data() + text.size();
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const auto result = std::from_chars(begin, end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        throw UsageError(std::string(what) + ": expected a number, got '" + std::string(text) + "'");
    return value;
}

std::vector<double> parseReals(std::string_view text, size_t count, std::string_view what) {
    const std::vector<std::string_view> parts = splitCommas(text);
    if (parts.size() != count)
        throw UsageError(std::string(what) + ": expected " + std::to_string(count) +
                         " comma-separated numbers, got '" + std::string(text) + "'");
    std::vector<double> values;
    for (std::string_view part : parts) values.push_back(parseReal(part, what));
    return values;
}

Hkl parseIndexTriple(std::string_view text) {
    const std::string what = "index triple '" + std::string(text) + "'";
    const std::vector<std::string_view> parts = splitCommas(text);
    if (parts.size() != 3) throw UsageError(what + ": expected three whole numbers h,k,l");
    int16_t index[3];
    for (size_t i = 0; i < 3; ++i) {
        const double x = parseReal(parts[i], what);
        if (x != std::floor(x) || std::fabs(x) > 32767)
            throw UsageError(what + ": expected three whole numbers h,k,l");
        index[i] = static_cast<int16_t>(x);
    }
    return {index[0], index[1], index[2]};
}

Invocation parseInvocation(std::span<const std::string_view> args, const CommandSyntax& syntax) {
    Invocation inv;
    inv.command = std::string(args.front());
    std::map<std::string, std::string, std::less<>> crystal;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--json") {
            inv.json = true;
        } else if (looksLikeOption(arg)) {
            const bool isCrystal = contains(kCrystalOptions, arg);
            if (!isCrystal && !contains(syntax.options, arg))
                throw UsageError(std::string(arg) + ": unknown option for '" + inv.command + "'");
            if (i + 1 >= args.size()) throw UsageError(std::string(arg) + ": a value is missing");
            auto& target = isCrystal ? crystal : inv.options;
            target[std::string(arg)] = std::string(args[++i]);
        } else {
            inv.positionals.emplace_back(arg);
        }
    }
    applyCrystal(inv, crystal, syntax.needsCell);
    return inv;
}

}  // namespace quarlo
