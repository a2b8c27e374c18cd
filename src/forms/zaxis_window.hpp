#pragma once

#include "forms/controls.hpp"
#include "forms/form_window.hpp"
#include "forms/picture.hpp"

namespace quarlo {

class Application;

// The zone-axis map window "Zone Axis": the lattice directions around the
// current zone axis on a disc, after the holder tilts typed here, with a
// table of the angles of six low-index directions and one typed direction.
// Created, hidden, the first time anything asks for a map.
class ZaxisWindow : public FormWindow {
  public:
    explicit ZaxisWindow(Application& app);

    // Reads the zone axis and rotation from the main state, enumerates the
    // directions, redraws Picture1 and rewrites the rows, shown or not.
    void Calc();

  private:
    Application& app_;
};

}  // namespace quarlo
