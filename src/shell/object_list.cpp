/*
 * Keeps the objects of the open windows as one flat list model, sorted by text ignoring case, for
 * a drop-down list. m_entries holds the rows in sorted order, and m_textOf maps each listed object
 * to its text, so rowOf can binary-search to the run of equal texts and then scan that run for the
 * object. add, rename and addMany keep one row per object. add and remove signal single rows,
 * while addMany and removeWindow reset the model once for a whole batch.
 */
#include "shell/object_list.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace panecraft {

namespace {

// The list sorts as a sorted drop-down list does: by text, ignoring case.
int compareTexts(const QString &a, const QString &b)
{
    // Case-insensitive, so "cmdOK" and "cmdok" compare as 0 and end up side by side in the list.
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace

ObjectList::ObjectList(QObject *parent)
    : QAbstractListModel(parent)
{}

// Builds a control's entry text, e.g. name "cmdOK" and type "Button" give "cmdOK    (Button)",
// with four spaces before the bracket.
QString ObjectList::controlEntryText(const QString &name, const QString &typeName)
{
    return name + QStringLiteral("    (") + typeName + u')';
}

QString ObjectList::windowEntryText(const QString &caption)
{
    // Builds a window's entry text, e.g. caption "Main" gives "Main    (Window)".
    return caption + QStringLiteral("    (Window)");
}

// Returns the row just past every entry that sorts equal to `text`; with "a", "B", "b" listed, "B"
// gives 3, so an inserted entry lands after its equals.
int ObjectList::upperBound(const QString &text) const
{
    const auto it = std::upper_bound(m_entries.begin(), m_entries.end(), text,
                                     [](const QString &value, const ObjectListEntry &entry) {
                                         return compareTexts(value, entry.text) < 0;
                                     });
    return int(it - m_entries.begin());
}

// Returns the first row that does not sort before `text`, which is the start of the run of entries
// equal to it.
int ObjectList::lowerBound(const QString &text) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), text,
                                     [](const ObjectListEntry &entry, const QString &value) {
                                         return compareTexts(entry.text, value) < 0;
                                     });
    return int(it - m_entries.begin());
}

int ObjectList::add(const ObjectListEntry &entry)
{
    // Removing the object's old row first keeps one row per object; the row returned is counted
    // after that removal.
    remove(entry.object);
    const int row = upperBound(entry.text);
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(m_entries.begin() + row, entry);
    m_textOf.insert(entry.object, entry.text);
    endInsertRows();
    return row;
}

// Replaces or adds many entries under a single model reset. For the batch A:"x", B:"y", A:"z",
// lastOf maps A to 2 and B to 1, the sizes differ (2 against 3), and only B:"y" and A:"z" are
// kept.
void ObjectList::addMany(std::vector<ObjectListEntry> entries)
{
    if (entries.empty())
        return;
    // One entry per object: a later one replaces an earlier one, in the batch as in the list.
    QHash<ObjectRef, std::size_t> lastOf;
    for (std::size_t i = 0; i < entries.size(); ++i)
        lastOf.insert(entries[i].object, i);
    if (std::size_t(lastOf.size()) != entries.size()) {
        std::vector<ObjectListEntry> kept;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (lastOf.value(entries[i].object) == i)
                kept.push_back(std::move(entries[i]));
        }
        entries = std::move(kept);
    }
    const auto before = [](const ObjectListEntry &a, const ObjectListEntry &b) {
        return compareTexts(a.text, b.text) < 0;
    };
    // Stable: entries that sort equal keep the order they came in, after the list's own.
    std::stable_sort(entries.begin(), entries.end(), before);
    beginResetModel();
    // Rows already in the list for any object of the batch are dropped, so the batch's text
    // replaces the old one.
    const auto replaced =
        std::remove_if(m_entries.begin(), m_entries.end(),
                       [&](const ObjectListEntry &entry) { return lastOf.contains(entry.object); });
    m_entries.erase(replaced, m_entries.end());
    std::vector<ObjectListEntry> merged;
    merged.reserve(m_entries.size() + entries.size());
    // The two ranges are already sorted, so merging them keeps the list sorted; on equal texts
    // std::merge takes the list's row before the batch's.
    std::merge(std::make_move_iterator(m_entries.begin()), std::make_move_iterator(m_entries.end()),
               std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()),
               std::back_inserter(merged), before);
    m_entries = std::move(merged);
    // Only the batch's objects get a new text; the texts of other objects are unchanged.
    for (const ObjectListEntry &entry : m_entries) {
        if (lastOf.contains(entry.object))
            m_textOf.insert(entry.object, entry.text);
    }
    endResetModel();
}

bool ObjectList::remove(const ObjectRef &object)
{
    const int row = rowOf(object);
    if (row < 0)
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.erase(m_entries.begin() + row);
    m_textOf.remove(object);
    endRemoveRows();
    return true;
}

// Drops every entry whose window is `window` and returns how many were dropped; an invalid
// reference drops nothing and sends no reset.
int ObjectList::removeWindow(const ObjectRef &window)
{
    if (!window.isValid())
        return 0;
    // One reset instead of a signal per row: a window may carry thousands of controls.
    beginResetModel();
    const auto gone =
        std::remove_if(m_entries.begin(), m_entries.end(), [&](const ObjectListEntry &entry) {
            if (entry.window != window)
                return false;
            m_textOf.remove(entry.object);
            return true;
        });
    const int removed = int(m_entries.end() - gone);
    m_entries.erase(gone, m_entries.end());
    endResetModel();
    return removed;
}

// Returns the object's row after the rename, or -1 when it is not listed. The comparison is
// case-sensitive, so "ok" to "OK" still goes through remove and add even though both sort the
// same.
int ObjectList::rename(const ObjectRef &object, const QString &text)
{
    const int row = rowOf(object);
    if (row < 0)
        return -1;
    // The entry is copied because remove() erases the stored one before add() uses it.
    ObjectListEntry entry = m_entries[std::size_t(row)];
    if (entry.text == text)
        return row;
    entry.text = text;
    remove(object);
    return add(entry);
}

int ObjectList::rowOf(const ObjectRef &object) const
{
    const auto text = m_textOf.constFind(object);
    if (text == m_textOf.constEnd())
        return -1;
    // Entries that sort equal (the same Id on two windows, or differing in case) lie side by
    // side; the object tells them apart.
    for (int row = lowerBound(*text); row < size(); ++row) {
        const ObjectListEntry &entry = m_entries[std::size_t(row)];
        if (entry.object == object)
            return row;
        // Once past the run of equal texts the object cannot follow, so the scan stops and rowOf
        // returns -1.
        if (compareTexts(entry.text, *text) != 0)
            break;
    }
    return -1;
}

int ObjectList::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the root has rows.
    return parent.isValid() ? 0 : size();
}

QVariant ObjectList::data(const QModelIndex &index, int role) const
{
    // Out-of-range rows and unknown roles give an invalid QVariant. ObjectRole and WindowRole
    // carry the ObjectRefs a chosen row leads to.
    if (!index.isValid() || index.row() >= size())
        return {};
    const ObjectListEntry &entry = at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return entry.text;
    case ObjectRole:
        return QVariant::fromValue(entry.object);
    case WindowRole:
        return QVariant::fromValue(entry.window);
    default:
        return {};
    }
}

} // namespace panecraft
