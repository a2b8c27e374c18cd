#pragma once

namespace quarlo {

class Application;

// The main window's "Pattern" button: shows the calculated-pattern window,
// asks for the camera constant and the wavelength while they are unset,
// draws the pattern of a zone axis with three non-zero components and fills
// the window's boxes.
void openPatternWindow(Application& app);

// A click on line `line` of the solution list: that solution's zone axis and
// spots become the current ones and its pattern is drawn turned so that
// spot 1 lies where it was observed. A pair of parallel reflections defines
// no zone axis: it is refused with a message and changes nothing.
void chooseSolution(Application& app, int line);

}  // namespace quarlo
