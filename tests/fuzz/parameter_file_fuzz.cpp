// The parameter file: any file gives either nothing or a usable magnification
// (finite, above 0, a 32-bit real); a magnification written reads back as
// the float nearest its 7-digit text; a value that could not be read back is refused
// with a message and leaves the file as it was. The input is the file; its
// first four bytes are also taken as a float to write.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "common/number_text.hpp"
#include "crystal/parameter_file.hpp"
#include "fuzz_check.hpp"
#include "fuzz_input.hpp"
#include "sandbox.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarlo;
    using namespace quarlo::fuzz;
    emptySandbox();
    const std::filesystem::path file = sandbox() / "Parameter_for_Quarlo";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                static_cast<std::streamsize>(size));

    const std::optional<float> value = readParameterFile(file);
    if (value) {
        FUZZ_CHECK(std::isfinite(*value) && *value > 0, plainText(*value));
        // The value ended within the start of the file.
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        FUZZ_CHECK(size <= kParameterFileReadLimit ||
                       text.substr(0, kParameterFileReadLimit).find_first_of(",\r\n") !=
                           std::string_view::npos,
                   "a value past the start of the file");
    }

    const std::filesystem::path stored = sandbox() / "stored";
    FuzzInput input(data, size);
    for (const float magnification : {value.value_or(0.01643f), input.bits<float>()}) {
        std::ofstream(stored, std::ios::binary) << "0.02\r\n";
        const std::string error = writeParameterFile(stored, magnification);
        const std::optional<float> back = readParameterFile(stored);
        if (!error.empty()) {
            FUZZ_CHECK(!(std::isfinite(magnification) && magnification > 0), error);
            FUZZ_CHECK(error.starts_with(stored.string() + ": "), error);
            FUZZ_CHECK(back == 0.02f, "a refused write changed the file");
            continue;
        }
        FUZZ_CHECK(back.has_value(), plainText(magnification) + " came back as nothing");
        const std::string fault = floatRoundTripFault(plainText(magnification), *back);
        FUZZ_CHECK(fault.empty(), fault);
    }
    return 0;
}
