// The code view's tree as data: the entries the tree view shows, their keys, the table from
// keys to document nodes, and the filling of each level one step ahead of what the user opened.
// The tree view only mirrors what this holds, so all of it runs without widgets.
#pragma once

#include "interface_file/xml_document.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace panecraft {

// The five pictures of the tree; treePictureKey gives their image-list keys.
enum class TreePicture : std::uint8_t { Attribute, Comment, Node, Text, ProcInstr };

// "attribute", "comment", "node", "text", "procinstr".
QString treePictureKey(TreePicture picture);

// One tree entry. Its key is the counter value followed by the letter: "n" elements and other
// nodes, "a" attributes, "t" attribute values and text nodes, "c" comments.
struct CodeTreeEntry
{
    int number = 0;
    char letter = 'n';
    TreePicture picture = TreePicture::Node;
    bool expandedTag = false; // the "Expanded" tag: its children's levels are filled
    int parent = -1;          // entry index; -1 at top level
    int row = 0;              // position among its parent's children
    QString text;
    std::vector<int> children; // entry indexes in order
};

// Told before and after entries are appended below one parent, so an item model can announce
// the new rows.
class CodeTreeObserver
{
public:
    virtual ~CodeTreeObserver() = default;
    // Entries first..last (rows) are about to be appended below `parent` (-1: top level).
    virtual void entriesAboutToBeAppended(int parent, int first, int last) = 0;
    virtual void entriesAppended() = 0;
};

class CodeTree
{
public:
    CodeTree();

    // Tree mode: once built, nothing happens. Otherwise loads `text`; on failure returns the
    // parse error and stays unbuilt, so the next call tries again; on success fills the top
    // level and the level below it and becomes built.
    std::optional<ParseError> build(QStringView text);
    bool bTreeBuilt() const { return m_built; }
    // No entries, unbuilt (the view shows another window, or none).
    void clear();
    // Builds from `text` afresh (the text changed): the entries are replaced when it loads.
    std::optional<ParseError> rebuild(QStringView text)
    {
        m_built = false;
        return build(text);
    }

    // The expand event of an entry: the first time, fills the attributes and children of each
    // of its "n" children and tags it "Expanded".
    void expand(int entry);
    // Expand All: passes over every entry present at the start of the pass, expanding each,
    // until a pass adds nothing. Returns the number of passes.
    int expandAll();

    // The fillers by key: add the entries below the tree entry `key` for the document
    // node nodeTable holds under `key`. Keys not in nodeTable add nothing.
    void addNodeAttributes(QStringView key);
    void addNodeChildren(QStringView key);

    int size() const { return int(m_entries.size()); }
    const CodeTreeEntry &entry(int index) const { return m_entries[std::size_t(index)]; }
    const std::vector<int> &topLevel() const { return m_topLevel; }
    const std::vector<int> &childrenOf(int parent) const
    {
        return parent < 0 ? m_topLevel : m_entries[std::size_t(parent)].children;
    }
    QString key(int entry) const;
    // Entry index of a key, or -1.
    int find(QStringView key) const;
    // nodeTable: the document node under an "n" key, or a null node.
    XmlNode nodeOf(QStringView key) const;

    int nodes() const { return m_nodes; }
    int texts() const { return m_texts; }
    int attributes() const { return m_attributes; }
    int comments() const { return m_comments; }

    // Not owned; nullptr tells nobody.
    void setObserver(CodeTreeObserver *observer) { m_observer = observer; }

private:
    // An entry about to be appended. Entries of one batch go below the batch's parent, or
    // below an earlier entry of the same batch (an attribute's value below the attribute).
    struct NewEntry
    {
        int number;
        char letter;
        TreePicture picture;
        QString text;
        int batchParent = -1; // index in the batch; -1: below the batch's parent
    };
    using Batch = std::vector<NewEntry>;

    // A child of the document or of an element: counts it and, for an "n" entry, puts its node
    // into nodeTable.
    NewEntry childEntry(const XmlNode &node, bool topLevel);
    void clearEntries();
    void appendAttributes(int entry, Batch &batch);
    void appendChildren(int entry, Batch &batch);
    // Attributes and children of an "n" entry's node, in one batch.
    void fillNode(int entry);
    // One of the two above for the "n" entry under `key`; other keys add nothing.
    void fillByKey(QStringView key, void (CodeTree::*fill)(int, Batch &));
    void append(int parent, Batch &&batch);

    XmlDocument m_document;
    std::vector<CodeTreeEntry> m_entries;
    std::vector<int> m_topLevel;
    // nodeTable: an "n" key's number is its index here (less one), and the tree entry it
    // belongs to sits at the same place in m_nodeEntries.
    std::vector<XmlNode> m_nodeTable;
    std::vector<int> m_nodeEntries;
    int m_nodes = 0;
    int m_texts = 0;
    int m_attributes = 0;
    int m_comments = 0;
    bool m_built = false;
    CodeTreeObserver *m_observer = nullptr;
};

} // namespace panecraft
