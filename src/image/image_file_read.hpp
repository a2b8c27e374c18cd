#pragma once

#include <optional>
#include <string>
#include <utility>

#include "image/image_calibration.hpp"
#include "image/raster.hpp"
#include "image/sample_raster.hpp"

namespace quarlo {

// An image file read into a raster, or the reason it could not be.
struct ImageFileRead {
    // What the view shows: an 8-bit recording's own pixels, any other
    // shown with the automatic display range.
    std::optional<Raster> image;
    std::string error;  // names the file; empty on success
    // The recording's own values, full range (empty when there is no image).
    SampleRaster values;
    ImageCalibration calibration;
    // A remark on what was read, e.g. that a stack's first image is shown;
    // empty when there is none.
    std::string note;

    // A failure, saying why.
    static ImageFileRead failure(std::string why) {
        ImageFileRead read;
        read.error = std::move(why);
        return read;
    }
    // A picture of 8-bit colours, with those colours as its values.
    static ImageFileRead picture(Raster image) {
        ImageFileRead read;
        read.values = colourValues(image);
        read.image = std::move(image);
        return read;
    }
};

}  // namespace quarlo
