#pragma once

#include "image/measurement_texts.hpp"

namespace quarlo {

// Where the distances in the main window's indexing boxes come from: typed,
// or measured in the image window (MainState's ImageUsed).
enum class DistanceSource { Typed, Image };

// Distances handed to the main window's indexing boxes, as the boxes show
// them, with their source.
struct DistanceHandOver {
    HandOverTexts texts;
    DistanceSource source = DistanceSource::Image;
};

}  // namespace quarlo
