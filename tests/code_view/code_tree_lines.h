// The code tree as text, for tests that check what the tree holds: one "key|text|picture"
// line per entry, two spaces of indentation per level.
#pragma once

#include "code_view/code_tree.h"
#include "interface_file/file_text.h"

#include <QFile>
#include <QStringList>

namespace panecraft::test {

inline void appendTreeLines(const CodeTree &tree, int parent, int depth, QStringList &lines)
{
    for (const int entry : tree.childrenOf(parent)) {
        lines << QString(depth * 2, u' ') + tree.key(entry) + u'|' + tree.entry(entry).text + u'|' +
                     treePictureKey(tree.entry(entry).picture);
        appendTreeLines(tree, entry, depth + 1, lines);
    }
}

inline QStringList treeLines(const CodeTree &tree)
{
    QStringList lines;
    appendTreeLines(tree, -1, 0, lines);
    return lines;
}

// The worked example's text: a window "Window1" with a button and a static.
inline QString workedExampleText()
{
    QFile file(QStringLiteral(PANECRAFT_TEST_DATA "/interface/worked_example.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeInterfaceBytes(file.readAll());
}

} // namespace panecraft::test
