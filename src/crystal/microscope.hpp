#pragma once

namespace quarlo {

// The microscope constants the computations read: the electron wavelength
// (A), the camera length (mm) and the camera constant (mm A). A value of 0
// means not known yet.
struct Microscope {
    float Ramda = 0;
    float Clength = 0;
    float Cconst = 0;
};

}  // namespace quarlo
