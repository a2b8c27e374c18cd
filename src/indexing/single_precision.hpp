#pragma once

// toSingle now lives in common, shared with the pattern simulation.
#include "common/single_precision.hpp"
