#pragma once

#include <string>

#include "common/display_list.hpp"
#include "forms/controls.hpp"

namespace quarlo {

// The font sizes a picture's text takes (points); the painting uses no
// other, so a window keeps its previous size for any other answer.
inline constexpr double kMinFontPoints = 1;
inline constexpr double kMaxFontPoints = 720;
constexpr bool fontPointsAllowed(double points) {
    return points >= kMinFontPoints && points <= kMaxFontPoints;
}

// A picture area with a user coordinate system: what is drawn on it, kept as
// a display list so that the window layer can paint it again at any time and
// save it as a file. A redraw replaces everything; drawings made on top (a
// ring) stay until the next redraw. Mouse presses arrive in user
// coordinates.
class Picture : public Control {
  public:
    // `sizeTwips` is the side of the square area; `fontPoints` the size of
    // the picture's font, used by text lines that give no size of their own.
    Picture(FormWindow& window, std::string name, int sizeTwips, double fontPoints);

    const DisplayList& drawing() const { return drawing_; }
    // Clears the picture and draws `drawing`.
    void redraw(DisplayList drawing);
    // Adds the commands of `overlay` on top of what is drawn, in the
    // picture's current coordinate system.
    void drawOnTop(const DisplayList& overlay);

    int sizeTwips() const { return sizeTwips_; }
    void setSizeTwips(int twips);
    double fontPoints() const { return fontPoints_; }
    void setFontPoints(double points);

    // A mouse press at `at` in user coordinates.
    void press(Point at) { pressed.emit(at); }
    Signal<Point> pressed;

  private:
    DisplayList drawing_;
    int sizeTwips_;
    double fontPoints_;
};

}  // namespace quarlo
