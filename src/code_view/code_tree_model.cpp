// The code tree as an item model.
#include "code_view/code_tree_model.h"

namespace panecraft {

// Icons are stored by the picture's enumerator value, so Node, third in the enum, gets
// ":/icons/code_node.svg" at index 2. Registering as observer turns the tree's appends into row
// insertions.
CodeTreeModel::CodeTreeModel(CodeTree &tree, QObject *parent)
    : QAbstractItemModel(parent)
    , m_tree(tree)
{
    for (const TreePicture picture :
         {TreePicture::Attribute, TreePicture::Comment, TreePicture::Node, TreePicture::Text,
          TreePicture::ProcInstr}) {
        m_pictures[std::size_t(picture)] = QIcon(QStringLiteral(":/icons/code_") +
                                                 treePictureKey(picture) + QStringLiteral(".svg"));
    }
    m_tree.setObserver(this);
}

CodeTreeModel::~CodeTreeModel()
{
    // The tree keeps a plain pointer, so it is cleared before the model goes.
    m_tree.setObserver(nullptr);
}

int CodeTreeModel::entryAt(const QModelIndex &index) const
{
    // The internal id holds the tree entry's index; the root gives -1, which childrenOf takes as
    // the top level.
    return index.isValid() ? int(index.internalId()) : -1;
}

QModelIndex CodeTreeModel::indexOf(int entry) const
{
    // Out of range, including -1 for a top-level entry's parent, gives the invalid root index.
    if (entry < 0 || entry >= m_tree.size())
        return {};
    return createIndex(m_tree.entry(entry).row, 0, quintptr(entry));
}

template <typename Change> auto CodeTreeModel::resetWith(Change change)
{
    beginResetModel();
    // Detached so append's begin/endInsertRows do not fire inside the reset.
    m_tree.setObserver(nullptr);
    auto result = change();
    m_tree.setObserver(this);
    endResetModel();
    return result;
}

int CodeTreeModel::expandAll()
{
    return resetWith([this] { return m_tree.expandAll(); });
}

std::optional<ParseError> CodeTreeModel::rebuild(QStringView text)
{
    return resetWith([this, text] { return m_tree.rebuild(text); });
}

void CodeTreeModel::clear()
{
    resetWith([this] {
        m_tree.clear();
        // resetWith's result needs a non-void type, so the lambda returns 0.
        return 0;
    });
}

QModelIndex CodeTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const std::vector<int> &children = m_tree.childrenOf(entryAt(parent));
    if (column != 0 || row < 0 || row >= int(children.size()))
        return {};
    return createIndex(row, 0, quintptr(children[std::size_t(row)]));
}

QModelIndex CodeTreeModel::parent(const QModelIndex &child) const
{
    const int entry = entryAt(child);
    return entry < 0 ? QModelIndex() : indexOf(m_tree.entry(entry).parent);
}

int CodeTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only indexes in column 0 have rows below them.
    if (parent.column() > 0)
        return 0;
    return int(m_tree.childrenOf(entryAt(parent)).size());
}

int CodeTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool CodeTreeModel::hasChildren(const QModelIndex &parent) const
{
    // Rows exist only once the tree has filled them, so an entry shows an expander when the level
    // below it has been filled, which happens one step ahead.
    return rowCount(parent) > 0;
}

QVariant CodeTreeModel::data(const QModelIndex &index, int role) const
{
    const int entry = entryAt(index);
    if (entry < 0)
        return {};
    const CodeTreeEntry &e = m_tree.entry(entry);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return e.text;
    case Qt::DecorationRole:
        return m_pictures[std::size_t(e.picture)];
    case KeyRole:
        return m_tree.key(entry);
    case PictureRole:
        return treePictureKey(e.picture);
    default:
        return {};
    }
}

void CodeTreeModel::entriesAboutToBeAppended(int parent, int first, int last)
{
    // Parent -1 maps to the invalid index, the root, for top-level rows.
    beginInsertRows(indexOf(parent), first, last);
}

void CodeTreeModel::entriesAppended()
{
    endInsertRows();
}

} // namespace panecraft
