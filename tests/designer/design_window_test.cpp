// The design window: loading, its size in dialog units, the close question, bands and the
// mouse on the surface.
#include "designer_fixture.h"

#include "base/dialog_font.h"
#include "designer/outline_overlay.h"

#include <QImage>

using namespace panecraft;
using namespace panecraft::test;

namespace {

class DesignWindowTest : public DesignerTest
{
};

// Passes a factor of 2.0 to the test context in place of the fixture's default of 1.5. The
// dialog-unit sizes in the resize test are worked at this factor.
class DesignWindowAtFactor2 : public DesignerTest
{
protected:
    DesignWindowAtFactor2()
        : DesignerTest(2.0f)
    {}
};

// The grid counts as shown only when the surface fills its own background and its window brush
// carries a texture. A plain colour fill does not count.
bool hasGridBackground(const QWidget *surface)
{
    return surface->autoFillBackground() &&
           !surface->palette().brush(QPalette::Window).texture().isNull();
}

} // namespace

TEST_F(DesignWindowTest, LoadLogsSizesPlacesAndPaintsTheGrid)
{
    context.enableLog();
    frmChild *window = newWindow();
    // With the default settings, a new window is 533 x 333 pixels and sits at 12,12 in the area.
    EXPECT_EQ(window->size(), QSize(533, 333));
    EXPECT_EQ(window->pos(), QPoint(12, 12));
    EXPECT_TRUE(hasGridBackground(window->surface()));
    EXPECT_EQ(window->font().family(), tahoma().family());
    // The window uses the Tahoma family at 6.75 points. It has a close button but no minimize or
    // maximize button.
    EXPECT_DOUBLE_EQ(window->font().pointSizeF(), 6.75);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    ASSERT_NE(window->clsMover, nullptr);
    EXPECT_NE(window->clsMover->handle(HandleKind::TopLeft), nullptr);

    const QStringList log = context.logTexts();
    // The three load lines must appear in order: the load starts, then the sizer's AttachForm,
    // then the load ends.
    const qsizetype start = log.indexOf(QStringLiteral("Form Load:  frmChild"));
    const qsizetype attach = log.indexOf(
        QStringLiteral("Function Called:  clsControlSizer.AttachForm:  Form= frmChild"));
    const qsizetype end = log.indexOf(QStringLiteral("Form Load End:  frmChild"));
    ASSERT_GE(start, 0);
    EXPECT_LT(start, attach);
    EXPECT_LT(attach, end);
}

TEST_F(DesignWindowTest, NoGridWhenTheOptionIsOff)
{
    // With GridShow off, the surface gets no textured background.
    context->state.AppSettings.GridShow = kFalse;
    EXPECT_FALSE(hasGridBackground(newWindow()->surface()));
}

TEST_F(DesignWindowAtFactor2, ResizeStoresDialogUnitsOnceTheTagIsSet)
{
    // This window never gets a ref, and resizing it sends the host no size change.
    auto *untagged = new frmChild(host);
    area.addSubWindow(untagged);
    untagged->resize(401, 301);
    EXPECT_TRUE(host.sizeChanges.empty());

    frmChild *window = newWindow();
    host.sizeChanges.clear();
    // At factor 2, resizing to 401 x 301 stores 200 x 150 in the record. The host's last size
    // change carries the window's tag and that same size.
    window->resize(401, 301);
    const WindowRecord &record = context->state.WindowProperties[1];
    EXPECT_EQ(record.iPosWidth, 200);
    EXPECT_EQ(record.iPosHeight, 150);
    ASSERT_FALSE(host.sizeChanges.empty());
    EXPECT_EQ(host.sizeChanges.back().tag, tagText(window->windowRef()));
    EXPECT_EQ(host.sizeChanges.back().rect.size(), QSize(200, 150));
}

TEST_F(DesignWindowTest, CloseQuestionFlows)
{
    struct Case
    {
        const char *name;
        QMessageBox::StandardButton answer;
        bool saveSucceeds;
        bool closes;
        int saves;
    };
    // Only Cancel, and a Yes whose save fails, keep the window. No closes it without saving.
    const Case cases[] = {
        {"Cancel keeps the window", QMessageBox::Cancel, true, false, 0},
        {"Yes with a failing save keeps the window", QMessageBox::Yes, false, false, 1},
        {"Yes with a good save closes", QMessageBox::Yes, true, true, 1},
        {"No closes without saving", QMessageBox::No, true, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmChild *window = newWindow();
        QPointer<frmChild> alive = window;
        host.removedNodes.clear();
        host.saves = 0;
        host.saveResult = c.saveSucceeds;
        prompter.answerMessage(c.answer);
        // The message count is taken before the close, so the close must add exactly one question.
        const std::size_t asked = prompter.messages().size();

        EXPECT_EQ(window->close(), c.closes);

        ASSERT_EQ(prompter.messages().size(), asked + 1);
        const AskedMessage &question = prompter.messages().back();
        EXPECT_EQ(question.title, QStringLiteral("Quilloria Panecraft"));
        // The question names the window by the sId of the record just added.
        EXPECT_EQ(question.text, QStringLiteral("Save Window '%1' Before Closing?")
                                     .arg(context->state.WindowProperties.back().sId));
        EXPECT_EQ(question.icon, QMessageBox::Question);
        EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(host.saves, c.saves);
        // The window's node is removed from the host only when the window actually closes.
        EXPECT_EQ(host.removedNodes,
                  c.closes ? QStringList{tagText(window->windowRef())} : QStringList{});
        // Running the posted deferred deletes destroys a closed window, which turns the QPointer
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(alive.isNull(), c.closes);
        // A window that stayed open is closed without the question before the next case.
        if (alive)
            alive->closeWithoutAsking();
    }
}

TEST_F(DesignWindowTest, CloseWithoutAskingNeitherAsksNorRemovesTheNode)
{
    QPointer<frmChild> window = newWindow();
    // No question is asked and no node is removed, yet the window is still deleted.
    window->closeWithoutAsking();
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_TRUE(host.removedNodes.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(DesignWindowTest, BandReadOutsShowCornerAndSize)
{
    frmChild *window = newWindow();
    window->setToolArmed(true);
    press(window->surface(), {20, 30});
    moveHeld(window->surface(), {120, 80});
    // The read-outs show the press corner 20,30 and a size of 120-20 by 80-30.
    EXPECT_EQ(host.sizePos, QStringLiteral("20 , 30"));
    EXPECT_EQ(host.sizeSize, QStringLiteral("100 , 50"));
    // createRect gives the band as four edges, which the test turns back into a QRect.
    const Rect band = window->createRect();
    EXPECT_EQ(QRect(QPoint(band.Left, band.Top), QPoint(band.Right, band.Bottom)),
              QRect(QPoint(20, 30), QPoint(120, 80)));
    release(window->surface(), {120, 80});
}

TEST_F(DesignWindowTest, BandIsClampedToTheWindowAndSnapped)
{
    frmChild *window = newWindow();
    window->setToolArmed(true);
    // The press at 37,44 ends on the grid point below it, 30,40.
    press(window->surface(), {37, 44});
    moveHeld(window->surface(), {900, 900});
    const Rect band = window->createRect();
    EXPECT_EQ(band.Left, 30);
    EXPECT_EQ(band.Top, 40);
    EXPECT_EQ(band.Right, 520);  // 533 - 8 = 525, snapped
    EXPECT_EQ(band.Bottom, 300); // 333 - 26 = 307, snapped
    release(window->surface(), {900, 900});
}

TEST_F(DesignWindowTest, BandOutlineInvertsWhatIsUnderIt)
{
    frmChild *window = newWindow();
    const QImage before = window->surface()->grab().toImage();
    window->setToolArmed(true);
    press(window->surface(), {40, 40});
    moveHeld(window->surface(), {120, 90});
    const QImage during = window->surface()->grab().toImage();
    // A pixel on the left edge of the outline, and a grid dot well inside the band.
    const QRgb edgeBefore = before.pixel(40, 60);
    const QRgb edgeDuring = during.pixel(40, 60);
    EXPECT_EQ(qRed(edgeDuring), 255 - qRed(edgeBefore));
    EXPECT_EQ(qGreen(edgeDuring), 255 - qGreen(edgeBefore));
    EXPECT_EQ(before.pixel(80, 60), during.pixel(80, 60));
    release(window->surface(), {120, 90});
    // Releasing the button removes the outline from the overlay.
    EXPECT_FALSE(OutlineOverlay::forSurface(window->surface())->outline().has_value());
}

TEST_F(DesignWindowTest, MovesWithoutTheToolOrButtonDrawNoBand)
{
    frmChild *window = newWindow();
    press(window->surface(), {20, 30});
    moveHeld(window->surface(), {120, 80});
    // With the tool not armed, the read-out stays at "0 , 0". The release loads the window's
    // properties with MouseUp as the reason and places nothing.
    EXPECT_EQ(host.sizePos, QStringLiteral("0 , 0"));
    release(window->surface(), {120, 80});
    EXPECT_EQ(host.propertyLoads.back(), tagText(window->windowRef()) + QStringLiteral("|MouseUp"));
    EXPECT_TRUE(window->model().controls.empty());

    window->setToolArmed(true);
    press(window->surface(), {20, 30});
    // With the tool armed but only the right button held, there is still no band.
    moveHeld(window->surface(), {120, 80}, Qt::RightButton);
    EXPECT_EQ(host.sizePos, QStringLiteral("0 , 0"));
}

TEST_F(DesignWindowTest, RightClickWhileArmedShowsTheWindowAndStaysArmed)
{
    frmChild *window = newWindow();
    host.tool = QStringLiteral("Button");
    window->setToolArmed(true);
    press(window->surface(), {20, 30}, Qt::RightButton);
    release(window->surface(), {20, 30}, Qt::RightButton);
    // A right click leaves the tool armed and the cross cursor in place, loads the window's
    // properties with MouseUp, and places nothing.
    EXPECT_TRUE(window->isToolArmed());
    EXPECT_EQ(window->surface()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(host.propertyLoads.back(), tagText(window->windowRef()) + QStringLiteral("|MouseUp"));
    EXPECT_TRUE(window->model().controls.empty());
}

TEST_F(DesignWindowTest, PressOnTheSurfaceHidesTheHandlesButKeepsTheSelection)
{
    frmChild *window = newWindow();
    host.tool = QStringLiteral("Button");
    // A button is placed and then clicked, so its handles are shown.
    drawBand(window, {20, 30}, {120, 80});
    DrawnControl *button = window->controls().front();
    press(button, {5, 5});
    release(button, {5, 5});
    ASSERT_TRUE(window->clsMover->handle(HandleKind::Move)->isVisible());

    // A press on the bare surface hides the handles, while the button stays selected under its
    // kind-and-number tag.
    press(window->surface(), {300, 200});
    release(window->surface(), {300, 200});
    EXPECT_FALSE(window->clsMover->handle(HandleKind::Move)->isVisible());
    EXPECT_EQ(window->selectedControl(), button);
    EXPECT_EQ(window->selectedTag(), QStringLiteral("ButtonControl{|}1"));
}

TEST_F(DesignWindowTest, TakingTheFocusShowsTheWindowsProperties)
{
    frmChild *first = newWindow();
    frmChild *second = newWindow();
    area.setActiveSubWindow(second);
    host.propertyLoads.clear();
    // Switching the active window back to the first one produces exactly one property load:
    // GotFocus for that window.
    area.setActiveSubWindow(first);
    EXPECT_EQ(host.propertyLoads,
              QStringList{tagText(first->windowRef()) + QStringLiteral("|GotFocus")});
}

// The controls sit in layers as large as the surface: a press over a control of a lower layer
// lands on the layer above it, and it was taken for a press on the bare surface. Routed as the
// platform routes it, to the widget under the pointer.
TEST_F(DesignWindowTest, APressOnAControlUnderAHigherLayerSelectsIt)
{
    frmChild *window = newWindow();
    // The window is enlarged to 800 x 600 so every control fits on the surface.
    window->resize(800, 600);
    constexpr int kControls = 600; // more than one layer holds
    // Control 0 sits alone at 10,10. The other 599 share y 300 and spread over x 300 to 319 (300 +
    // i%20).
    for (int i = 0; i < kControls; ++i)
        window->addControl(QStringLiteral("ButtonControl"), QStringLiteral("b%1").arg(i),
                           std::int16_t(i == 0 ? 10 : 300 + i % 20),
                           std::int16_t(i == 0 ? 10 : 300), 40, 20, QString());
    // Pending events are processed so the controls are in place before childAt is asked.
    QApplication::processEvents();
    DrawnControl *first = window->controls().front();
    QWidget *surface = window->surface();
    const QPoint at = first->geometry().center();
    // childAt at the first control's centre returns the widget the press goes to.
    QWidget *under = surface->childAt(at);
    ASSERT_NE(under, nullptr);
    ASSERT_NE(under, first) << "the layers no longer cover one another";
    // The press and release are sent in that widget's own coordinates, mapped from the surface
    // point.
    press(under, under->mapFrom(surface, at));
    release(under, under->mapFrom(surface, at));
    EXPECT_EQ(window->selectedControl(), first);
    EXPECT_EQ(window->selection(), QList<DrawnControl *>{first});
    EXPECT_TRUE(window->clsMover->handle(HandleKind::Move)->isVisible());
}
