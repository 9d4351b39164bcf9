// The open-file wrapper and the grid dialogs' preparation.
#include "properties/colour_font_dialogs.h"
#include "properties/open_file_dialog.h"
#include "properties/open_file_filter.h"
#include "scripted_prompter.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace panecraft {
namespace {

// Holds the in/out arguments of one VBGetOpenFileName call, so a test can see what the call writes
// back; the defaults are one XML filter pair and the Explorer flag.
struct OpenArgs
{
    QString fileName;
    QString fileTitle;
    bool readOnly = false;
    QString filter = QStringLiteral("Tattlewick Window Files (*.xml)|*.xml");
    std::int32_t filterIndex = 1;
    std::int32_t flags = OpenFileFlag::Explorer;

    bool run(clsCommonDialog &cc)
    {
        return cc.VBGetOpenFileName(fileName, fileTitle, true, false, readOnly, true, filter,
                                    filterIndex, QString(), QStringLiteral("Choose File"),
                                    QString(), nullptr, flags, false, nullptr);
    }
};

TEST(CommonDialog, ChosenFile)
{
    test::ScriptedPrompter prompter;
    clsCommonDialog cc(prompter);
    // The scripted answer is taken as the path the user chose.
    prompter.answerFile(QStringLiteral("/home/me/windows/options.xml"));
    OpenArgs args;
    ASSERT_TRUE(args.run(cc));
    // Exactly one file request reaches the prompter for each call.
    ASSERT_EQ(prompter.fileRequests().size(), 1u);
    const FileDialogRequest &request = prompter.fileRequests().front();
    EXPECT_EQ(request.filter, "Tattlewick Window Files (*.xml)");
    EXPECT_EQ(request.title, "Choose File");
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_EQ(args.fileName, "/home/me/windows/options.xml");
    // fileTitle is the last part of the chosen path.
    EXPECT_EQ(args.fileTitle, "options.xml");
    // The flags come back with FileMustExist and HideReadOnly added to Explorer.
    EXPECT_EQ(args.flags,
              OpenFileFlag::Explorer | OpenFileFlag::FileMustExist | OpenFileFlag::HideReadOnly);
    EXPECT_EQ(args.filterIndex, 1);
    EXPECT_EQ(args.filter, "Tattlewick Window Files (*.xml)|*.xml");
    EXPECT_FALSE(args.readOnly);
    // The wrapper keeps the title as well, and it can still be read after the call.
    EXPECT_EQ(cc.lastFileTitle(), "options.xml");
}

// A file deep in folders keeps its whole path and name: a shortened one names another file.
TEST(CommonDialog, PathsOfAnyLength)
{
    test::ScriptedPrompter prompter;
    clsCommonDialog cc(prompter);
    // A 300-character folder and a 200-character name: both the starting name and the answer pass
    // through without being cut short.
    const QString deepFolder = QStringLiteral("/home/me/") + QString(300, u'd');
    const QString longName = QString(200, u'n') + QStringLiteral(".xml");
    prompter.answerFile(deepFolder + u'/' + longName);
    const QString start = deepFolder + QStringLiteral("/start.xml");
    OpenArgs args;
    args.fileName = start;
    ASSERT_TRUE(args.run(cc));
    // The starting name sent to the prompter is whatever fileName held before the call.
    EXPECT_EQ(prompter.fileRequests().front().initialName, start);
    EXPECT_EQ(args.fileName, deepFolder + u'/' + longName);
    EXPECT_EQ(args.fileTitle, longName);
}

TEST(CommonDialog, CancelClearsTheResults)
{
    test::ScriptedPrompter prompter;
    clsCommonDialog cc(prompter);
    // A nullopt answer stands for Cancel: the call returns false and clears every in/out argument,
    // leaving strings empty, flags at 0 and filterIndex at -1, the last on the wrapper too.
    prompter.answerFile(std::nullopt);
    OpenArgs args;
    args.fileName = QStringLiteral("left over");
    args.fileTitle = QStringLiteral("left over");
    EXPECT_FALSE(args.run(cc));
    EXPECT_TRUE(args.fileName.isEmpty());
    EXPECT_TRUE(args.fileTitle.isEmpty());
    EXPECT_TRUE(args.filter.isEmpty());
    EXPECT_EQ(args.flags, 0);
    EXPECT_EQ(args.filterIndex, -1);
    EXPECT_EQ(cc.lastFilterIndex(), -1);
}

TEST(CommonDialog, CreatedOnFirstUseAndShared)
{
    test::ScriptedPrompter prompter;
    std::unique_ptr<clsCommonDialog> cc;
    // commonDialog creates the wrapper inside the given unique_ptr on the first call and returns
    // that same object on later calls; the pointer owns it.
    clsCommonDialog &first = commonDialog(cc, prompter);
    EXPECT_EQ(&commonDialog(cc, prompter), &first);
    EXPECT_EQ(cc.get(), &first);
}

TEST(ComDialogs, PreparedFontHeight)
{
    // The pixel size grows with the dots per inch: 96 gives 16 and 120 gives 20, in both cases one
    // sixth of the value.
    EXPECT_EQ(ComDialogs::preparedFont(96).pixelSize(), 16);
    EXPECT_EQ(ComDialogs::preparedFont(120).pixelSize(), 20);
    EXPECT_EQ(ComDialogs::preparedFont(96).weight(), QFont::Normal);
}

TEST(ComDialogs, TheChosenFontGivesItsFacePointsAndWeight)
{
    test::ScriptedPrompter prompter;
    ComDialogs dialogs(prompter);
    QFont inPoints(QStringLiteral("Tahoma"));
    inPoints.setPointSize(14);
    inPoints.setBold(true);
    prompter.answerFont(inPoints);
    // A font given in points comes back with its face, its point size and its bold flag.
    const std::optional<ChosenFont> points = dialogs.chooseFont(nullptr);
    ASSERT_TRUE(points);
    EXPECT_EQ(points->face, u"Tahoma");
    EXPECT_EQ(points->points, 14.0);
    EXPECT_TRUE(points->bold);
    // Left at the pixel size it was prepared with: the points at the screen's density.
    QFont inPixels = ComDialogs::preparedFont(96);
    inPixels.setFamily(QStringLiteral("Arial"));
    prompter.answerFont(inPixels);
    const std::optional<ChosenFont> pixels = dialogs.chooseFont(nullptr);
    ASSERT_TRUE(pixels);
    const QScreen *screen = QGuiApplication::primaryScreen();
    EXPECT_DOUBLE_EQ(pixels->points, 16 * 72.0 / (screen ? screen->logicalDotsPerInchY() : 96.0));
    EXPECT_FALSE(pixels->bold);
    prompter.answerFont(std::nullopt);
    // A nullopt answer, which stands for Cancel, makes chooseFont return nullopt.
    EXPECT_FALSE(dialogs.chooseFont(nullptr));
}

TEST(ComDialogs, CustomColoursStartBlack)
{
    test::ScriptedPrompter prompter;
    ComDialogs dialogs(prompter);
    // Only the red, green and blue parts are checked; alpha is left out.
    for (QRgb colour : dialogs.customColours())
        EXPECT_EQ(qRed(colour) + qGreen(colour) + qBlue(colour), 0);
    prompter.answerColour(QColor(0, 128, 255));
    // The chosen QColor comes back as the value colourFromRgb builds from its three parts.
    EXPECT_EQ(dialogs.chooseColour(nullptr), colourFromRgb(0, 128, 255));
}

} // namespace
} // namespace panecraft
