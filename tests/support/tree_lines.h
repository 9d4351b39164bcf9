// The project tree view as text, for tests that check what the user sees in it.
#pragma once

#include "shell/project_tree.h"

#include <QStringList>
#include <QTreeWidget>

namespace panecraft::test {

// One "key|text|image" line per node, children indented under their roots.
inline QStringList treeLines(const QTreeWidget *tree)
{
    QStringList lines;
    const auto line = [](const QTreeWidgetItem *item) {
        return item->data(0, kTreeKeyRole).toString() + u'|' + item->text(0) + u'|' +
               item->data(0, kTreeImageRole).toString();
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *root = tree->topLevelItem(i);
        lines << line(root);
        for (int c = 0; c < root->childCount(); ++c)
            lines << QStringLiteral("  ") + line(root->child(c));
    }
    return lines;
}

} // namespace panecraft::test
