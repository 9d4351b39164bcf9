// View > Window Preview and the toolbar's "preview" button on the real main window: each opens
// the preview of the active design window, modal and owned by the main window.
#include "main_window_fixture.h"
#include "preview/preview_window.h"
#include "shell/window_documents.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace panecraft;

namespace {

class PreviewCommandTest : public test::MainWindowFixture
{
protected:
    struct Seen
    {
        bool opened = false;
        bool modal = false;
        QWidget *owner = nullptr;
        QSize size;
        QString caption;
        QPoint centre;
    };

    // Runs `command`, which may open a modal preview; looks at it and closes it by a click on its
    // background, as a user would.
    Seen whilePreviewing(const std::function<void()> &command)
    {
        Seen seen;
        QTimer::singleShot(0, [&seen] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *preview = qobject_cast<frmPreview *>(modal))
                seen = {true,
                        preview->isModal(),
                        preview->parentWidget(),
                        preview->size(),
                        preview->lblTitleCaption()->text(),
                        preview->geometry().center()};
            if (modal) // whatever it is, it must not hold the test up
                modal->close();
        });
        command();
        QApplication::processEvents();
        return seen;
    }
};

} // namespace

TEST_F(PreviewCommandTest, MenuAndToolbarPreviewTheActiveWindow)
{
    frmChild *window = documents().doNew(false, QStringLiteral("new"), QString(), QString());
    ASSERT_NE(window, nullptr);
    window->resize(400, 300);
    QAction *entry = gui->menuAction(QStringLiteral("mnuviewpreview"));
    auto *button = child<QToolBar>("tbTop")->findChild<QToolButton *>(QStringLiteral("preview"));
    ASSERT_NE(button, nullptr);

    for (const auto &[name, command] :
         {std::pair<const char *, std::function<void()>>{"menu", [entry] { entry->trigger(); }},
          {"toolbar", [button] { button->click(); }}}) {
        SCOPED_TRACE(name);
        const Seen seen = whilePreviewing(command);
        EXPECT_TRUE(seen.opened);
        EXPECT_TRUE(seen.modal);
        EXPECT_EQ(seen.owner, gui.get());
        EXPECT_EQ(seen.size, QSize(400, 300));
        EXPECT_EQ(seen.caption, window->caption());
        EXPECT_LE((seen.centre - gui->screen()->geometry().center()).manhattanLength(), 1);
    }
}

TEST_F(PreviewCommandTest, NothingToPreviewWithoutADesignWindow)
{
    const Seen seen = whilePreviewing([this] { trigger("mnuviewpreview"); });
    EXPECT_FALSE(seen.opened);
}
