// The object list (cmbItem) as data: one entry per open window and per living control, kept in
// sorted order, each entry knowing the object it takes the user to. The combo box shows it as
// its model; finding an entry by its object costs a binary search, not a walk.
#pragma once

#include "model/object_ref.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>

#include <vector>

namespace panecraft {

struct ObjectListEntry
{
    QString text;     // "Button1    (ButtonControl)", "Window 1    (Window)"
    ObjectRef object; // the object it takes the user to
    ObjectRef window; // the design window it lives on (its own for a window)
};

class ObjectList final : public QAbstractListModel
{
    Q_OBJECT
public:
    // Data roles beside the shown text.
    // Data roles beside the shown text: the entry's object and its window, as ObjectRef.
    enum Role { ObjectRole = Qt::UserRole, WindowRole };

    explicit ObjectList(QObject *parent = nullptr);

    // A control's entry: its Id or list name, four spaces and its type in parentheses.
    static QString controlEntryText(const QString &name, const QString &typeName);
    // A window's entry: its caption, four spaces and "(Window)".
    static QString windowEntryText(const QString &caption);

    // Adds the entry in its sorted place (after entries that sort equal) and returns its row.
    // An object that has an entry already has it replaced, so one object never has two.
    int add(const ObjectListEntry &entry);
    // Adds many entries as `add` one by one would place them, sorting them in one go and telling
    // the views once (a reset): a window read from a file may bring thousands.
    void addMany(std::vector<ObjectListEntry> entries);
    // Removes the entry of `object`; false when there is none.
    bool remove(const ObjectRef &object);
    // Removes the entries of every object on `window`, the window's own included.
    int removeWindow(const ObjectRef &window);
    // Gives the entry of `object` a new text and moves it to its sorted place; returns its new
    // row, -1 when the object has no entry.
    int rename(const ObjectRef &object, const QString &text);

    // Row of the entry of `object`; -1 when there is none.
    int rowOf(const ObjectRef &object) const;
    const ObjectListEntry &at(int row) const { return m_entries[std::size_t(row)]; }
    int size() const { return int(m_entries.size()); }

    // QAbstractListModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // The first row whose text sorts after `text` (entries that sort equal come before it).
    int upperBound(const QString &text) const;
    // The first row whose text sorts equal to or after `text`.
    int lowerBound(const QString &text) const;

    std::vector<ObjectListEntry> m_entries;
    QHash<ObjectRef, QString> m_textOf; // object -> its entry's text, to find the entry by search
};

} // namespace panecraft
