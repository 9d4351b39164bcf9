/*
 * Tests the SVG helpers by writing a small SVG into a temporary folder and sampling pixel colours
 * of what `svgIcon` and `svgPixmap` draw. `writeSquare`'s 16×16 picture has an 8×8 blue square
 * from 4 to 12. So at any scale the centre pixel is blue and the corner pixel (1, 1) lies in the
 * transparent margin.
 */
#include "base/svg_artwork.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace panecraft {
namespace {

// A blue square on a transparent ground, with a margin.
QString writeSquare(const QTemporaryDir &folder)
{
    // The file sits inside the temporary folder and goes when the folder is destroyed, so callers
    // keep the folder alive while they use the path.
    const QString path = folder.filePath(QStringLiteral("square.svg"));
    QFile file(path);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
               R"(<rect x="4" y="4" width="8" height="8" fill="#0000ff"/></svg>)");
    return path;
}

TEST(SvgArtworkTest, IconsDrawAtEverySizeAskedAndGreyWhenDisabled)
{
    QTemporaryDir folder;
    const QIcon icon = svgIcon(writeSquare(folder));
    // The square scales with the side: at 32 it covers 8 to 24, so the centre 16 is blue and (1,
    // 1) stays transparent.
    for (const int side : {16, 32, 48}) {
        SCOPED_TRACE(side);
        const QImage normal = icon.pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(normal.size(), QSize(side, side));
        EXPECT_EQ(normal.pixelColor(side / 2, side / 2), QColor(Qt::blue));
        EXPECT_EQ(normal.pixelColor(1, 1).alpha(), 0);
        // Asked again, the same picture: drawn once and kept.
        EXPECT_EQ(icon.pixmap(QSize(side, side)).toImage(), normal);
        const QColor greyed = icon.pixmap(QSize(side, side), QIcon::Disabled)
                                  .toImage()
                                  .pixelColor(side / 2, side / 2);
        EXPECT_NE(greyed, QColor(Qt::blue));
        // Pure blue has red 0 and blue 255, so equal red and blue shows the disabled picture lost
        // its colour.
        EXPECT_EQ(greyed.red(), greyed.blue()) << "the disabled picture is grey";
    }
}

TEST(SvgArtworkTest, AFileThatCannotBeReadGivesNoPicture)
{
    // A resource path that names nothing: both helpers must give a null picture rather than fail.
    const QString missing = QStringLiteral(":/no/such/picture.svg");
    EXPECT_TRUE(svgIcon(missing).pixmap(QSize(16, 16)).isNull());
    EXPECT_TRUE(svgPixmap(missing, QSize(16, 16)).isNull());

    QTemporaryDir folder;
    // 20 is not a multiple of 16. At a scale of 1.25 the square covers 5 to 15, so pixel 10 is
    // still inside it.
    const QImage drawn = svgPixmap(writeSquare(folder), QSize(20, 20)).toImage();
    ASSERT_EQ(drawn.size(), QSize(20, 20));
    EXPECT_EQ(drawn.pixelColor(10, 10), QColor(Qt::blue));
}

} // namespace
} // namespace panecraft
