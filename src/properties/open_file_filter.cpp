// Flags and filters of the open-file dialog wrapper.
#include "properties/open_file_filter.h"

#include <QStringList>

namespace panecraft {

std::int32_t openFileDialogFlags(std::int32_t callerFlags, bool fileMustExist, bool multiSelect,
                                 bool readOnly, bool hideReadOnly)
{
    // No hook and no template is ever installed, so their bits must not reach the dialog.
    std::int32_t flags = callerFlags & ~(OpenFileFlag::EnableHook | OpenFileFlag::EnableTemplate);
    // Each true argument adds its bit, but a false one never clears a bit the caller already
    // passed. Caller flags 0x1 with `readOnly` false still keep ReadOnly.
    if (fileMustExist)
        flags |= OpenFileFlag::FileMustExist;
    if (multiSelect)
        flags |= OpenFileFlag::AllowMultiSelect;
    if (readOnly)
        flags |= OpenFileFlag::ReadOnly;
    if (hideReadOnly)
        flags |= OpenFileFlag::HideReadOnly;
    return flags;
}

QList<FilterPair> splitFilterPairs(QStringView filter)
{
    QList<QStringView> parts;
    qsizetype start = 0;
    // The loop runs to `size()` inclusive, so the text after the last separator also becomes a
    // part. "A|*.a||" gives "A", "*.a", "" and "".
    for (qsizetype i = 0; i <= filter.size(); ++i) {
        if (i == filter.size() || filter.at(i) == u'|' || filter.at(i) == u':') {
            parts << filter.mid(start, i - start);
            start = i + 1;
        }
    }
    QList<FilterPair> pairs;
    // Pairing stops at the first empty part. Because of `i + 1 < size`, a trailing description
    // without a pattern is never paired.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty() || parts.at(i + 1).isEmpty())
            break;
        pairs.append({parts.at(i).toString(), parts.at(i + 1).toString()});
    }
    return pairs;
}

namespace {

// "*.xml; *.txt" -> "*.xml *.txt"
QString normalisedPatterns(QStringView patterns)
{
    QStringList list;
    // Semicolons and spaces both separate patterns and empty words are skipped, so "*.xml;;*.txt"
    // also gives "*.xml *.txt".
    for (const QStringView part : patterns.split(u';')) {
        for (const QStringView word : part.trimmed().split(u' ', Qt::SkipEmptyParts))
            list << word.toString();
    }
    return list.join(u' ');
}

} // namespace

QString qtNameFilter(const FilterPair &pair)
{
    const QString patterns = normalisedPatterns(pair.pattern);
    const QString description = pair.description.trimmed();
    // With "Images (*.gif)" and pattern "*.gif", the text inside the last parentheses matches, so
    // the description is returned as it is. "All (*.*)" with "*.txt" becomes "All (*.*) (*.txt)".
    const qsizetype open = description.lastIndexOf(u'(');
    if (description.endsWith(u')') && open >= 0) {
        const QStringView inside =
            QStringView(description).mid(open + 1, description.size() - open - 2);
        if (normalisedPatterns(inside) == patterns)
            return description;
    }
    return description + QStringLiteral(" (") + patterns + u')';
}

QString qtNameFilters(const QList<FilterPair> &pairs)
{
    QStringList filters;
    for (const FilterPair &pair : pairs)
        filters << qtNameFilter(pair);
    // ";;" is the separator Qt's file dialog expects between name filters.
    return filters.join(QStringLiteral(";;"));
}

} // namespace panecraft
