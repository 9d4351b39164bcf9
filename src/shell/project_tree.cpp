/*
 * Keeps the project tree as a flat vector of nodes in the order they were added. Each window node
 * names its root by parentKey, and each root has an empty one. addWindow finds or makes the root
 * for a file text and gives the window a key made unique by a numeric suffix. removeWindow drops a
 * window, and its root once that root has no windows left. Lookups are linear scans, and positions
 * given to callers are 1-based.
 */
#include "shell/project_tree.h"

#include <algorithm>

namespace panecraft {

QString ProjectTree::rootKeyFor(const QString &fileText)
{
    if (fileText.isEmpty())
        return QLatin1StringView(kUnsavedRootKey);
    return QStringLiteral("K-") + fileText;
}

// For example, file "a.frm" and Id "Form1" give "Win-a.frm-Form1", while an unsaved Form1 gives
// "Win-Form1".
QString ProjectTree::windowKeyFor(const QString &fileText, const QString &id)
{
    if (fileText.isEmpty())
        return QStringLiteral("Win-") + id;
    return QStringLiteral("Win-") + fileText + u'-' + id;
}

ProjectTree::Added ProjectTree::addWindow(const QString &fileText, const QString &id)
{
    Added added;
    const int root = findRoot(fileText);
    if (root >= 0) {
        added.rootKey = m_nodes[root].key;
    } else {
        // "K-unsaved" belongs to the unsaved windows' root even while that root does not exist:
        // a file called "unsaved" takes the next free key, so the two groups never merge.
        const QString key = rootKeyFor(fileText);
        const bool reserved = !fileText.isEmpty() && key == QLatin1StringView(kUnsavedRootKey);
        added.rootKey = uniqueKey(key, reserved);
        const QString text = fileText.isEmpty() ? QString::fromLatin1(kUnsavedRootText) : fileText;
        m_nodes.push_back({added.rootKey, text, kTreeImageGroup, QString()});
        added.rootAdded = true;
    }
    added.windowKey = uniqueKey(windowKeyFor(fileText, id));
    // Nodes are numbered in the order they were added, as the tree's node collection counts.
    m_nodes.push_back({added.windowKey, id, kTreeImageWindow, added.rootKey});
    // The size after the push is the 1-based position of the node just appended: a third node
    // gives 3.
    added.nodeIndex = int(m_nodes.size());
    return added;
}

QStringList ProjectTree::removeWindow(const QString &windowKey)
{
    const int at = find(windowKey);
    // An empty parentKey marks a root, so a root's key is refused just as an unknown key is.
    if (at < 0 || m_nodes[at].parentKey.isEmpty())
        return {};
    const QString rootKey = m_nodes[at].parentKey;
    m_nodes.erase(m_nodes.begin() + at);
    QStringList removed{windowKey};
    // This is checked after the erase, so the root goes only with its last window. Roots are
    // removed only when they have no windows, so a window's root is always still there for find.
    if (childKeys(rootKey).isEmpty()) {
        m_nodes.erase(m_nodes.begin() + find(rootKey));
        removed << rootKey;
    }
    return removed;
}

bool ProjectTree::renameWindow(const QString &windowKey, const QString &text)
{
    const int at = find(windowKey);
    if (at < 0 || m_nodes[at].parentKey.isEmpty())
        return false;
    m_nodes[at].text = text;
    return true;
}

const ProjectTreeNode *ProjectTree::node(const QString &key) const
{
    const int at = find(key);
    return at < 0 ? nullptr : &m_nodes[at];
}

QStringList ProjectTree::childKeys(const QString &rootKey) const
{
    QStringList keys;
    for (const ProjectTreeNode &node : m_nodes) {
        if (node.parentKey == rootKey)
            keys << node.key;
    }
    return keys;
}

QStringList ProjectTree::rootKeys() const
{
    QStringList keys;
    for (const ProjectTreeNode &node : m_nodes) {
        if (node.parentKey.isEmpty())
            keys << node.key;
    }
    return keys;
}

int ProjectTree::find(const QString &key) const
{
    const auto it = std::find_if(m_nodes.begin(), m_nodes.end(),
                                 [&key](const ProjectTreeNode &node) { return node.key == key; });
    return it == m_nodes.end() ? -1 : int(it - m_nodes.begin());
}

int ProjectTree::findRoot(const QString &fileText) const
{
    const QString unsaved = QLatin1StringView(kUnsavedRootKey);
    for (int i = 0; i < int(m_nodes.size()); ++i) {
        const ProjectTreeNode &node = m_nodes[i];
        if (!node.parentKey.isEmpty())
            continue;
        // The unsaved root is matched by its key alone, and a saved file's text never matches it,
        // even a file named "<unsaved>".
        if (fileText.isEmpty() ? node.key == unsaved
                               : (node.key != unsaved && node.text == fileText))
            return i;
    }
    return -1;
}

QString ProjectTree::uniqueKey(const QString &key, bool keyReserved) const
{
    if (!keyReserved && !contains(key))
        return key;
    // Counts up from 2 until a free key turns up: a taken "Win-a.frm-Form1" gives "Win-a.frm-Form1
    // (2)", then " (3)" if that is taken too.
    for (int n = 2;; ++n) {
        const QString candidate = key + QStringLiteral(" (%1)").arg(n);
        if (!contains(candidate))
            return candidate;
    }
}

} // namespace panecraft
