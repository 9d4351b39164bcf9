// Window documents: a design window, its record, its tree node and its object-list entry.
// frmGUI's doNew, addWindowTree and removeTreeNode, and the tree view kept in step with the
// ProjectTree model.
#include "designer/design_window.h"
#include "model/dialog_units.h"
#include "base/app_context.h"
#include "shell/main_window.h"

#include <QIcon>
#include <QMdiArea>
#include <QTreeWidget>

namespace panecraft {

namespace {

// The tree's image list, by the index the nodes name.
QIcon treeImage(int index)
{
    switch (index) {
    case kTreeImageGroup:
        return QIcon(QStringLiteral(":/icons/tree_group.svg"));
    case kTreeImageWindow:
        return QIcon(QStringLiteral(":/icons/tree_window.svg"));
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

frmChild *frmGUI::doNew(bool bLoad, const QString &sFile, const QString &sId,
                        const QString &sCaption)
{
    const Log &log = m_context.log;
    AppState &state = m_context.state;
    log.writeLog(QStringLiteral("Function Called:  doNew"));

    auto *newDoc = new frmChild(*this);
    m_mdi->addSubWindow(newDoc);
    log.writeLog(QStringLiteral("    Load newDoc"));
    newDoc->show();
    m_mdi->setActiveSubWindow(newDoc);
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
    const ProjectTree::Added added = addTreeNode(fileText, treeId, QString());

    WindowRecord record;
    record.sId = QStringLiteral("Window%1").arg(state.counters.iWindowCount);
    record.sCaption = caption;
    record.iNodeIndex = clampToInt16(added.nodeIndex);
    state.WindowProperties.push_back(record);

    // The file format keeps no caption, so a window read from a file has none; its title and
    // object-list entry show its Id then, rather than a blank title and a bare "(Window)".
    const QString shownCaption = caption.isEmpty() ? treeId : caption;
    newDoc->setWindowTitle(shownCaption);
    log.writeLog(QStringLiteral("    newDoc Caption"));
    const QString tag = makeTag(QString::fromLatin1(kWindowTypeName), index);
    newDoc->setTag(tag);
    newDoc->bSaved = false;
    m_nodeKeys.insert(tag, added.windowKey);

    // The size the window was given before it had a Tag; resizes keep it current from here on.
    WindowRecord &stored = state.WindowProperties.back();
    stored.iPosWidth = pixelsToDlgUnits(newDoc->width(), state.pixelsPerDlgUnit);
    stored.iPosHeight = pixelsToDlgUnits(newDoc->height(), state.pixelsPerDlgUnit);

    addObjectListEntry(shownCaption + QStringLiteral("    (Window)"));
    enableWindowCommands();
    log.writeLog(QStringLiteral("Function End:  doNew"));
    // The window took the focus when it was shown, before it had a Tag, so the focus showed
    // nothing and the grid kept the object shown before, maybe from another window. The grid
    // now shows the new window, so that it and the toolbox work on the same window.
    if (activeDesignWindow() == newDoc)
        loadProperties(tag, QStringLiteral("GotFocus"));
    return newDoc;
}

int frmGUI::addWindowTree(const QString &sFile, const QString &sId, bool bReplace, frmChild *frm)
{
    const ProjectTree::Added added =
        addTreeNode(sFile, sId, bReplace && frm ? frm->tag() : QString());
    if (frm && !frm->tag().isEmpty())
        m_nodeKeys.insert(frm->tag(), added.windowKey);
    return added.nodeIndex;
}

ProjectTree::Added frmGUI::addTreeNode(const QString &sFile, const QString &sId,
                                       const QString &replacedTag)
{
    m_context.log.writeLog(QStringLiteral("Function Called:  addWindowTree:  File= ") + sFile +
                           QStringLiteral("  ID= ") + sId);
    if (!replacedTag.isEmpty())
        removeTreeNode(replacedTag);
    const ProjectTree::Added added = m_tree.addWindow(sFile, sId);
    showAddedNode(added);
    return added;
}

void frmGUI::removeTreeNode(const QString &sTag)
{
    m_context.log.writeLog(QStringLiteral("Function Called:  removeTreeNode:  sTag= ") + sTag);
    // The node is found by its key: positions shift whenever another node goes.
    const QString key = m_nodeKeys.take(sTag);
    if (key.isEmpty())
        return;
    const QStringList removed = m_tree.removeWindow(key);
    // The root, when it went too, takes its (only) child with it.
    QTreeWidgetItem *item = treeItem(removed.size() > 1 ? removed.last() : key);
    delete item;
}

QTreeWidgetItem *frmGUI::treeItem(const QString &key) const
{
    for (int i = 0; i < m_tvWindows->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = m_tvWindows->topLevelItem(i);
        if (root->data(0, kTreeKeyRole).toString() == key)
            return root;
        for (int c = 0; c < root->childCount(); ++c) {
            if (root->child(c)->data(0, kTreeKeyRole).toString() == key)
                return root->child(c);
        }
    }
    return nullptr;
}

void frmGUI::showAddedNode(const ProjectTree::Added &added)
{
    QTreeWidgetItem *root = treeItem(added.rootKey);
    if (!root) {
        root = makeItem(*m_tree.node(added.rootKey));
        m_tvWindows->addTopLevelItem(root);
    }
    root->addChild(makeItem(*m_tree.node(added.windowKey)));
    if (added.rootAdded)
        root->setExpanded(true);
}

} // namespace panecraft
