#pragma once

#include <string>

#include "image/image_calibration.hpp"
#include "image/sample_raster.hpp"

namespace quarlo {

// What a reader made of a file's bytes: the recording's values with what the
// file says of them, or why it could not.
struct DecodedRecording {
    SampleRaster values;
    ImageCalibration calibration;
    // A remark on what was read (a stack's first image), or empty.
    std::string note;
    // One line without the file's name; empty on success.
    std::string error;

    static DecodedRecording failure(std::string why) {
        DecodedRecording d;
        d.error = std::move(why);
        return d;
    }
};

// The refusal of a size no raster may have.
std::string sizeRefusal(long long width, long long height);

}  // namespace quarlo
