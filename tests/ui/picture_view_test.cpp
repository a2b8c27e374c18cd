// A picture area on screen and in its BMP file.

#include "ui/picture_view.hpp"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "forms/form_window.hpp"
#include "forms/picture.hpp"
#include "ui/qt_picture_files.hpp"

namespace quarlo::test {
namespace {

// A map-like picture: y upward, a red square's worth of background and a
// filled black dot right of the centre.
DisplayList dotPicture() {
    DisplayList d;
    // The view works in these corner coordinates: x runs from -1.2 at the left edge to 1.2 at the
    // right, and y runs from 1.2 at the top down to -1.2, so 2.4 units span each side of the
    // drawing.
    d.topLeft = {-1.2, 1.2};
    d.bottomRight = {1.2, -1.2};
    // Clear paints the whole drawing red, which is what pixel (5, 5) shows after a redraw.
    d.add(draw::Clear{{255, 0, 0}});
    d.add(draw::FillMode{true});
    d.add(draw::FillColour{{0, 0, 0}});
    // With fill mode on and a black fill colour, the circle of radius 0.1 at (0.6, 0) is drawn
    // solid, so its centre pixel is black.
    d.add(draw::Circle{{0.6, 0}, 0.1, {0, 0, 0}});
    d.add(draw::TextLine{"[1 0 0]", std::nullopt});
    return d;
}

}  // namespace

class PictureViewTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Laid out at the picture's size; a new image size is drawn in the
    // place the view has, square and centred; a larger view scales it.
    void theDrawingFollowsThePictureInsideTheView() {
        // The sizes in these tests work out at 15 twips per pixel: 5955 twips gives the 397-pixel
        // side checked below, and 1500 twips gives 100.
        FormWindow window("W", "W");
        Picture picture(window, "Picture1", 5955, 8);
        ui::PictureView view(picture, nullptr);
        QCOMPARE(view.objectName(), QString("Picture1"));
        QCOMPARE(view.size(), QSize(397, 397));
        QCOMPARE(view.drawingRect(), QRectF(0, 0, 397, 397));
        // Shrinking the picture leaves the widget at 397 pixels, and the 100-pixel drawing is
        // centred at (397 - 100) / 2 = 148.5 on each axis.
        picture.setSizeTwips(1500);
        QCOMPARE(view.size(), QSize(397, 397));
        QCOMPARE(view.drawingRect(), QRectF(148.5, 148.5, 100, 100));
        picture.setSizeTwips(5955);
        // At 600 x 500 the drawing takes the shorter side, 500, and is centred across the width at
        // (600 - 500) / 2 = 50.
        view.resize(600, 500);
        QCOMPARE(view.drawingRect(), QRectF(50, 0, 500, 500));
    }

    void repaintsWhatThePictureHolds() {
        FormWindow window("W", "W");
        Picture picture(window, "Picture1", 1500, 8);
        ui::PictureView view(picture, nullptr);
        // Before any redraw the picture shows white.
        QCOMPARE(view.grab().toImage().pixelColor(5, 5), QColor(Qt::white));
        picture.redraw(dotPicture());
        // Tracing x = 0.6 gives (0.6 + 1.2) / 2.4 * 100 = 75, and y = 0 lands halfway down, at 50.
        const QImage shown = view.grab().toImage();
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(75, 50), QColor(Qt::black));  // (0.6, 0) on 100 pixels
    }

    void pressesArriveInUserCoordinates_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // (QTest takes the null point for the widget's centre.)
        QTest::newRow("near the top-left") << QPoint(1, 1) << -1.176 << 1.176;
        QTest::newRow("centre") << QPoint(50, 50) << 0.0 << 0.0;
        QTest::newRow("right, below") << QPoint(75, 100) << 0.6 << -1.2;
    }
    void pressesArriveInUserCoordinates() {
        QFETCH(QPoint, at);
        QFETCH(double, x);
        QFETCH(double, y);
        FormWindow window("W", "W");
        Picture picture(window, "Picture1", 1500, 8);
        // The picture holds the drawing's corners before the view is made, and presses are mapped
        // through those corners.
        picture.redraw(dotPicture());
        std::vector<Point> presses;
        picture.pressed.connect([&presses](Point p) { presses.push_back(p); });
        ui::PictureView view(picture, nullptr);
        // A right-button click is enough to raise exactly one pressed event.
        QTest::mouseClick(&view, Qt::RightButton, {}, at);
        QCOMPARE(presses.size(), std::size_t{1});
        // Compared within 1e-9 because the mapping is floating-point arithmetic.
        QVERIFY(qAbs(presses[0].x - x) < 1e-9);
        QVERIFY(qAbs(presses[0].y - y) < 1e-9);
    }

    // The file is painted by the same code as the screen, in the same font.
    void theFileShowsWhatTheScreenShows() {
        QTemporaryDir folder;
        FormWindow window("W", "W");
        Picture picture(window, "Picture1", 5955, 8);
        picture.redraw(dotPicture());
        ui::PictureView view(picture, nullptr);
        ui::QtPictureFiles files;
        const QString path = folder.filePath("map.bmp");
        // saveBmp returns an empty string on success and a message otherwise.
        QCOMPARE(QString::fromStdString(files.saveBmp(path.toStdString(), picture)), QString());
        QImage written(path, "BMP");
        // The file keeps the picture's pixel size, and it matches the screen once both are
        // converted to one pixel format, since a BMP may be read back in a different format.
        QCOMPARE(written.size(), QSize(397, 397));
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
                 view.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    void aFailedWriteSaysWhyAndKeepsTheEarlierFile() {
        QTemporaryDir folder;
        FormWindow window("W", "W");
        Picture picture(window, "Picture1", 1500, 8);
        picture.redraw(dotPicture());
        ui::QtPictureFiles files;
        const QString path = folder.filePath("map.bmp");
        // A first good write leaves a file whose bytes the failed write below must not change.
        QCOMPARE(QString::fromStdString(files.saveBmp(path.toStdString(), picture)), QString());
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray before = earlier.readAll();
        earlier.close();

        picture.setSizeTwips(0);  // no pixels to write
        const std::string error = files.saveBmp(path.toStdString(), picture);
        // The message names the file that could not be written.
        QVERIFY(error.find(path.toStdString()) != std::string::npos);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), before);

        picture.setSizeTwips(1500);
        // A folder that does not exist is a second kind of failure, and here only a non-empty
        // message is checked.
        const std::string missing = folder.filePath("no/such/folder/map.bmp").toStdString();
        QVERIFY(!files.saveBmp(missing, picture).empty());
    }
};

}  // namespace quarlo::test

QTEST_MAIN(quarlo::test::PictureViewTest)
#include "picture_view_test.moc"
