// The project tree as data: which roots and window nodes exist, their keys, texts and images.
// The main window mirrors it in tvWindows; everything that decides a key lives here.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace panecraft {

// Image indexes of the tree's image list (1-based, as the tree numbers them).
inline constexpr int kTreeImageGroup = 1;
inline constexpr int kTreeImageWindow = 3;

// Where tvWindows keeps a node's key and image index beside its text.
inline constexpr int kTreeKeyRole = Qt::UserRole;
inline constexpr int kTreeImageRole = Qt::UserRole + 1;

inline constexpr const char *kUnsavedRootKey = "K-unsaved";
inline constexpr const char *kUnsavedRootText = "<unsaved>";

struct ProjectTreeNode
{
    QString key;
    QString text;
    int image = 0;
    QString parentKey; // empty for a root
};

class ProjectTree
{
public:
    struct Added
    {
        int nodeIndex = 0; // 1-based position of the window node among all nodes
        QString windowKey;
        QString rootKey;
        bool rootAdded = false; // a new root was made for it (the view expands it)
    };

    // "K-" + file text, or "K-unsaved" for an empty file text.
    static QString rootKeyFor(const QString &fileText);
    // "Win-" + file text + "-" + Id, or "Win-" + Id without a file text. Before uniqueness.
    static QString windowKeyFor(const QString &fileText, const QString &id);

    // Adds a window node under its file's root, making the root when it is missing. A key that
    // is taken already (the same window of the same file read twice) gets a suffix " (2)",
    // " (3)"... so both windows keep a node of their own.
    Added addWindow(const QString &fileText, const QString &id);

    // Removes a window node by its key, and its root when it was that root's only child.
    // Returns the keys that went, the window's first; empty when the key names no window node.
    QStringList removeWindow(const QString &windowKey);

    // Gives a window node a new text (its window's caption or Id changed); its key stays, so the
    // window keeps its node. False when the key names no window node.
    bool renameWindow(const QString &windowKey, const QString &text);

    bool contains(const QString &key) const { return find(key) >= 0; }
    // 1-based position of a node, 0 when there is none.
    int indexOf(const QString &key) const { return find(key) + 1; }
    const ProjectTreeNode *node(const QString &key) const;
    QStringList childKeys(const QString &rootKey) const;
    QStringList rootKeys() const;
    // Nodes in the order they were added.
    const std::vector<ProjectTreeNode> &nodes() const { return m_nodes; }

private:
    int find(const QString &key) const;
    int findRoot(const QString &fileText) const;
    // `key`, or when it is taken (or reserved for another node) `key` + " (2)", " (3)"...
    QString uniqueKey(const QString &key, bool keyReserved = false) const;

    std::vector<ProjectTreeNode> m_nodes;
};

} // namespace panecraft
