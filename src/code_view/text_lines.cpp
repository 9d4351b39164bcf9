// Line ends, line blocks and the Control elements of the code view's text.
#include "code_view/text_lines.h"

#include <algorithm>

namespace panecraft {

// A CR LF pair becomes one LF and a lone CR becomes LF, so the result is never longer than the
// input; for example "a\r\nb\rc" (6 characters) becomes "a\nb\nc" (5).
QString viewLineEnds(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r') {
            out.append(c);
            continue;
        }
        out.append(u'\n');
        // Skips the LF of a CR LF pair so the pair yields a single line end; a lone LF is copied
        // unchanged by the branch above.
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
    }
    return out;
}

std::optional<LineBlockEdit> lineBlockEdit(QStringView before, QStringView after)
{
    if (before == after)
        return std::nullopt;
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    // Counts the characters both texts share at the start. The loop after it steps back to a line
    // start, so a change inside a line replaces that whole line.
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // Back to the start of the line the first difference is on: that line is replaced whole.
    while (prefix > 0 && before[prefix - 1] != u'\n')
        --prefix;

    qsizetype suffix = 0;
    // The suffix may use only the characters the prefix left in the shorter text, so the two never
    // overlap. Example: before "ab\n", after "ab\nab\n" gives prefix 3, room 0, and "ab\n"
    // inserted at 3.
    const qsizetype room = shorter - prefix;
    while (suffix < room && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // The kept tail starts after a line end inside it, so it starts a line in both texts.
    qsizetype tailStart = before.size() - suffix;
    // Moves forward to just after a line end of `before`, or to its end. Position 0 is passed over
    // too, so tailStart never falls below prefix and `removed` stays non-negative.
    while (tailStart < before.size() && (tailStart == 0 || before[tailStart - 1] != u'\n'))
        ++tailStart;
    // Example: before "a\nbc\nd", after "a\nbx\nd" gives prefix 2 and a raw suffix of 2. tailStart
    // moves from 4 to 5, so suffix becomes 1 and "bc\n" at 2 gives way to "bx\n".
    suffix = before.size() - tailStart;

    LineBlockEdit edit;
    edit.from = int(prefix);
    edit.removed = int(before.size() - suffix - prefix);
    edit.inserted = after.mid(prefix, after.size() - suffix - prefix).toString();
    return edit;
}

std::vector<LineBlockEdit> splitByLines(QStringView before, const LineBlockEdit &edit)
{
    const QStringView removed = before.mid(edit.from, edit.removed);
    const QStringView inserted(edit.inserted);
    // Lines can only be paired one to one when both sides hold the same number of line ends.
    if (removed.count(u'\n') != inserted.count(u'\n'))
        return {edit};
    std::vector<LineBlockEdit> lines;
    qsizetype old = 0;
    qsizetype now = 0;
    // Uses <= so that a last line without a line end, or an empty line after the final one, is
    // compared too. With equal line counts, both cursors run out on the same pass.
    while (old <= removed.size() && now <= inserted.size()) {
        qsizetype oldEnd = removed.indexOf(u'\n', old);
        qsizetype nowEnd = inserted.indexOf(u'\n', now);
        if (oldEnd < 0)
            oldEnd = removed.size();
        if (nowEnd < 0)
            nowEnd = inserted.size();
        const QStringView from = removed.mid(old, oldEnd - old);
        const QStringView to = inserted.mid(now, nowEnd - now);
        if (from != to)
            lines.push_back({int(edit.from + old), int(from.size()), to.toString()});
        old = oldEnd + 1;
        now = nowEnd + 1;
    }
    // Reversed so the highest position applies first, and an edit never shifts the positions of
    // the ones still to apply.
    std::reverse(lines.begin(), lines.end());
    return lines;
}

std::vector<ElementLines> controlElementLines(QStringView text)
{
    static constexpr QStringView kStart = u"\t\t\t<Control";
    static constexpr QStringView kEnd = u"\t\t\t</Control>";
    std::vector<ElementLines> elements;
    int line = 0;
    int open = -1;
    qsizetype at = 0;
    // Uses <= so that a last line without a line end is still checked.
    while (at <= text.size()) {
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0)
            end = text.size();
        const QStringView content = text.mid(at, end - at);
        // The character after "<Control" must be a space or '>', so a longer tag name does not
        // match. While an element is open, further start tags are ignored.
        if (open < 0 && content.startsWith(kStart) && content.size() > kStart.size() &&
            (content[kStart.size()] == u' ' || content[kStart.size()] == u'>')) {
            open = line;
        } else if (open >= 0 && content.startsWith(kEnd)) {
            elements.push_back({open, line});
            open = -1;
        }
        ++line;
        at = end + 1;
    }
    return elements;
}

int elementAtLine(const std::vector<ElementLines> &elements, int line)
{
    const auto after = std::upper_bound(elements.begin(), elements.end(), line,
                                        [](int l, const ElementLines &e) { return l < e.first; });
    if (after == elements.begin())
        return -1;
    const auto found = std::prev(after);
    return line <= found->last ? int(found - elements.begin()) : -1;
}

} // namespace panecraft
