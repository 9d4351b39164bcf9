// Rendering a window of an interface file into a picture, and writing it, without a display.
#include "preview/render.h"
#include "test_context.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

const QString kData = QStringLiteral(PANECRAFT_TEST_DATA "/preview/");
const QColor kBackground(250, 252, 253);
const QColor kOuterLine(0x4f, 0x6f, 0x94);

// The fixture at 1.5 pixels per dialog unit: "Options" is 200 x 140 units.
RenderedPreview render(const QString &file, const QString &windowId = QString())
{
    static test::TestContext context;
    return renderPreviewOfFile(kData + file, windowId, 1.5f, context->log);
}

} // namespace

TEST(RenderPreview, DrawsTheFirstWindowInItsFrame)
{
    const RenderedPreview rendered = render(QStringLiteral("small_window.xml"));
    ASSERT_FALSE(rendered.error) << rendered.error->toStdString();
    const QImage &image = rendered.image;
    ASSERT_EQ(image.size(), QSize(300, 210));

    // The skin: the outer line of the corners and edges, the title bar's bottom line.
    for (const QPoint at : {QPoint(0, 0), QPoint(150, 0), QPoint(0, 100), QPoint(299, 100),
                            QPoint(150, 209), QPoint(299, 209)}) {
        SCOPED_TRACE(at.x() * 1000 + at.y());
        EXPECT_EQ(image.pixelColor(at), kOuterLine);
    }
    EXPECT_EQ(image.pixelColor(150, 40), QColor(0x8f, 0xab, 0xcc));

    // The OK button: (20, 100) units, 50 x 16, is (30, 150) pixels, 75 x 24; shifted by (9, 41)
    // its bottom would be at 215, so it moves up onto the bottom edge at 201.
    const QRect button(39, 177, 75, 24);
    EXPECT_NE(image.pixelColor(button.left() + 3, button.center().y()), kBackground);
    EXPECT_EQ(image.pixelColor(button.left() - 2, button.center().y()), kBackground);
    EXPECT_EQ(image.pixelColor(button.center().x(), button.top() - 2), kBackground);
    // The progress bar: (10, 80) units, 100 x 8, is (15, 120) pixels, 150 x 12; shifted to
    // (24, 161).
    EXPECT_NE(image.pixelColor(100, 166), kBackground);
    EXPECT_EQ(image.pixelColor(100, 158), kBackground);
}

TEST(RenderPreview, ChosenWindowWithOnlyAListViewShowsIt)
{
    const RenderedPreview rendered = render(QStringLiteral("small_window.xml"), u"Empty"_qs);
    ASSERT_FALSE(rendered.error) << rendered.error->toStdString();
    ASSERT_EQ(rendered.image.size(), QSize(180, 120));
    // (5, 5) units, 80 x 30, is about (8, 8) pixels, 120 x 45; shifted to about (17, 49).
    const QRect listView(17, 49, 120, 45);
    for (int y = 42; y < 110; y += 4) {
        for (int x = 10; x < 170; x += 4) {
            const QRect margin = listView.adjusted(-2, -2, 2, 2);
            if (margin.contains(x, y) && !listView.adjusted(2, 2, -2, -2).contains(x, y))
                continue; // its edge, a pixel either way
            const bool onIt = listView.contains(x, y);
            ASSERT_EQ(rendered.image.pixelColor(x, y) != kBackground, onIt) << x << ", " << y;
        }
    }
}

TEST(RenderPreview, EachFailureNamesItsCauseOnOneLine)
{
    const QTemporaryDir folder;
    struct Row
    {
        const char *name;
        QString file;
        QString windowId;
        QString expected;
    } rows[] = {
        {"missing file", folder.filePath(u"gone.xml"_qs), {}, u"cannot read"_qs},
        {"a folder", folder.path(), {}, u"cannot read"_qs},
        {"not interface text", kData + u"plain_text.txt"_qs, {}, u"is not an interface file"_qs},
        {"text that does not parse", kData + u"broken.xml"_qs, {}, u": line "_qs},
        {"no Window under Interfaces", kData + u"no_window.xml"_qs, {}, u"holds no window"_qs},
        {"unknown Id", kData + u"small_window.xml"_qs, u"Nowhere"_qs,
         u"has no window with the Id \"Nowhere\""_qs},
    };
    test::TestContext context;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const RenderedPreview rendered =
            renderPreviewOfFile(row.file, row.windowId, 1.5f, context->log);
        ASSERT_TRUE(rendered.error);
        EXPECT_TRUE(rendered.image.isNull());
        EXPECT_TRUE(rendered.error->contains(row.expected)) << rendered.error->toStdString();
        EXPECT_TRUE(rendered.error->contains(QDir::toNativeSeparators(row.file)));
        EXPECT_FALSE(rendered.error->contains(u'\n'));
    }
}

TEST(RenderPreview, WritesThePictureWholeOrNotAtAll)
{
    const QTemporaryDir folder;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(kBackground);

    const QString written = folder.filePath(u"out.png"_qs);
    EXPECT_FALSE(writePreviewPng(image, written));
    QImageReader reader(written);
    EXPECT_EQ(reader.format(), "png");
    EXPECT_EQ(reader.read().pixelColor(5, 5), kBackground);

    const QString unwritable = folder.filePath(u"no/such/folder/out.png"_qs);
    const std::optional<QString> error = writePreviewPng(image, unwritable);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->startsWith(u"cannot write"_qs)) << error->toStdString();
    EXPECT_FALSE(QFile::exists(unwritable));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"out.png"_qs});
}

// A control of a kind the designer cannot edit is a placeholder on the design surface only: the
// add-on draws such kinds its own way, so the preview leaves its place empty.
TEST(RenderPreview, LeavesPlaceholdersOut)
{
    const RenderedPreview rendered = render(QStringLiteral("../interface/placeholders.xml"));
    ASSERT_FALSE(rendered.error) << rendered.error->toStdString();
    // The combo: (10, 25) units, 60 x 14, is about (15, 38) pixels, 90 x 21; shifted by (9, 41).
    const QRect combo(24, 79, 90, 21);
    for (int y = combo.top() + 2; y < combo.bottom() - 1; y += 3) {
        for (int x = combo.left() + 2; x < combo.right() - 1; x += 3)
            ASSERT_EQ(rendered.image.pixelColor(x, y), kBackground) << x << ", " << y;
    }
    // The button above it is drawn.
    EXPECT_NE(rendered.image.pixelColor(30, 60), kBackground);
}
