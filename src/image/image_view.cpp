#include "image/image_view.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "common/rounding.hpp"
#include "common/single_precision.hpp"
#include "image/raster_drawing.hpp"

namespace quarlo {
namespace {

// The factor of one zoom step, as the buttons have always used it.
constexpr double kZoomStep = 1.4142;

// `offset` moved by `step`, or left where it is when that leaves the 16-bit range.
int16_t panned(int16_t offset, int step) {
    const int moved = offset + step;
    if (moved < std::numeric_limits<int16_t>::min() || moved > std::numeric_limits<int16_t>::max())
        return offset;
    return static_cast<int16_t>(moved);
}

}  // namespace

ImageView::ImageView(int width, int height)
    : view_(width, height, kViewBackground), clean_(view_) {}

void ImageView::resetZoomAndPan() {
    mapping_ = ViewMapping{};
}

void ImageView::zoomUp() {
    mapping_.zoom = toSingle(mapping_.zoom / kZoomStep);
    RefreshView();
}

void ImageView::zoomDown() {
    mapping_.zoom = toSingle(mapping_.zoom * kZoomStep);
    RefreshView();
}

void ImageView::zoomToFit() {
    const std::optional<ViewMapping> fit =
        fitMapping(stored_.width(), stored_.height(), view_.width(), view_.height());
    if (!fit) return;
    mapping_ = *fit;
    RefreshView();
}

void ImageView::actualSize() {
    resetZoomAndPan();
    RefreshView();
}

bool ImageView::zoomAbout(Point at, int steps) {
    // From 64 view pixels a stored pixel to the whole image 64 times smaller
    // than the view; the wheel stops at either end.
    const double largest =
        64.0 * std::max({1.0, static_cast<double>(stored_.width()) / view_.width(),
                         static_cast<double>(stored_.height()) / view_.height()});
    const double wanted = mapping_.zoom * std::pow(kZoomStep, -steps);
    if (!std::isfinite(wanted)) return false;
    const float zoom = toSingle(std::clamp(wanted, 1.0 / 64, largest));
    if (zoom == mapping_.zoom) return false;
    const std::optional<ViewMapping> zoomed = zoomedAbout(mapping_, at, zoom);
    if (!zoomed) return false;
    mapping_ = *zoomed;
    RefreshView();
    return true;
}

void ImageView::pan(PanButton button) {
    // Integer division: the remainder is dropped.
    const int stepX = stored_.width() / 16;
    const int stepY = stored_.height() / 16;
    switch (button) {
        case PanButton::Left:
            mapping_.panX = panned(mapping_.panX, stepX);
            break;
        case PanButton::Right:
            mapping_.panX = panned(mapping_.panX, -stepX);
            break;
        case PanButton::Up:
            mapping_.panY = panned(mapping_.panY, stepY);
            break;
        case PanButton::Down:
            mapping_.panY = panned(mapping_.panY, -stepY);
            break;
    }
    RefreshView();
}

void ImageView::show(Raster image) {
    stored_ = std::move(image);
    RefreshView();
}

void ImageView::restyle(Raster image) {
    // The marks are where the view differs from its clean copy; they are
    // drawn again over the new picture.
    const Raster marked = view_;
    const Raster unmarked = clean_;
    stored_ = std::move(image);
    RefreshView();
    for (int y = 0; y < view_.height(); ++y)
        for (int x = 0; x < view_.width(); ++x)
            if (marked.at(x, y) != unmarked.at(x, y)) view_.set(x, y, marked.at(x, y));
}

void ImageView::clear() {
    stored_ = Raster();
    view_.fill(kViewBackground);
    clean_ = view_;
}

void ImageView::resizeView(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == view_.width() && height == view_.height()) return;
    view_ = Raster(width, height, kViewBackground);
    RefreshView();
}

void ImageView::RefreshView() {
    view_.fill(kViewBackground);
    // The source size is rounded to whole pixels, halves to even; a zoom near
    // the float limits gives a rectangle that copies nothing or shows only
    // background, never an integer overflow.
    const float width = static_cast<float>(view_.width()) * mapping_.zoom;
    const float height = static_cast<float>(view_.height()) * mapping_.zoom;
    const SourceRect source{static_cast<double>(mapping_.panX), static_cast<double>(mapping_.panY),
                            roundHalfEven(width), roundHalfEven(height)};
    stretchCopy(stored_, source, view_);
    clean_ = view_;
}

}  // namespace quarlo
