/*
 * Tests paintDisplayList by painting small display lists into QImages and checking their pixels.
 * The fixture starts each list with a 20-unit square window and a white Clear, and the test
 * appends its commands. paint() renders the list onto a gray image, and ink() returns the bounding
 * box of every pixel that is not white. Because the image starts gray, a pixel the painter fails
 * to cover also counts as ink. The tests cover the y-up mapping, circle radius and fill, line
 * width and dash, text placement and size, clipping to the target, and nonsense windows or
 * coordinates.
 */
#include "render/paint_display_list.hpp"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

namespace quarlo {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};
const QRgb kWhitePixel = qRgb(255, 255, 255);

// A 200 x 200 pixel picture of the square -10..10, y up: 10 pixels a unit,
// the user point (x, y) at pixel (100 + 10 x, 100 - 10 y).
class Painting : public ::testing::Test {
  protected:
    Painting() {
        list.topLeft = {-10, 10};
        list.bottomRight = {10, -10};
        list.add(draw::Clear{{255, 255, 255}});
    }

    QImage paint(QSize size = {200, 200}) {
        QImage image(size, QImage::Format_RGB32);
        // Gray rather than white, so any pixel the Clear command misses shows up in ink().
        image.fill(Qt::gray);
        QPainter painter(&image);
        // The target is the whole image, so the window -10..10 stretches over the full size passed
        // in.
        paintDisplayList(painter, list, QRectF(QPointF(0, 0), size), font);
        return image;
    }

    // Bounding box of the pixels that are not white.
    static QRect ink(const QImage& image) {
        // Starts as a null QRect, and each non-white pixel is united into it, so an all-white
        // image gives an empty box.
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kWhitePixel) box |= QRect(x, y, 1, 1);
        return box;
    }

    DisplayList list;
    QFont font;
};

TEST_F(Painting, UserCoordinatesHaveYUp) {
    list.add(draw::FillMode{true});
    list.add(draw::FillColour{kBlack});
    list.add(draw::Circle{{5, 5}, 1, kBlack});
    const QImage image = paint();
    // (5, 5) maps to pixel (100 + 50, 100 - 50) = (150, 50), and its mirror (150, 150) would be
    // the inked pixel if y pointed down.
    EXPECT_EQ(image.pixel(150, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(150, 150), kWhitePixel);
}

TEST_F(Painting, CircleRadiusIsInXUnitsAndRoundOnANonSquareTarget) {
    list.add(draw::FillMode{true});
    list.add(draw::FillColour{kBlack});
    list.add(draw::Circle{{0, 0}, 2, kBlack});
    // On 200 x 100 the x scale is 10 pixels a unit and the y scale is 5, so a radius of 2 x-units
    // gives 40 pixels both ways, where y units would give an ellipse 20 pixels high.
    const QRect box = ink(paint({200, 100}));  // 10 pixels a unit across, 5 down
    EXPECT_NEAR(box.width(), 40, 2);
    EXPECT_NEAR(box.height(), 40, 2);
}

TEST_F(Painting, OpenCircleKeepsItsInside) {
    list.add(draw::FillMode{false});
    list.add(draw::FillColour{kBlack});
    list.add(draw::Circle{{0, 0}, 3, kRed});
    const QImage image = paint();
    // With fill mode off, the centre stays white even though a fill colour is set.
    EXPECT_EQ(image.pixel(100, 100), kWhitePixel);
    // A radius of 3 at 10 pixels a unit puts the outline at pixel 130 on the centre row, drawn in
    // the circle's own colour.
    EXPECT_EQ(image.pixel(130, 100), qRgb(255, 0, 0));
}

TEST_F(Painting, CircleBelowHalfAPixelIsAPoint) {
    list.add(draw::Circle{{2, 2}, 0, kRed});
    const QImage image = paint();
    // User (2, 2) maps to pixel (120, 80), and a radius of 0 inks that one pixel and nothing else.
    EXPECT_EQ(image.pixel(120, 80), qRgb(255, 0, 0));
    EXPECT_EQ(ink(image), QRect(120, 80, 1, 1));
}

TEST_F(Painting, LinesAreOnePixelWideAtAnyScale) {
    list.add(draw::Line{{-10, 0}, {10, 0}, kRed});
    // At 400 x 400 there are 20 pixels a unit, yet the line must stay one pixel high.
    const QRect box = ink(paint({400, 400}));
    EXPECT_EQ(box.height(), 1);
    EXPECT_GE(box.width(), 399);
}

TEST_F(Painting, DottedLinesLeaveGaps) {
    list.add(draw::LineStyle{draw::Dash::Dotted});
    list.add(draw::Line{{-10, 0}, {10, 0}, kRed});
    list.add(draw::LineStyle{draw::Dash::Solid});
    list.add(draw::Line{{-10, -5}, {10, -5}, kRed});
    const QImage image = paint();
    int dotted = 0, solid = 0;
    for (int x = 0; x < 200; ++x) {
        // Row 100 is y = 0, the dotted line, and row 150 is y = -5, the solid one.
        dotted += image.pixel(x, 100) != kWhitePixel;
        solid += image.pixel(x, 150) != kWhitePixel;
    }
    EXPECT_GE(solid, 199);
    // Of 200 pixels, the dotted row must be inked for more than 40 and fewer than 160.
    EXPECT_GT(dotted, 40);
    EXPECT_LT(dotted, 160);
}

// Text hangs below its top-left corner (so it is upright in a y-up picture),
// and the next line starts at the left edge one line lower.
TEST_F(Painting, TextLinesFollowTheCurrentPoint) {
    // A radius-0 circle draws a dot and sets the current point; the dot is whitened before the
    // text is measured.
    list.add(draw::Circle{{0, 5}, 0, kBlack});  // current point (0, 5): pixel (100, 50)
    list.add(draw::TextLine{"WWW", std::nullopt});
    QImage first = paint();
    first.setPixel(100, 50, kWhitePixel);
    const QRect line1 = ink(first);
    ASSERT_FALSE(line1.isEmpty());
    EXPECT_GE(line1.left(), 100);
    EXPECT_GE(line1.top(), 50);
    QImage probe(1, 1, QImage::Format_RGB32);
    // Measured against a 1 x 1 image so the metrics use the same kind of raster device that
    // paint() draws on.
    const double height = textLineHeight(font, &probe);
    EXPECT_LE(line1.bottom(), 50 + height);

    list.add(draw::TextLine{"WWW", std::nullopt});
    QImage both = paint();
    both.setPixel(100, 50, kWhitePixel);
    // Whitens the first line's box so that ink() sees only the second line.
    for (int y = line1.top(); y <= line1.bottom(); ++y)
        for (int x = line1.left(); x <= line1.right(); ++x) both.setPixel(x, y, kWhitePixel);
    const QRect line2 = ink(both);
    ASSERT_FALSE(line2.isEmpty());
    EXPECT_LT(line2.left(), 10);  // the left edge
    // The second line must start at least one whole line height below the current point.
    EXPECT_GE(line2.top(), 50 + std::floor(height));
}

// A label that starts on the picture near its right or bottom edge is moved
// in and read whole, never cut at the edge ("4 0" of "4 0 0").
TEST_F(Painting, LabelsNearTheEdgeAreMovedInWhole) {
    // (9.5, -9.5) maps to pixel (195, 195), five pixels from the right and bottom edges.
    list.add(draw::Circle{{9.5, -9.5}, 0, kBlack});  // pixel (195, 195)
    list.add(draw::TextLine{"4 0 0", std::nullopt});
    QImage image = paint();
    image.setPixel(195, 195, kWhitePixel);
    const QRect text = ink(image);
    ASSERT_FALSE(text.isEmpty());
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(font, &probe);
    // The left edge must lie within 3 pixels of where the whole string would start if it ended at
    // the right edge, so the label was moved left rather than cut.
    EXPECT_LT(text.left(), 200 - metrics.horizontalAdvance("4 0 0") + 3);
    EXPECT_LE(text.right(), 199);
    // A top above row 195 shows the label was also moved up, away from the bottom edge.
    EXPECT_LT(text.top(), 195);
}

TEST_F(Painting, TextSizeGivenInTheCommandOverridesThePictureFont) {
    font.setPointSizeF(30);
    // Puts the current point at the window's top-left corner, pixel (0, 0).
    list.add(draw::MoveTo{{-10, 10}});
    list.add(draw::TextLine{"W", 8.0});
    const QRect small = ink(paint());
    // Swaps in the same text with no size, so the second paint falls back to the 30-point fixture
    // font.
    list.commands.back() = draw::TextLine{"W", std::nullopt};
    const QRect large = ink(paint());
    ASSERT_FALSE(small.isEmpty());
    // At 8 points against 30, the sized text must be less than half as tall.
    EXPECT_LT(small.height() * 2, large.height());
}

TEST_F(Painting, NothingLeavesTheTarget) {
    list.add(draw::FillMode{true});
    list.add(draw::Circle{{0, 0}, 50, kRed});
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The target is the middle 100 x 100 of a 300 x 300 white image, and a radius-50 filled circle
    // covers far more than the window, so the ink must be exactly the target rectangle.
    paintDisplayList(painter, list, QRectF(100, 100, 100, 100), font);
    // Ends painting before the image is read.
    painter.end();
    EXPECT_EQ(ink(image), QRect(100, 100, 100, 100));
}

// Pictures whose window or coordinates make no sense are cleared and
// otherwise left alone; far-off lines are clipped, not walked.
TEST_F(Painting, DegenerateWindowsAndCoordinatesDrawNothingBadly) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kHuge = 1e300;
    list.add(draw::LineStyle{draw::Dash::Dotted});
    // This dotted line spans a distance of millions of units; the test requires it to be clipped
    // to the picture rather than walked dash by dash.
    list.add(draw::Line{{-1e6, -1e6}, {1e6, 1e6}, kRed});
    // Blue, so it does not add to the red count of the diagonal below.
    list.add(draw::Line{{-kHuge, kHuge}, {kHuge, -kHuge}, {0, 0, 255}});
    list.add(draw::Line{{kNaN, 0}, {0, 0}, kRed});
    list.add(draw::Circle{{kNaN, 0}, 1, kRed});
    list.add(draw::Circle{{0, 0}, kHuge, kRed});
    list.add(draw::MoveTo{{kHuge, -kHuge}});
    list.add(draw::TextLine{"far", std::nullopt});
    const QImage image = paint();
    int diagonal = 0;  // the dotted diagonal, clipped to the picture
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) diagonal += image.pixel(x, y) == qRgb(255, 0, 0);
    // More than 40 red pixels shows the clipped dotted diagonal is still drawn.
    EXPECT_GT(diagonal, 40);

    // A window of zero size; only the white Clear may be painted.
    list.bottomRight = list.topLeft;
    EXPECT_TRUE(ink(paint()).isEmpty());
    // A NaN window must also leave just the white Clear.
    list.topLeft = {kNaN, kNaN};
    EXPECT_TRUE(ink(paint()).isEmpty());
}

}  // namespace
}  // namespace quarlo
