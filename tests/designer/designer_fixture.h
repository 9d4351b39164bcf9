// A main-window stand-in with design windows on it, and mouse helpers that hold buttons down
// while moving (QTest::mouseMove carries no buttons).
#pragma once

#include "designer/control_sizer.h"
#include "designer/design_window.h"
#include "recording_design_host.h"
#include "scripted_prompter.h"
#include "test_context.h"

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace panecraft::test {

class DesignerTest : public ::testing::Test
{
protected:
    explicit DesignerTest(float factor = 1.5f)
        : context(factor)
    {
        area.resize(900, 700);
        area.show();
    }

    // A new design window as doNew leaves it: record, Tag, followed, shown in the area.
    frmChild *newWindow()
    {
        AppState &state = context->state;
        const int n = ++state.counters.iWindowCount;
        WindowRecord record;
        record.sId = QStringLiteral("Window%1").arg(n);
        record.sCaption = QStringLiteral("Window %1").arg(n);
        state.WindowProperties.push_back(record);
        auto *window = new frmChild(host);
        area.addSubWindow(window);
        window->setWindowRef(ObjectRef::window(int(state.WindowProperties.size()) - 1));
        host.follow(window->document(), window->windowRef());
        window->show();
        return window;
    }

    static void press(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(w, b, {}, p);
    }
    static void release(QWidget *w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(w, b, {}, p);
    }
    static void moveHeld(QWidget *w, QPoint p, Qt::MouseButtons held = Qt::LeftButton)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    // A band with the current tool: press, one move, release.
    static void drawBand(frmChild *window, QPoint from, QPoint to)
    {
        window->setToolArmed(true);
        press(window->surface(), from);
        moveHeld(window->surface(), to);
        release(window->surface(), to);
    }
    // A drag on a sizer handle by (dx, dy), pressed at the handle's middle.
    static void dragHandle(frmChild *window, HandleKind kind, QPoint delta)
    {
        QWidget *handle = window->clsMover->handle(kind);
        const QPoint start = handle->rect().center();
        press(handle, start);
        moveHeld(handle, start + delta);
        release(handle, start + delta);
    }

    TestContext context;
    ScriptedPrompter prompter;
    RecordingDesignHost host{*context, prompter};
    QMdiArea area;
};

} // namespace panecraft::test
