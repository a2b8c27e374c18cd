/*
 * Reads the map's three index maxima from their boxes and refuses them when one does not fit 16
 * bits or the map would pass more than kMapDirectionLimit index triples; readIndexMaxima returns
 * either the maxima or the notice.
 */
#include "zonemap/index_maxima.hpp"

#include "common/number_parse.hpp"
#include "common/rounding.hpp"

namespace quarlo {

int64_t enumeratedTriples(const IndexMaxima& m) {
    // A maximum m spans -m to m, 2m + 1 values, counted in 64 bits so the product cannot overflow:
    // maxima 20, 20, 20 give 68921, above the limit of 65536.
    const auto span = [](int16_t max) { return max < 0 ? int64_t{0} : 2 * int64_t{max} + 1; };
    return span(m.UMax) * span(m.VMax) * span(m.WMax);
}

std::string maximaNotice(const IndexMaxima& maxima) {
    const int64_t triples = enumeratedTriples(maxima);
    if (triples <= kMapDirectionLimit) return {};
    return "U Max, V Max and W Max are too large: the map would pass " + std::to_string(triples) +
           " directions, at most " + std::to_string(kMapDirectionLimit) + " are allowed.";
}

std::optional<int16_t> readIndexMaximum(std::string_view text) {
    if (text.empty()) return int16_t{1};
    return toInt16(parseNumber(text));
}

MaximaReading readIndexMaxima(std::string_view uText, std::string_view vText,
                              std::string_view wText) {
    const std::optional<int16_t> u = readIndexMaximum(uText);
    const std::optional<int16_t> v = readIndexMaximum(vText);
    const std::optional<int16_t> w = readIndexMaximum(wText);
    if (!u || !v || !w)
        return {std::nullopt, "U Max, V Max and W Max must lie between -32768 and 32767."};
    const IndexMaxima maxima{*u, *v, *w};
    std::string notice = maximaNotice(maxima);
    if (!notice.empty()) return {std::nullopt, std::move(notice)};
    return {maxima, {}};
}

}  // namespace quarlo
