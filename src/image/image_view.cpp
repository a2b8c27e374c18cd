#include "image/image_view.hpp"

#include <limits>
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
    zoom_ = 1;
    panX_ = 0;
    panY_ = 0;
}

void ImageView::zoomUp() {
    zoom_ = toSingle(zoom_ / kZoomStep);
    RefreshView();
}

void ImageView::zoomDown() {
    zoom_ = toSingle(zoom_ * kZoomStep);
    RefreshView();
}

void ImageView::pan(PanButton button) {
    // Integer division: the remainder is dropped.
    const int stepX = stored_.width() / 16;
    const int stepY = stored_.height() / 16;
    switch (button) {
        case PanButton::Left:
            panX_ = panned(panX_, stepX);
            break;
        case PanButton::Right:
            panX_ = panned(panX_, -stepX);
            break;
        case PanButton::Up:
            panY_ = panned(panY_, stepY);
            break;
        case PanButton::Down:
            panY_ = panned(panY_, -stepY);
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

void ImageView::RefreshView() {
    view_.fill(kViewBackground);
    // The source size is rounded to whole pixels, halves to even; a zoom near
    // the float limits gives a rectangle that copies nothing or shows only
    // background, never an integer overflow.
    const float width = static_cast<float>(view_.width()) * zoom_;
    const float height = static_cast<float>(view_.height()) * zoom_;
    const SourceRect source{static_cast<double>(panX_), static_cast<double>(panY_),
                            roundHalfEven(width), roundHalfEven(height)};
    stretchCopy(stored_, source, view_);
    clean_ = view_;
}

}  // namespace quarlo
