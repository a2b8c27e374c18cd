/*
 * Keeps a picture area's display list, side and font size; every change emits displayChanged so
 * the window layer repaints, while setting an unchanged size or font emits nothing.
 */
#include "forms/picture.hpp"

#include <utility>

namespace quarlo {

Picture::Picture(FormWindow& window, std::string name, int sizeTwips, double fontPoints)
    : Control(window, std::move(name)), sizeTwips_(sizeTwips), fontPoints_(fontPoints) {}

void Picture::redraw(DisplayList drawing) {
    drawing_ = std::move(drawing);
    displayChanged.emit();
}

void Picture::drawOnTop(const DisplayList& overlay) {
    // Appended last, so the overlay paints over the drawing and lasts until redraw replaces it.
    drawing_.commands.insert(drawing_.commands.end(), overlay.commands.begin(),
                             overlay.commands.end());
    displayChanged.emit();
}

void Picture::setSizeTwips(int twips) {
    if (twips == sizeTwips_) return;
    sizeTwips_ = twips;
    displayChanged.emit();
}

void Picture::setFontPoints(double points) {
    if (points == fontPoints_) return;
    fontPoints_ = points;
    displayChanged.emit();
}

}  // namespace quarlo
