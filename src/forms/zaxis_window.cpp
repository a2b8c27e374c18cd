#include "forms/zaxis_window.hpp"

#include "forms/application.hpp"

namespace quarlo {

ZaxisWindow::ZaxisWindow(Application& app) : FormWindow("Zaxis", "Zone Axis"), app_(app) {}

void ZaxisWindow::Calc() {}

}  // namespace quarlo
