// The item model that shows a CodeTree in a tree view: one column, the entry's text and
// picture, its key under KeyRole. Rows appear as the tree appends entries.
#pragma once

#include "code_view/code_tree.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <array>

namespace panecraft {

class CodeTreeModel final : public QAbstractItemModel, private CodeTreeObserver
{
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole, // "3n"
        PictureRole,            // the image-list key, "node"
    };

    explicit CodeTreeModel(CodeTree &tree, QObject *parent = nullptr);
    ~CodeTreeModel() override;

    // The tree entry behind an index, or -1 for the root.
    int entryAt(const QModelIndex &index) const;
    QModelIndex indexOf(int entry) const;

    // The tree's Expand All, announced as one reset rather than row by row.
    int expandAll();
    // The tree built afresh from `text`, or emptied, each announced as one reset.
    std::optional<ParseError> rebuild(QStringView text);
    void clear();

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // Runs `change` on the tree as one reset, row announcements off.
    template <typename Change> auto resetWith(Change change);
    void entriesAboutToBeAppended(int parent, int first, int last) override;
    void entriesAppended() override;

    CodeTree &m_tree;
    std::array<QIcon, 5> m_pictures; // by TreePicture
};

} // namespace panecraft
