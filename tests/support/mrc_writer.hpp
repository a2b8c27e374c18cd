/*
 * Builds an MRC file in memory: a 1024-byte header filled one 4-byte word at a time, the extended
 * header as 'x' bytes, then every value encoded by mode. Each header field and sample passes
 * through order(), so bigEndian reverses each item's bytes separately while the layout stays the
 * same.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace quarlo {

// An MRC file of the 2014 layout for the tests: a 1024-byte header, an
// extended header and the sections one after another.
struct MrcRecipe {
    int nx = 4;
    int ny = 3;
    int nz = 1;
    int mode = 2;
    bool bigEndian = false;
    float cellX = 0;             // angstroms across the nx samples (0: no cell)
    int extended = 0;            // bytes of extended header
    std::vector<double> values;  // nx * ny * nz
    // Written into header words 16 to 18.
    int axes[3] = {1, 2, 3};
};

inline std::string mrcFile(const MrcRecipe& r) {
    std::string out(1024, '\0');
    const auto order = [&r](std::string bytes) {
        return r.bigEndian ? std::string(bytes.rbegin(), bytes.rend()) : bytes;
    };
    const auto put = [&](int word, auto value) {
        std::string bytes(sizeof value, '\0');
        std::memcpy(bytes.data(), &value, sizeof value);
        // Word n starts at byte 4 * n: word 23 is bytes 92 to 95.
        out.replace(static_cast<std::size_t>(4 * word), sizeof value, order(bytes));
    };
    put(0, int32_t{r.nx});
    put(1, int32_t{r.ny});
    put(2, int32_t{r.nz});
    put(3, int32_t{r.mode});
    put(7, int32_t{r.nx});  // sampling
    put(8, int32_t{r.ny});
    put(9, int32_t{r.nz});
    put(10, r.cellX);
    // The y length keeps the x pixel size: cellX 40 over nx 4, with ny 3, gives 30.
    put(11, r.cellX * r.ny / r.nx);
    put(12, float{1});
    for (int i = 0; i < 3; ++i) put(13 + i, float{90});
    for (int i = 0; i < 3; ++i) put(16 + i, int32_t{r.axes[i]});
    put(23, int32_t{r.extended});
    out.replace(208, 4, "MAP ");
    // The two stamp bytes follow bigEndian, as the value bytes do.
    out[212] = r.bigEndian ? 0x11 : 0x44;
    out[213] = r.bigEndian ? 0x11 : 0x44;
    if (r.extended > 0) out.append(static_cast<std::size_t>(r.extended), 'x');
    for (double v : r.values) {
        std::string bytes;
        const auto raw = [&bytes](auto sample) {
            bytes.assign(sizeof sample, '\0');
            std::memcpy(bytes.data(), &sample, sizeof sample);
        };
        // Mode 0 gives int8, 1 int16 and 6 uint16; any other mode, including the default 2, gives
        // float32.
        switch (r.mode) {
            case 0:
                raw(static_cast<int8_t>(v));
                break;
            case 1:
                raw(static_cast<int16_t>(v));
                break;
            case 6:
                raw(static_cast<uint16_t>(v));
                break;
            default:
                raw(static_cast<float>(v));
                break;
        }
        out += order(bytes);
    }
    return out;
}

}  // namespace quarlo
