// Drawn controls at the smallest sizes a file can give them, and the mark a control of no width
// or no height leaves on its layer.
#include "designer/drawn_controls.h"
#include "model/dialog_units.h"
#include "qt_warnings.h"

#include <QApplication>
#include <QImage>
#include <QPixmapCache>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

constexpr float kFactor = 1.5f;

// The pixels a size of `units` dialog units is read as.
int pixelsOf(int units)
{
    return dlgUnitsToPixelsExact(units, kFactor);
}

} // namespace

// A list view one dialog unit wide had no room for its header, and the style drew the header
// through a picture of no size: Qt printed warnings on every paint.
TEST(DrawnControls, EveryKindPaintsAtTheSmallestSizesWithoutWarnings)
{
    DrawnControlLayer layer(nullptr);
    layer.resize(200, 200);
    layer.show();
    for (std::size_t i = 0; i < kControlTypeCount; ++i) {
        const auto type = ControlType(i);
        DrawnControl *control = createDrawnControl(type, &layer);
        if (!control)
            continue;
        control->show();
        for (const int widthUnits : {0, 1, 2}) {
            for (const int heightUnits : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << controlInfo(type).typeName << ' ' << widthUnits
                                                << " x " << heightUnits << " units");
                control->setGeometry(10, 10, pixelsOf(widthUnits), pixelsOf(heightUnits));
                // Once drawn afresh and once from the shared picture, and with the layer round it.
                QPixmapCache::clear();
                test::QtWarningCatcher catcher;
                control->grab();
                control->grab();
                layer.grab();
                const QStringList warnings = catcher.take();
                EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
            }
        }
        delete control;
    }
}

TEST(DrawnControls, AControlWithoutWidthOrHeightLeavesAMarkOnItsLayer)
{
    DrawnControlLayer layer(nullptr);
    layer.resize(200, 200);
    layer.setAutoFillBackground(true);
    layer.setPalette(QPalette(Qt::white));
    layer.show();
    DrawnControl *control = createDrawnControl(ControlType::Button, &layer);
    control->show();
    struct Row
    {
        const char *name;
        QRect geometry;
        QRect mark;
    } rows[] = {
        {"no width", {50, 40, 0, 30}, {49, 40, 3, 30}},
        {"no height", {50, 40, 30, 0}, {50, 39, 30, 3}},
        {"neither", {50, 40, 0, 0}, {48, 38, 5, 5}},
        {"both", {50, 40, 30, 20}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        control->setGeometry(row.geometry);
        EXPECT_EQ(zeroSizeMarker(row.geometry), row.mark);
        const QImage shot = layer.grab().toImage();
        if (row.mark.isEmpty()) {
            EXPECT_FALSE(onZeroSizeMarker(control, row.geometry.center()));
            continue;
        }
        EXPECT_NE(shot.pixelColor(row.mark.center()), QColor(Qt::white));
        EXPECT_EQ(shot.pixelColor(row.mark.topLeft() - QPoint(3, 3)), QColor(Qt::white));
        EXPECT_TRUE(onZeroSizeMarker(control, row.mark.center()));
        EXPECT_TRUE(onZeroSizeMarker(control, row.mark.bottomRight() + QPoint(2, 2)));
        EXPECT_FALSE(onZeroSizeMarker(control, row.mark.bottomRight() + QPoint(3, 3)));
    }
    control->setGeometry(50, 40, 0, 30);
    control->hide();
    EXPECT_FALSE(onZeroSizeMarker(control, {50, 50}));
    EXPECT_EQ(layer.grab().toImage().pixelColor(50, 50), QColor(Qt::white));
}
