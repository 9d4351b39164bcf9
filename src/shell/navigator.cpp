#include "shell/navigator.h"

#include "designer/design_window.h"
#include "shell/window_navigation.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QTreeWidget>

namespace panecraft {

Navigator::Navigator(QMainWindow &mainWindow, const DocumentViews &views,
                     WindowDocuments &documents, DesignPropertyView &properties, QMenu &windowMenu)
    : m_views(views)
    , m_documents(documents)
    , m_properties(properties)
    , m_windowMenu(windowMenu)
{
    // `activated` comes from the user's choice only; following the selection sets the current
    // entry without choosing anything.
    QComboBox *list = m_views.cmbItem;
    connect(list, &QComboBox::activated, this, &Navigator::chooseEntry);
    list->installEventFilter(this);
    // Entries coming and going move the rows, and a combo box picks an entry of its own when
    // the first one arrives: the list is set back to the object the grid shows.
    QAbstractItemModel *entries = list->model();
    const auto refollow = [this] { followSelection(m_shown); };
    connect(entries, &QAbstractItemModel::rowsInserted, this, refollow);
    connect(entries, &QAbstractItemModel::rowsRemoved, this, refollow);
    connect(entries, &QAbstractItemModel::modelReset, this, refollow);

    QTreeWidget *tree = m_views.tvWindows;
    // A double click on a file's node takes the user to its first window; it does not fold the
    // file's windows away at the same time.
    tree->setExpandsOnDoubleClick(false);
    connect(tree, &QTreeWidget::itemClicked, this, &Navigator::treeItemClicked);
    connect(tree, &QTreeWidget::itemActivated, this, &Navigator::treeItemActivated);
    // A saved window's node is made anew under its file: the selection follows it there.
    connect(tree->model(), &QAbstractItemModel::rowsInserted, this, &Navigator::showActiveNode);
    connect(m_views.mdiArea, &QMdiArea::subWindowActivated, this, &Navigator::showActiveNode);
    // The area keeps the windows in the order they were last active, so closing one returns to
    // the window that was active before it (in opening order it would go on to the next one
    // opened). Ctrl+Tab and the Window menu keep to the opening order (childWindows).
    m_views.mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);

    connect(&m_windowMenu, &QMenu::aboutToShow, this, &Navigator::fillWindowMenu);
    // The entries of the open windows go after the menu's last fixed entry, a separator.
    if (!m_windowMenu.actions().isEmpty() && m_windowMenu.actions().last()->isSeparator())
        m_listSeparator = m_windowMenu.actions().last();
    if (m_listSeparator)
        m_listSeparator->setVisible(false);

    // Shift+Tab arrives as Backtab, with or without Shift among the modifiers.
    const struct
    {
        const char *name;
        QList<QKeySequence> keys;
        bool forward;
    } cycles[] = {
        {"actNextWindow", {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, true},
        {"actPreviousWindow",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
         false},
    };
    for (const auto &cycle : cycles) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(cycle.name));
        action->setShortcuts(cycle.keys);
        const bool forward = cycle.forward;
        connect(action, &QAction::triggered, this, [this, forward] { cycleWindows(forward); });
        mainWindow.addAction(action);
    }
}

// ---- the object list -----------------------------------------------------------------------

void Navigator::followSelection(const ObjectRef &object)
{
    // A new window is active before it has its Tag (and so its node); it is shown once it has.
    showActiveNode();
    m_shown = object;
    const int row = m_documents.objectList().rowOf(object);
    if (m_views.cmbItem->currentIndex() != row)
        m_views.cmbItem->setCurrentIndex(row);
}

void Navigator::chooseEntry(int row)
{
    const ObjectList &entries = m_documents.objectList();
    if (row < 0 || row >= entries.size())
        return;
    // The arrow keys on the closed list step from object to object: the list keeps the focus
    // that the window or the selected control takes on the way.
    const bool keepListFocus = m_keyInList;
    if (!goTo(entries.at(row)))
        followSelection(m_shown);
    if (keepListFocus)
        m_views.cmbItem->setFocus(Qt::OtherFocusReason);
}

bool Navigator::goTo(const ObjectListEntry &entry)
{
    frmChild *window = m_documents.designWindow(entry.window);
    if (!window)
        return false;
    if (entry.object == entry.window) {
        showWindow(window);
        reveal(window, window, window->rect());
        return true;
    }
    DrawnControl *control = window->controlOf(entry.object);
    if (!control)
        return false;
    m_documents.activate(window);
    window->selectControl(control);
    reveal(window, control, control->rect());
    return true;
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_views.cmbItem) {
        if (event->type() == QEvent::KeyPress)
            m_keyInList = true;
        else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
            m_keyInList = false;
    }
    return QObject::eventFilter(watched, event);
}

void Navigator::showWindow(frmChild *window)
{
    if (!window)
        return;
    m_documents.activate(window);
    // Activating an active window shows nothing new; the grid still has to show the window.
    const ObjectRef ref = m_documents.windowRef(window);
    m_properties.loadProperties(ref, ref, QStringLiteral("GotFocus"));
}

void Navigator::reveal(frmChild *window, QWidget *from, const QRect &part)
{
    QWidget *viewport = m_views.mdiArea->viewport();
    const QRect target(from->mapTo(viewport, part.topLeft()), part.size());
    const QPoint offset = revealOffset(target, viewport->rect());
    if (!offset.isNull())
        window->move(window->pos() + offset);
}

// ---- the project tree ----------------------------------------------------------------------

void Navigator::treeItemClicked(QTreeWidgetItem *item)
{
    if (item && item->parent())
        showWindow(m_documents.windowOfNode(item->data(0, kTreeKeyRole).toString()));
}

void Navigator::treeItemActivated(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // A file's node stands for its first window.
    if (!item->parent()) {
        if (item->childCount() == 0)
            return;
        item = item->child(0);
    }
    showWindow(m_documents.windowOfNode(item->data(0, kTreeKeyRole).toString()));
}

void Navigator::showActiveNode()
{
    QTreeWidget *tree = m_views.tvWindows;
    const frmChild *active = m_documents.activeDesignWindow();
    QTreeWidgetItem *item =
        active ? m_documents.treeItem(m_documents.treeNodeKey(m_documents.windowRef(active)))
               : nullptr;
    if (item == tree->currentItem() && (!item || item->isSelected()))
        return;
    if (item) {
        tree->setCurrentItem(item);
        tree->scrollToItem(item);
    } else {
        // The code view, or no window, is active: no node stands for it.
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
    }
}

// ---- the Window menu and the shortcuts -----------------------------------------------------

QList<QMdiSubWindow *> Navigator::childWindows() const
{
    return m_views.mdiArea->subWindowList(QMdiArea::CreationOrder);
}

void Navigator::fillWindowMenu()
{
    for (const QPointer<QAction> &entry : m_windowEntries)
        delete entry.data();
    m_windowEntries.clear();

    const QList<QMdiSubWindow *> windows = childWindows();
    if (m_listSeparator)
        m_listSeparator->setVisible(!windows.isEmpty());
    QStringList titles;
    for (const QMdiSubWindow *window : windows)
        titles << window->windowTitle();
    const int active = int(windows.indexOf(m_views.mdiArea->currentSubWindow()));
    const std::vector<WindowMenuEntry> entries = windowMenuEntries(titles, active);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto *action = m_windowMenu.addAction(entries[i].text);
        action->setObjectName(QStringLiteral("mnuwindowlist%1").arg(i + 1));
        action->setCheckable(true);
        action->setChecked(entries[i].checked);
        QPointer<QMdiSubWindow> window = windows[qsizetype(i)];
        connect(action, &QAction::triggered, this, [this, window] {
            if (!window)
                return;
            if (auto *design = qobject_cast<frmChild *>(window.data()))
                showWindow(design);
            else
                m_views.mdiArea->setActiveSubWindow(window);
        });
        m_windowEntries.emplace_back(action);
    }
}

void Navigator::cycleWindows(bool forward)
{
    const QList<QMdiSubWindow *> windows = childWindows();
    const int next = cycledWindowIndex(
        int(windows.size()), int(windows.indexOf(m_views.mdiArea->currentSubWindow())), forward);
    if (next < 0)
        return;
    m_views.mdiArea->setActiveSubWindow(windows[next]);
}

} // namespace panecraft
