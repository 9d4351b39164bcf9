#include "shell/window_documents.h"

#include "base/app_context.h"
#include "designer/design_window.h"
#include "document/window_document.h"
#include "model/dialog_units.h"
#include "model/window_ids.h"
#include "properties/property_grid.h"
#include "shell/artwork.h"
#include "shell/window_arrangement.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTreeWidget>

#include <memory>

namespace panecraft {

namespace {

// The tree's image list, by the index the nodes name.
QIcon treeImage(int index)
{
    switch (index) {
    case kTreeImageGroup:
        return artwork(QStringLiteral("tree_group"));
    case kTreeImageWindow:
        return artwork(QStringLiteral("tree_window"));
    default:
        return {};
    }
}

QTreeWidgetItem *makeItem(const ProjectTreeNode &node)
{
    auto *item = new QTreeWidgetItem(QStringList{node.text});
    item->setData(0, kTreeKeyRole, node.key);
    item->setData(0, kTreeImageRole, node.image);
    item->setIcon(0, treeImage(node.image));
    return item;
}

} // namespace

WindowDocuments::WindowDocuments(AppContext &context, const DocumentViews &views,
                                 PropertyGrid &grid, WindowFactory newWindow,
                                 std::function<void()> enableWindowCommands)
    : m_context(context)
    , m_views(views)
    , m_grid(grid)
    , m_newWindow(std::move(newWindow))
    , m_enableWindowCommands(std::move(enableWindowCommands))
{
    m_views.cmbItem->setModel(&m_objectList);
}

frmChild *WindowDocuments::doNew(bool bLoad, const QString &sFile, const QString &sId,
                                 const QString &sCaption)
{
    const Log &log = m_context.log;
    AppState &state = m_context.state;
    log.writeLog(QStringLiteral("Function Called:  doNew"));

    frmChild *newDoc = m_newWindow();
    m_views.mdiArea->addSubWindow(newDoc);
    log.writeLog(QStringLiteral("    Load newDoc"));
    newDoc->show();
    m_views.mdiArea->setActiveSubWindow(newDoc);
    log.writeLog(QStringLiteral("    newDoc.Show"));

    ++state.counters.iWindowCount;
    log.writeLog(QStringLiteral("    iWindowCount + 1"));
    const int index = state.nextWindowIndex();

    QString caption;
    QString fileText;
    QString treeId;
    if (bLoad) {
        newDoc->bIsLoading = true;
        caption = sCaption;
        fileText = sFile;
        treeId = sId;
    } else {
        log.writeLog(QStringLiteral("    bLoad = False"));
        caption = QStringLiteral("Window %1").arg(state.counters.iWindowCount);
        fileText = sFile == u"new" ? sFile : QString();
        treeId = caption;
    }

    // The window has no Tag yet: its node key is remembered once the Tag is set below.
    const ProjectTree::Added added = addTreeNode(fileText, treeId, {}, {});

    // The record takes the size the window was given before it has a Tag; from here on the
    // window's document stores it.
    WindowRecord record;
    record.sId = QStringLiteral("Window%1").arg(state.counters.iWindowCount);
    // A new empty window's Id may be one a window under its root took already, by an edit
    // or from a file; the reader gives its windows their files' Ids afterwards.
    if (!bLoad)
        record.sId = freeWindowId(record.sId, windowIdsUnder(added.rootKey, {}));
    record.sCaption = caption;
    record.iNodeIndex = added.nodeIndex;
    record.iPosWidth = pixelsToDlgUnits(newDoc->width(), state.pixelsPerDlgUnit);
    record.iPosHeight = pixelsToDlgUnits(newDoc->height(), state.pixelsPerDlgUnit);
    state.WindowProperties.push_back(record);

    // The file format keeps no caption, so a window read from a file has none; its title and
    // object-list entry show its Id then, rather than a blank title and a bare "(Window)".
    const QString shownCaption = caption.isEmpty() ? treeId : caption;
    const ObjectRef ref = ObjectRef::window(index);
    newDoc->setWindowRef(ref);
    newDoc->setWindowTitle(shownCaption);
    log.writeLog(QStringLiteral("    newDoc Caption"));
    newDoc->bSaved = false;
    m_nodeKeys.insert(ref, added.windowKey);
    m_windows.insert(ref, newDoc);
    m_refOf.insert(newDoc, ref);

    addObjectListEntry(ObjectList::windowEntryText(shownCaption), ref, ref);
    followDocument(newDoc->document(), ref);
    // However the window goes, its entries and its controls' go with it: they would lead
    // nowhere. (The window is gone by then, so its reference is kept here.)
    QObject::connect(newDoc, &QObject::destroyed, &m_objectList, [this, ref, newDoc] {
        m_objectList.removeWindow(ref);
        m_windows.remove(ref);
        m_refOf.remove(newDoc);
    });
    m_enableWindowCommands();
    log.writeLog(QStringLiteral("Function End:  doNew"));
    // The window took the focus when it was shown, before it had a Tag, so the focus showed
    // nothing and the grid kept the object shown before, maybe from another window. The grid
    // now shows the new window, so that it and the toolbox work on the same window.
    if (activeDesignWindow() == newDoc)
        m_grid.loadProperties(ref, ref, QStringLiteral("GotFocus"));
    if (m_windowMade)
        m_windowMade(*newDoc);
    return newDoc;
}

void WindowDocuments::followDocument(WindowDocument &document, const ObjectRef &window)
{
    // The list's entries wait while many controls are placed (a file read, a paste) and go in
    // at once when the placing is over: a window read from a file may bring thousands.
    auto pending = std::make_shared<std::vector<ObjectListEntry>>();
    // The list is the context: the connections end with these documents as well as with the
    // window's own document.
    QObject *context = &m_objectList;
    QObject::connect(&document, &WindowDocument::inserted, context,
                     [this, &document, window, pending](const std::vector<ObjectRef> &refs, bool) {
                         for (const ObjectRef &ref : refs) {
                             if (!document.contains(ref) || !document.controlRecord(ref))
                                 continue;
                             ObjectListEntry entry{
                                 ObjectList::controlEntryText(
                                     document.listName(ref),
                                     shownTypeName(ref.type, document.controlRecord(ref))),
                                 ref, window};
                             if (document.isPlacingMany())
                                 pending->push_back(std::move(entry));
                             else
                                 m_objectList.add(entry);
                         }
                     });
    QObject::connect(&document, &WindowDocument::placingManyFinished, context,
                     [this, pending] { m_objectList.addMany(std::exchange(*pending, {})); });
    // A deleted control's entry leaves the list: it could take the user nowhere. The grid
    // shows the window instead of a control that is gone.
    QObject::connect(&document, &WindowDocument::removed, context,
                     [this, window](const std::vector<ObjectRef> &refs) {
                         for (const ObjectRef &ref : refs)
                             m_objectList.remove(ref);
                         m_grid.controlsRemoved(window, refs);
                     });
    QObject::connect(
        &document, &WindowDocument::renamed, context,
        [this](const ObjectRef &ref, const QString &id) { renameObjectListEntry(ref, id); });
    // The grid shows the stored values of the object it shows, whatever changed them.
    QObject::connect(&document, &WindowDocument::changed, context,
                     [this](const std::vector<ObjectRef> &refs) {
                         for (const ObjectRef &ref : refs)
                             m_grid.objectChanged(ref);
                     });
    QObject::connect(&document, &WindowDocument::windowChanged, context,
                     [this, &document, window] { windowChanged(document, window); });
}

void WindowDocuments::windowChanged(const WindowDocument &document, const ObjectRef &window)
{
    const WindowRecord *record = document.windowRecord();
    if (!record)
        return;
    // The entry and the node show the caption, or the Id of a window without one.
    const QString shown = record->sCaption.isEmpty() ? record->sId : record->sCaption;
    renameObjectListEntry(window, shown);
    const QString key = m_nodeKeys.value(window);
    if (m_tree.renameWindow(key, shown)) {
        if (QTreeWidgetItem *item = treeItem(key))
            item->setText(0, shown);
    }
    m_grid.windowSizeChanged(window, record->iPosWidth, record->iPosHeight);
    m_grid.objectChanged(window);
}

int WindowDocuments::addWindowTree(const QString &sFile, const QString &sId, bool bReplace,
                                   frmChild *frm)
{
    const ObjectRef window = windowRef(frm);
    const ProjectTree::Added added =
        addTreeNode(sFile, sId, bReplace ? window : ObjectRef{}, window);
    return added.nodeIndex;
}

ProjectTree::Added WindowDocuments::addTreeNode(const QString &sFile, const QString &sId,
                                                const ObjectRef &replaced, const ObjectRef &window)
{
    m_context.log.writeLog(QStringLiteral("Function Called:  addWindowTree:  File= ") + sFile +
                           QStringLiteral("  ID= ") + sId);
    if (replaced.isValid())
        removeTreeNode(replaced);
    const ProjectTree::Added added = m_tree.addWindow(sFile, sId);
    // The node is the window's before the view shows it: whatever watches the view (the
    // active window's node shown selected) finds whose node it is.
    if (window.isValid())
        m_nodeKeys.insert(window, added.windowKey);
    showAddedNode(added);
    return added;
}

void WindowDocuments::removeTreeNode(const ObjectRef &window)
{
    m_context.log.writeLog(QStringLiteral("Function Called:  removeTreeNode:  sTag= ") +
                           tagText(window));
    // The node is found by its key: positions shift whenever another node goes.
    const QString key = m_nodeKeys.take(window);
    if (key.isEmpty())
        return;
    const QStringList removed = m_tree.removeWindow(key);
    // The root, when it went too, takes its (only) child with it.
    QTreeWidgetItem *item = treeItem(removed.size() > 1 ? removed.last() : key);
    delete item;
}

QTreeWidgetItem *WindowDocuments::treeItem(const QString &key) const
{
    for (int i = 0; i < m_views.tvWindows->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = m_views.tvWindows->topLevelItem(i);
        if (root->data(0, kTreeKeyRole).toString() == key)
            return root;
        for (int c = 0; c < root->childCount(); ++c) {
            if (root->child(c)->data(0, kTreeKeyRole).toString() == key)
                return root->child(c);
        }
    }
    return nullptr;
}

void WindowDocuments::showAddedNode(const ProjectTree::Added &added)
{
    QTreeWidgetItem *root = treeItem(added.rootKey);
    if (!root) {
        root = makeItem(*m_tree.node(added.rootKey));
        m_views.tvWindows->addTopLevelItem(root);
    }
    root->addChild(makeItem(*m_tree.node(added.windowKey)));
    if (added.rootAdded)
        root->setExpanded(true);
}

void WindowDocuments::addObjectListEntry(const QString &entry, const ObjectRef &object,
                                         const ObjectRef &window)
{
    m_objectList.add({entry, object, window});
}

const ControlRecord *WindowDocuments::controlRecordOf(const ObjectRef &object) const
{
    const std::vector<ControlRecord> &records = m_context.state.ControlProperties;
    if (!object.isControl() || object.record <= 0 || std::size_t(object.record) >= records.size())
        return nullptr;
    return &records[std::size_t(object.record)];
}

void WindowDocuments::renameObjectListEntry(const ObjectRef &object, const QString &name)
{
    m_objectList.rename(
        object, object.isWindow() ? ObjectList::windowEntryText(name)
                                  : ObjectList::controlEntryText(
                                        name, shownTypeName(object.type, controlRecordOf(object))));
}

void WindowDocuments::setObjectListEnabled(bool enabled)
{
    m_views.cmbItem->setEnabled(enabled);
}

frmChild *WindowDocuments::activeDesignWindow() const
{
    // currentSubWindow, unlike activeSubWindow, also answers while another application has the
    // focus (and on platforms without window activation).
    return qobject_cast<frmChild *>(m_views.mdiArea->currentSubWindow());
}

QList<frmChild *> WindowDocuments::designWindows() const
{
    QList<frmChild *> windows;
    for (QMdiSubWindow *sub : m_views.mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto *window = qobject_cast<frmChild *>(sub))
            windows << window;
    }
    return windows;
}

frmChild *WindowDocuments::designWindow(const ObjectRef &window) const
{
    return window.isWindow() ? m_windows.value(window).data() : nullptr;
}

QSet<QString> WindowDocuments::windowIdsUnder(const QString &rootKey, const ObjectRef &except) const
{
    QSet<QString> ids;
    for (auto it = m_nodeKeys.constBegin(); it != m_nodeKeys.constEnd(); ++it) {
        const ProjectTreeNode *node = m_tree.node(it.value());
        const frmChild *window = it.key() == except ? nullptr : designWindow(it.key());
        const WindowRecord *record = window ? window->document().windowRecord() : nullptr;
        if (node && record && node->parentKey == rootKey)
            ids.insert(record->sId);
    }
    return ids;
}

QSet<QString> WindowDocuments::windowIdsBeside(const ObjectRef &window) const
{
    const ProjectTreeNode *root = rootNodeOf(window);
    return root ? windowIdsUnder(root->key, window) : QSet<QString>();
}

const ProjectTreeNode *WindowDocuments::rootNodeOf(const ObjectRef &window) const
{
    const ProjectTreeNode *node = m_tree.node(m_nodeKeys.value(window));
    return node ? m_tree.node(node->parentKey) : nullptr;
}

void WindowDocuments::giveFreeWindowId(frmChild &window)
{
    WindowDocument &document = window.document();
    const WindowRecord *record = document.windowRecord();
    if (!record)
        return;
    const QString id = freeWindowId(record->sId, windowIdsBeside(window.windowRef()));
    if (id == record->sId)
        return;
    WindowState shape = window.designState();
    shape.record.sId = id;
    document.setWindowState(shape);
}

frmChild *WindowDocuments::windowOfNode(const QString &key) const
{
    for (auto it = m_nodeKeys.constBegin(); it != m_nodeKeys.constEnd(); ++it) {
        if (it.value() == key)
            return designWindow(it.key());
    }
    return nullptr;
}

void WindowDocuments::activate(frmChild *window)
{
    m_views.mdiArea->setActiveSubWindow(window);
}

QSize WindowDocuments::windowOuterSize(const ObjectRef &window) const
{
    const frmChild *open = designWindow(window);
    return open ? open->designOuterSize() : QSize();
}

void WindowDocuments::cascade()
{
    // QMdiArea::cascadeSubWindows sizes every child from its size hint, and a design surface has
    // none: it would shrink the windows and so change what Save writes. Here windows only move.
    // The most recently active window comes last, so it ends on top of the pile.
    QMdiArea *area = m_views.mdiArea;
    QList<QMdiSubWindow *> children;
    std::vector<QSize> sizes;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        if (!sub->isVisible() || sub->isMinimized())
            continue;
        children << sub;
        sizes.push_back(sub->size());
    }
    if (children.isEmpty())
        return;
    const int step = children.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                            children.front());
    const std::vector<QPoint> origins =
        cascadeOrigins(sizes, area->viewport()->size(), std::max(step, 1));
    for (qsizetype i = 0; i < children.size(); ++i) {
        children[i]->move(origins[std::size_t(i)]);
        children[i]->raise();
    }
}

} // namespace panecraft
