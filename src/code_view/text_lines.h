// The code view's text as lines: the writer's text with one line end per line, the smallest
// block of whole lines that turns one text into another, and where each Control element lies.
// All of it is headless, so the live text's rules are tested without widgets.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace panecraft {

// The writer's text as the text box holds it: CR LF and lone CR become LF, so a position in it
// is a position in the box's document (one character per line end).
QString viewLineEnds(QStringView text);

// Whole lines of `before`, from character `from` for `removed` characters, give way to
// `inserted`; every position outside them stays as it was.
struct LineBlockEdit
{
    int from = 0;
    int removed = 0;
    QString inserted;
};

// The smallest block of whole lines that turns `before` into `after`: the lines both share at
// the start and at the end stay. No value when the texts are equal.
std::optional<LineBlockEdit> lineBlockEdit(QStringView before, QStringView after);

// The edit as edits of single lines when it keeps the number of lines (a move of many
// controls changes one line in every few): only the lines that differ, in `before`'s
// positions, last first, so each applies to the text the later ones left. Otherwise the edit
// itself.
std::vector<LineBlockEdit> splitByLines(QStringView before, const LineBlockEdit &edit);

// The lines (counted from 0) one Control element spans, its start tag's to its end tag's.
struct ElementLines
{
    int first = 0;
    int last = 0;
};

// The Control elements of a window's text (as the writer lays it out: each starts and ends on
// a line of its own, three tabs in), in the order they are written.
std::vector<ElementLines> controlElementLines(QStringView text);

// The element among `elements` (ordered) whose lines hold `line`, or -1.
int elementAtLine(const std::vector<ElementLines> &elements, int line);

} // namespace panecraft
