// frmPreview on real widgets: its frame, the controls it takes from a design window, the clicks
// that close it and those that do not.
#include "../designer/designer_fixture.h"

#include "base/dialog_font.h"
#include "designer/drawn_controls.h"
#include "interface_file/window_chooser.h"
#include "model/dialog_units.h"
#include "preview/preview_window.h"
#include "qt_warnings.h"
#include "screenshot.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace panecraft;
using namespace panecraft::test;

namespace {

using P = PreviewPiece;

class PreviewTest : public DesignerTest
{
protected:
    // A design window of 400 x 300 pixels (outer size) with a caption.
    frmChild *designWindow(const QString &caption = QStringLiteral("Settings"))
    {
        frmChild *window = newWindow();
        window->resize(400, 300);
        window->setWindowTitle(caption);
        return window;
    }
    static DrawnControl *place(frmChild *window, const char *type, QRect rect,
                               const QString &caption = QString())
    {
        const int index =
            window->addControl(QString::fromLatin1(type), QStringLiteral("x"),
                               std::int16_t(rect.left()), std::int16_t(rect.top()),
                               std::int16_t(rect.width()), std::int16_t(rect.height()), caption);
        return index < 0 ? nullptr : window->controls().back().data();
    }
    // The preview's controls, those of the six kinds it shows, each with its widget made: the
    // layers draw their controls themselves until a widget is needed.
    static QList<QWidget *> previewControls(frmPreview &preview)
    {
        QList<QWidget *> controls;
        for (int order = 0; order < preview.controlCount(); ++order)
            controls << preview.realizeControl(order);
        return controls;
    }
    // A click where a user would click, at `at` on the form: it reaches whatever lies there.
    static void clickOnForm(frmPreview &preview, QPoint at)
    {
        QWidget *target = preview.childAt(at);
        if (!target)
            target = &preview;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&preview, at));
    }
};

} // namespace

TEST_F(PreviewTest, FramesTheDesignWindowAtItsSize)
{
    frmChild *window = designWindow();
    frmPreview preview(context->log);
    preview.loadFrom(*window);

    EXPECT_EQ(preview.size(), QSize(400, 300));
    EXPECT_EQ(preview.windowTitle(), u"Settings");
    EXPECT_TRUE(preview.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(preview.palette().color(QPalette::Window), QColor(250, 252, 253));
    EXPECT_EQ(preview.iFrameTop, 41);
    EXPECT_EQ(preview.iFrameLeft, 9);
    for (int i = 0; i < kPreviewPieceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(preview.picture(PreviewPiece(i))->geometry(),
                  preview.frameLayout().pieces[std::size_t(i)]);
    }
    EXPECT_EQ(preview.picture(P::Title)->geometry(), QRect(9, 9, 382, 32));
    EXPECT_EQ(preview.picture(P::NW)->picturePath(), previewPicturePath(P::NW, true));
    EXPECT_EQ(preview.picture(P::NE)->picturePath(), previewPicturePath(P::NE, true));

    const QLabel *caption = preview.lblTitleCaption();
    EXPECT_EQ(caption->text(), u"Settings");
    EXPECT_EQ(caption->pos(), QPoint(48, 16));
    EXPECT_EQ(caption->size(), caption->sizeHint());
    const QFontInfo face(caption->font());
    EXPECT_TRUE(face.bold());
    EXPECT_DOUBLE_EQ(caption->font().pointSizeF(), 9.75);
    EXPECT_TRUE(face.family() == u"Courier New" || face.family() == u"Liberation Mono")
        << face.family().toStdString();
}

TEST_F(PreviewTest, WithoutTitleBarTheCornersChangeAndTheTitleHides)
{
    frmPreview preview(context->log);
    preview.load({400, 300}, QStringLiteral("Settings"), {});
    drawPreviewFrame(preview, false);
    EXPECT_EQ(preview.picture(P::NW)->picturePath(), previewPicturePath(P::NW, false));
    EXPECT_EQ(preview.picture(P::NE)->picturePath(), previewPicturePath(P::NE, false));
    EXPECT_FALSE(preview.picture(P::Title)->isVisibleTo(&preview));
    EXPECT_FALSE(preview.picture(P::Logo)->isVisibleTo(&preview));
    EXPECT_FALSE(preview.lblTitleCaption()->isVisibleTo(&preview));
    EXPECT_EQ(preview.picture(P::S)->geometry(), QRect(15, 291, 370, 9));
}

TEST_F(PreviewTest, EmptyCaptionLeavesTheTitleBarWithoutText)
{
    frmPreview preview(context->log);
    preview.load({400, 300}, QString(), {});
    EXPECT_TRUE(preview.lblTitleCaption()->text().isEmpty());
    EXPECT_TRUE(preview.picture(P::Title)->isVisibleTo(&preview));
}

TEST_F(PreviewTest, LogsItsLoadAndACaptionFaceOtherThanCourierNew)
{
    context.enableLog();
    frmPreview preview(context->log);
    preview.load({400, 300}, QStringLiteral("Settings"), {});
    const QStringList log = context.logTexts();
    EXPECT_TRUE(log.contains(u"Form Load:  frmPreview"));
    const QString family = QFontInfo(previewCaptionFont()).family();
    const QString faceLine = QStringLiteral("    Caption font:  ") + family;
    EXPECT_EQ(log.contains(faceLine), family != u"Courier New") << family.toStdString();
}

TEST_F(PreviewTest, ControlsComeFromTheDrawnDesignControls)
{
    frmChild *window = designWindow();
    DrawnControl *button =
        place(window, "ButtonControl", {20, 10, 75, 23}, QStringLiteral("Button 1"));
    place(window, "EditControl", {20, 50, 100, 20}, QStringLiteral("Edit 1"));
    place(window, "StaticControl", {20, 100, 200, 50}, QStringLiteral("Name:"));
    place(window, "CheckBoxControl", {20, 160, 100, 17}, QStringLiteral("CheckBox 1"));
    place(window, "RadioControl", {150, 160, 100, 17}, QStringLiteral("Radio 1"));
    place(window, "ListBoxControl", {250, 10, 100, 80});
    // What the drawn button shows, not its record, is what the preview shows.
    button->setCaption(QStringLiteral("OK"));

    frmPreview preview(context->log);
    preview.loadFrom(*window);
    EXPECT_EQ(previewControls(preview).size(), 6);

    auto *cmd = preview.findChild<QPushButton *>(QStringLiteral("cmdBtn1"));
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->geometry(), QRect(29, 51, 75, 23));
    EXPECT_EQ(cmd->text(), u"OK");

    // A new edit box shows its template text, not the caption in its record.
    auto *edit = preview.findChild<QLineEdit *>(QStringLiteral("txtTBox1"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), u"EditControl");
    EXPECT_EQ(edit->geometry(), QRect(29, 91, 100, 20));

    auto *label = preview.findChild<QLabel *>(QStringLiteral("staStatic1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), u"Name:");
    EXPECT_EQ(label->pos(), QPoint(29, 141));
    EXPECT_EQ(label->size(), label->sizeHint()); // its caption's size, not 200 x 50
    EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(u"Name:"_qs));
    EXPECT_LT(label->width(), 60);
    EXPECT_FALSE(label->autoFillBackground());

    for (const char *name : {"chkChkBox1", "radRadio1"}) {
        SCOPED_TRACE(name);
        auto *control = preview.findChild<QWidget *>(QLatin1StringView(name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->autoFillBackground());
        EXPECT_EQ(control->palette().color(control->backgroundRole()), QColor(250, 252, 253));
    }
    EXPECT_NE(preview.findChild<PreviewListBox *>(QStringLiteral("lsbListBox1")), nullptr);
}

TEST_F(PreviewTest, ControlsAcrossTheBottomEdgeMoveUpOntoIt)
{
    frmChild *window = designWindow();
    // Bottoms at 295 and 291 in the preview; the bottom edge starts at 291.
    place(window, "ButtonControl", {20, 231, 75, 23}, QStringLiteral("Low"));
    place(window, "ButtonControl", {120, 227, 75, 23}, QStringLiteral("On the edge"));
    frmPreview preview(context->log);
    preview.loadFrom(*window);
    EXPECT_EQ(preview.controlWidget(ControlType::Button, 1)->geometry(), QRect(29, 268, 75, 23));
    EXPECT_EQ(preview.controlWidget(ControlType::Button, 2)->geometry(), QRect(129, 268, 75, 23));
}

// Every kind shows in the preview as its drawn control shows it: where the control lies the
// picture is not the bare background, and around it it is. The kinds the drawn controls brought
// are made after the first six, in their order, and a link takes its caption's size.
TEST_F(PreviewTest, EveryKindIsShownWhereItLiesInItsOrder)
{
    frmChild *window = designWindow();
    place(window, "ImageControl", {20, 10, 48, 48});
    place(window, "ProgressControl", {90, 10, 150, 15});
    place(window, "ListViewControl", {20, 70, 180, 80});
    DrawnControl *link =
        place(window, "LinkControl", {220, 70, 150, 40}, QStringLiteral("Open the folder"));
    link->setCaption(QStringLiteral("Open the folder"));
    place(window, "DateTimeControl", {20, 170, 135, 18});
    place(window, "ButtonControl", {250, 200, 75, 23}, QStringLiteral("OK"));

    frmPreview preview(context->log);
    preview.loadFrom(*window);
    // Drawn by the layers first, as a first picture is.
    const QImage picture = preview.grab().toImage();
    screenshot(&preview, QStringLiteral("preview_every_kind"));

    const ControlType order[] = {ControlType::Button,   ControlType::DateTime, ControlType::Link,
                                 ControlType::ListView, ControlType::Progress, ControlType::Image};
    const QList<QWidget *> controls = previewControls(preview);
    ASSERT_EQ(controls.size(), qsizetype(std::size(order)));
    const QColor background(250, 252, 253);
    for (int i = 0; i < controls.size(); ++i) {
        const auto *drawn = qobject_cast<const DrawnControl *>(controls[i]);
        const ControlType type = drawn ? drawn->type() : ControlType::Button;
        SCOPED_TRACE(controlInfo(order[i]).typeName);
        EXPECT_EQ(type, order[i]);
        const QRect rect = controls[i]->geometry();
        int marked = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                marked += picture.pixelColor(x, y) != background ? 1 : 0;
        }
        // Text alone covers less of a link than a box or a bar covers of its kind.
        const int least =
            order[i] == ControlType::Link ? rect.width() : rect.width() * rect.height() / 2;
        EXPECT_GE(marked, least);
        const QRect around = rect.adjusted(-3, -3, 3, 3);
        for (int x = around.left(); x <= around.right(); ++x) {
            EXPECT_EQ(picture.pixelColor(x, around.top()), background) << x;
            EXPECT_EQ(picture.pixelColor(x, around.bottom()), background) << x;
        }
    }
    // The link: at the static's place (shifted into the frame) and its caption's size, with an
    // underline across its text.
    const QRect linkRect = controls[2]->geometry();
    EXPECT_EQ(linkRect.topLeft(), QPoint(229, 111));
    EXPECT_EQ(linkRect.width(),
              QFontMetrics(controls[2]->font()).horizontalAdvance(u"Open the folder"_qs));
    EXPECT_TRUE(controls[2]->font().underline());
    bool underlined = false;
    for (int y = linkRect.top(); y <= linkRect.bottom() && !underlined; ++y) {
        int inRow = 0;
        for (int x = linkRect.left(); x <= linkRect.right(); ++x)
            inRow += picture.pixelColor(x, y) != background ? 1 : 0;
        underlined = inRow >= linkRect.width() * 9 / 10;
    }
    EXPECT_TRUE(underlined);
    // The others at their design rectangles, shifted by the frame.
    EXPECT_EQ(controls[1]->geometry(), QRect(29, 211, 135, 18));
    EXPECT_EQ(controls[3]->geometry(), QRect(29, 111, 180, 80));
    EXPECT_EQ(controls[4]->geometry(), QRect(99, 51, 150, 15));
    EXPECT_EQ(controls[5]->geometry(), QRect(29, 51, 48, 48));
}

// Tab reaches the date and time picker, the list view and the image; links and progress bars
// take no focus, in the preview as on the design surface.
TEST_F(PreviewTest, TabPassesOverLinksAndProgressBars)
{
    std::vector<PreviewItem> items;
    const ControlType kinds[] = {ControlType::Image, ControlType::Progress, ControlType::ListView,
                                 ControlType::Link,  ControlType::DateTime, ControlType::Button};
    int place = 0;
    for (const ControlType type : kinds)
        items.push_back({type, 1, {20 + 60 * place++, 20, 50, 17}, u"t"_qs});
    frmPreview preview(context->log);
    preview.load({400, 300}, QStringLiteral("Tab"), items);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    QWidget *first = preview.controlWidget(ControlType::Button, 1);
    ASSERT_EQ(QApplication::focusWidget(), first);
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                : QString());
    }
    EXPECT_EQ(reached,
              (QStringList{u"dtpDateTime1"_qs, u"lvListView1"_qs, u"imgImage1"_qs, u"cmdBtn1"_qs}));
    // A press on a link gives it no widget and the focus stays where it was.
    clickOnForm(preview, QPoint(209 + 1, 61 + 5));
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), first);
}

// A static whose file's Font says Bold is drawn bold in the preview, at the size its Size gives:
// wider and darker than the same caption without it.
TEST_F(PreviewTest, AStaticTakesTheSizeAndWeightOfItsFont)
{
    const QString caption = QStringLiteral("My Script 1.0");
    std::vector<PreviewItem> items = {
        {ControlType::Static, 1, {20, 10, 200, 20}, caption},
        {ControlType::Static, 2, {20, 60, 200, 20}, caption, 10},
        {ControlType::Static, 3, {20, 110, 200, 20}, caption, 10, true}};
    frmPreview preview(context->log);
    preview.load({400, 300}, QStringLiteral("Fonts"), items);
    const QImage picture = preview.grab().toImage();
    screenshot(&preview, QStringLiteral("preview_static_fonts"));
    const QList<QWidget *> statics = previewControls(preview);
    ASSERT_EQ(statics.size(), 3);
    const auto darkPixels = [&picture](const QRect &rect) {
        int dark = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        }
        return dark;
    };
    const QRect plain = statics[0]->geometry();
    const QRect larger = statics[1]->geometry();
    const QRect bold = statics[2]->geometry();
    EXPECT_GT(larger.height(), plain.height());
    EXPECT_EQ(statics[1]->font().pointSizeF(), 11.0);
    EXPECT_TRUE(QFontInfo(statics[2]->font()).bold());
    EXPECT_GE(bold.width(), larger.width());
    // Bold strokes: a good deal more ink than the regular face at the same size.
    EXPECT_GT(darkPixels(bold) * 10, darkPixels(larger) * 13);
}

TEST_F(PreviewTest, OnlyAClickOnTheBareBackgroundCloses)
{
    frmChild *window = designWindow();
    place(window, "ButtonControl", {20, 10, 75, 23}, QStringLiteral("Button 1"));
    place(window, "StaticControl", {20, 100, 50, 13}, QStringLiteral("Name:"));
    place(window, "CheckBoxControl", {20, 160, 200, 17}, QStringLiteral("Tick"));
    place(window, "ListBoxControl", {250, 10, 100, 80});

    const char *notClosing[] = {"imgTitle", "imgTitleLogo", "lblTitleCaption",
                                "imgN",     "imgW",         "imgSE"};
    for (const char *name : notClosing) {
        SCOPED_TRACE(name);
        frmPreview preview(context->log);
        preview.loadFrom(*window);
        preview.show();
        auto *target = preview.findChild<QWidget *>(QLatin1StringView(name));
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        EXPECT_TRUE(preview.isVisible());
    }
    // The controls, where they are drawn and where they have their widgets: the check box's
    // free space right of its caption as well as its box.
    const QPoint onControls[] = {
        {29 + 37, 51 + 11}, {29 + 5, 141 + 6}, {29 + 195, 201 + 8}, {259 + 50, 51 + 40}};
    for (const bool withWidgets : {false, true}) {
        for (const QPoint at : onControls) {
            SCOPED_TRACE(testing::Message()
                         << at.x() << ", " << at.y() << (withWidgets ? ", widgets" : ""));
            frmPreview preview(context->log);
            preview.loadFrom(*window);
            preview.show();
            if (withWidgets)
                previewControls(preview);
            clickOnForm(preview, at);
            EXPECT_TRUE(preview.isVisible());
        }
    }

    frmPreview preview(context->log);
    preview.loadFrom(*window);
    preview.show();
    ASSERT_EQ(preview.childAt(300, 250), nullptr);
    QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_FALSE(preview.isVisible());
}

TEST_F(PreviewTest, ControlsWorkWithoutTouchingTheDesign)
{
    frmChild *window = designWindow();
    place(window, "EditControl", {20, 10, 100, 20});
    place(window, "CheckBoxControl", {20, 40, 100, 17}, u"Tick"_qs);
    place(window, "RadioControl", {20, 70, 100, 17}, QStringLiteral("One"));
    place(window, "RadioControl", {20, 90, 100, 17}, QStringLiteral("Two"));

    frmPreview preview(context->log);
    preview.loadFrom(*window);
    preview.show();
    // Each is only drawn until the user reaches for it: a press makes its widget and works it.
    clickOnForm(preview, {29 + 50, 51 + 10});
    auto *edit = qobject_cast<QLineEdit *>(preview.controlWidget(ControlType::Edit, 1));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(preview.focusWidget(), edit);
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("!"));
    EXPECT_EQ(edit->text(), u"EditControl!");

    clickOnForm(preview, {29 + 6, 81 + 8});
    auto *check = qobject_cast<QCheckBox *>(preview.controlWidget(ControlType::CheckBox, 1));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());

    clickOnForm(preview, {29 + 6, 111 + 8});
    clickOnForm(preview, {29 + 6, 131 + 8});
    auto *one = qobject_cast<QRadioButton *>(preview.controlWidget(ControlType::Radio, 1));
    auto *two = qobject_cast<QRadioButton *>(preview.controlWidget(ControlType::Radio, 2));
    EXPECT_TRUE(two->isChecked());
    EXPECT_FALSE(one->isChecked());

    EXPECT_EQ(window->controls().front()->shownText(), u"EditControl");
    EXPECT_TRUE(preview.isVisible());
}

// More controls than one layer holds: the controls of a lower layer still take clicks where no
// control of a higher one lies, the radios stay one group across layers, and the bare
// background still closes the preview.
TEST_F(PreviewTest, ControlsInManyLayersWorkAsOnTheFormItself)
{
    constexpr int kRadios = 1200;
    std::vector<PreviewItem> items;
    items.push_back({ControlType::CheckBox, 1, {200, 10, 100, 17}, QStringLiteral("Tick")});
    for (int i = 1; i <= kRadios; ++i)
        items.push_back({ControlType::Radio,
                         i,
                         {20, 10 + 20 * (i % 10), 100, 17},
                         QStringLiteral("Radio %1").arg(i)});
    frmPreview preview(context->log);
    preview.load({400, 300}, QStringLiteral("Many"), items);
    preview.show();
    EXPECT_EQ(previewControls(preview).size(), kRadios + 1);

    const QPoint onCheck(209 + 6, 51 + 8);
    clickOnForm(preview, onCheck);
    auto *check = qobject_cast<QCheckBox *>(preview.controlWidget(ControlType::CheckBox, 1));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(preview.childAt(onCheck), check);
    EXPECT_TRUE(check->isChecked());

    auto *first = qobject_cast<QRadioButton *>(preview.controlWidget(ControlType::Radio, 1));
    auto *last = qobject_cast<QRadioButton *>(preview.controlWidget(ControlType::Radio, kRadios));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    ASSERT_NE(first->parentWidget(), last->parentWidget());
    first->click();
    last->click();
    EXPECT_TRUE(last->isChecked());
    EXPECT_FALSE(first->isChecked());

    EXPECT_EQ(preview.childAt(300, 250), nullptr);
    QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_FALSE(preview.isVisible());
}

// The preview's controls of each kind at 0, 1 and 2 dialog units in each direction paint
// without a Qt warning, as the design surface's do.
TEST_F(PreviewTest, EveryKindPaintsAtTheSmallestSizesWithoutWarnings)
{
    std::vector<PreviewItem> items;
    int element = 0;
    for (std::size_t i = 0; i < kControlTypeCount; ++i) {
        const auto type = ControlType(i);
        if (!previewRank(type))
            continue;
        for (const int widthUnits : {0, 1, 2}) {
            for (const int heightUnits : {0, 1, 2}) {
                const PreviewRect rect{10 + 6 * element % 300, 10 + 6 * (element / 50),
                                       dlgUnitsToPixelsExact(widthUnits, 1.5f),
                                       dlgUnitsToPixelsExact(heightUnits, 1.5f)};
                items.push_back({type, ++element, rect, QStringLiteral("x")});
            }
        }
    }
    test::QtWarningCatcher catcher;
    frmPreview preview(context->log);
    preview.load({400, 300}, QStringLiteral("Small"), items);
    preview.grab();
    preview.show();
    preview.grab();
    const QStringList warnings = catcher.take();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// The layers draw their controls as the controls' widgets would: a preview whose controls all
// have their widgets looks the same to the byte, for every kind at several sizes and texts
// (long ones that a line edit scrolls, right-to-left ones, mnemonics, tabs), across layers.
TEST_F(PreviewTest, DrawnControlsLookExactlyLikeTheirWidgets)
{
    std::vector<ControlType> kinds;
    for (std::size_t i = 0; i < kControlTypeCount; ++i) {
        if (previewRank(ControlType(i)))
            kinds.push_back(ControlType(i));
    }
    const QString texts[] = {
        u"OK"_qs,   u"&Save"_qs, u"A text far too long for it"_qs, u"\u05e9\u05dc\u05d5\u05dd"_qs,
        u"a\tb"_qs, QString()};
    const QSize sizes[] = {{75, 23}, {20, 13}, {140, 20}, {3, 0}};
    std::vector<PreviewItem> items;
    int element = 0;
    for (const ControlType type : kinds) {
        for (const QString &text : texts) {
            for (const QSize size : sizes) {
                // Rows of four, apart: widgets on top of each other would stack otherwise.
                const int place = int(items.size());
                items.push_back(
                    {type,
                     ++element,
                     {4 + place % 4 * 150, 4 + place / 4 * 24, size.width(), size.height()},
                     text});
            }
        }
    }
    frmPreview drawn(context->log);
    drawn.load({640, 1800}, QStringLiteral("Kinds"), items);
    const QImage drawnPicture = drawn.grab().toImage();
    frmPreview real(context->log);
    real.load({640, 1800}, QStringLiteral("Kinds"), items);
    EXPECT_EQ(previewControls(real).size(), qsizetype(items.size()));
    EXPECT_EQ(real.grab().toImage(), drawnPicture);
}

// The style draws a push button under the pointer otherwise, so the pointer over a drawn one
// makes its widget; over other kinds it makes none.
TEST_F(PreviewTest, ThePointerOverAButtonMakesItsWidget)
{
    std::vector<PreviewItem> items = {
        {ControlType::Button, 1, {20, 10, 75, 23}, u"One"_qs},
        {ControlType::Button, 2, {120, 10, 75, 23}, u"Two"_qs},
        {ControlType::CheckBox, 1, {20, 60, 100, 17}, u"Tick"_qs},
    };
    frmPreview preview(context->log);
    preview.load({400, 300}, QStringLiteral("Hover"), items);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    // Shown, the first button has its widget (the focus and the default button); the others not.
    EXPECT_NE(preview.findChild<QPushButton *>(u"cmdBtn1"_qs), nullptr);
    EXPECT_EQ(preview.findChild<QPushButton *>(u"cmdBtn2"_qs), nullptr);
    const auto pointAt = [&preview](QPoint at) {
        QWidget *under = preview.childAt(at);
        ASSERT_NE(under, nullptr);
        EXPECT_TRUE(under->hasMouseTracking());
        QMouseEvent move(QEvent::MouseMove, under->mapFrom(&preview, QPointF(at)),
                         preview.mapToGlobal(QPointF(at)), Qt::NoButton, {}, {});
        QApplication::sendEvent(under, &move);
    };
    pointAt({29 + 10, 101 + 8});
    EXPECT_EQ(preview.findChild<QCheckBox *>(u"chkChkBox1"_qs), nullptr);
    pointAt({129 + 37, 51 + 11});
    EXPECT_NE(preview.findChild<QPushButton *>(u"cmdBtn2"_qs), nullptr);
}

TEST(PreviewArtwork, EveryPictureIsDrawnAtItsOwnSize)
{
    const auto own = previewOwnSizes();
    for (int i = 0; i < kPreviewPieceCount; ++i) {
        for (const bool titleBar : {true, false}) {
            const QString path = previewPicturePath(PreviewPiece(i), titleBar);
            SCOPED_TRACE(path.toStdString());
            QImageReader reader(path);
            EXPECT_EQ(reader.size(), own[std::size_t(i)]);
            const QImage image = reader.read();
            EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
        }
    }
}

// The preview's list box is no list widget, but it looks like an empty one at every size, with
// the focus or without, and takes the focus as one does.
TEST_F(PreviewTest, ListBoxLooksLikeAnEmptyListWidget)
{
    QWidget form;
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor(250, 252, 253));
    form.setPalette(palette);
    form.setFont(tahoma());
    form.resize(240, 120);
    auto *real = new QListWidget(&form);
    auto *light = new PreviewListBox(&form);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(light->focusPolicy(), real->focusPolicy());
    for (const QSize size : {QSize(0, 0), QSize(1, 1), QSize(2, 3), QSize(3, 2), QSize(4, 4),
                             QSize(5, 5), QSize(10, 10), QSize(100, 80)}) {
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << " x " << size.height() << (focused ? ", focused" : ""));
            real->setGeometry(QRect(QPoint(10, 10), size));
            light->setGeometry(QRect(QPoint(120, 10), size));
            real->clearFocus();
            light->clearFocus();
            if (focused)
                real->setFocus();
            EXPECT_EQ(real->hasFocus(), focused);
            const QImage realPicture = form.grab({5, 5, 110, 100}).toImage();
            if (focused)
                light->setFocus();
            EXPECT_EQ(light->hasFocus(), focused);
            EXPECT_EQ(form.grab({115, 5, 110, 100}).toImage(), realPicture);
        }
    }
}

// Controls of every kind across several layers: only check boxes and radios stand on the
// preview's colour, and Tab goes through the controls in the order the preview makes them,
// from one layer to the next.
TEST_F(PreviewTest, TabFollowsTheControlsAcrossLayersAndOnlyTicksStandOnThePreviewColour)
{
    std::vector<PreviewItem> items;
    const ControlType kinds[] = {ControlType::Radio,   ControlType::Static, ControlType::CheckBox,
                                 ControlType::ListBox, ControlType::Edit,   ControlType::Button};
    int element = 0;
    for (const ControlType type : kinds) {
        for (int i = 1; i <= 2; ++i)
            items.push_back({type, i, {20 + 60 * element++ % 360, 20, 50, 17}, u"t"_qs});
    }
    frmPreview preview(context->log);
    preview.load({400, 300}, QStringLiteral("Tab"), items);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));

    // The radios are one group: Tab reaches its first and goes on past the others.
    const QStringList expected = {u"cmdBtn1"_qs,    u"cmdBtn2"_qs,     u"txtTBox1"_qs,
                                  u"txtTBox2"_qs,   u"lsbListBox1"_qs, u"lsbListBox2"_qs,
                                  u"chkChkBox1"_qs, u"chkChkBox2"_qs,  u"radRadio1"_qs};
    // Shown, the first control has the focus and the first button is the default one.
    QWidget *first = preview.controlWidget(ControlType::Button, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(static_cast<QPushButton *>(first)->isDefault());
    first->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int i = 0; i < expected.size(); ++i) {
        reached << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(QApplication::focusWidget(), first);

    preview.controlWidget(ControlType::Radio, 2);
    for (const QString &name : expected + QStringList{u"radRadio2"_qs}) {
        SCOPED_TRACE(name.toStdString());
        auto *control = preview.findChild<QWidget *>(name);
        ASSERT_NE(control, nullptr);
        const bool onPreviewColour = name.startsWith(u"chk") || name.startsWith(u"rad");
        EXPECT_EQ(control->palette().color(QPalette::Button) == QColor(250, 252, 253),
                  onPreviewColour);
    }
}
