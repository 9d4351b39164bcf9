// Drawn controls at the smallest sizes a file can give them, and the mark a control of no width
// or no height leaves on its layer.
#include "base/dialog_font.h"
#include "designer/drawn_controls.h"
#include "model/dialog_units.h"
#include "model/records.h"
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

namespace {

// The columns and the count of a picture's dark pixels: where a caption's ink lies.
struct Ink
{
    int left = -1;
    int right = -1;
    int pixels = 0;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            ++ink.pixels;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// A static of 240 x 20 pixels showing `record` on a white layer, as the design surface has it.
QImage staticPicture(const ControlRecord &record)
{
    ensureDialogFont();
    DrawnControlLayer layer(nullptr);
    layer.setFont(tahoma());
    layer.setAutoFillBackground(true);
    layer.setPalette(QPalette(Qt::white));
    layer.resize(260, 40);
    DrawnControl *control = createDrawnControl(ControlType::Static, &layer);
    ControlRecord shown = record;
    shown.iPosWidth = 240;
    shown.iPosHeight = 20;
    shown.sCaption = QStringLiteral("My Script 1.0");
    control->showRecord(shown);
    layer.show();
    return control->grab().toImage();
}

} // namespace

// The drawn static follows its Align row, and a new one starts where its row says: at the left.
TEST(DrawnControls, AStaticIsDrawnAsItsAlignRowSays)
{
    const ControlRecord newStatic = defaultControlRecord(ControlType::Static);
    ASSERT_EQ(alignToText(newStatic.iAlign), u"Left");
    const Ink left = inkOf(staticPicture(newStatic));
    ControlRecord centred = newStatic;
    centred.iAlign = 1;
    const Ink centre = inkOf(staticPicture(centred));
    ControlRecord right = newStatic;
    right.iAlign = 2;
    const Ink atRight = inkOf(staticPicture(right));

    const int textWidth = left.right - left.left;
    EXPECT_LT(left.left, 4);
    EXPECT_NEAR(centre.left, (240 - textWidth) / 2, 3);
    EXPECT_GT(atRight.right, 240 - 4);
    EXPECT_NEAR(centre.right - centre.left, textWidth, 1);
    EXPECT_NEAR(atRight.right - atRight.left, textWidth, 1);
}

// A static from a template whose Font says <Bold>true</Bold> is drawn bold, not only larger:
// Tahoma from fonts-wine came with a bold file whose letters are no heavier than the regular
// ones.
TEST(DrawnControls, AStaticFromAFileIsDrawnInTheSizeAndWeightOfItsFont)
{
    ControlRecord record = defaultControlRecord(ControlType::Static);
    const Ink plain = inkOf(staticPicture(record));
    record.fileFont = FontElement{10, false};
    const Ink larger = inkOf(staticPicture(record));
    record.fileFont = FontElement{10, true};
    const Ink bold = inkOf(staticPicture(record));
    EXPECT_GT(larger.right - larger.left, plain.right - plain.left);
    EXPECT_GT(bold.pixels * 10, larger.pixels * 13);
}
