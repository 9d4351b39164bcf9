// The rows of the object the grid shows, free of widgets: which row is which, what the record
// holds for each, which rows wait until they are left, which take numbers only, which differ
// from a new control's value and which the file does not keep. The grid lays the rows out and
// takes the input; what a row's text does to a record is recordWithRowText's.
#pragma once

#include "model/file_rules.h"
#include "model/object_ref.h"
#include "properties/schemas.h"

#include <QString>

#include <optional>

namespace panecraft {

class AppState;

class PropertyRows
{
public:
    // The rows of `object` as `state` holds it; an object naming nothing has no rows.
    PropertyRows(const AppState &state, const ObjectRef &object);

    const ObjectRef &object() const { return m_object; }
    // A control's row, or nullptr for a window's rows and rows past the schema.
    const PropertyRow *controlRow(int row) const;
    // A window's row, or nothing for a control's rows and rows past the window's.
    std::optional<WindowValue> windowValue(int row) const;

    // The text the record holds for a row; empty when the record or the row is missing.
    QString storedText(int row) const;
    // Rows whose edits wait until the row is left: Ids, numbers, the window's Id and size.
    bool commitsWhenLeft(int row) const;
    // The window's size rows take numbers, as every size row does; other rows follow their
    // kind.
    bool takesNumbersOnly(int row) const;
    // A control's row whose value differs from a new control's (drawn in bold).
    bool differsFromDefault(int row) const;
    // A row of the object that Save does not write (fileKeepsRow): the grid marks it. Rows past
    // the object's are not marked.
    bool notKeptInFile(int row) const;
    // What Save does with the row (controlRowInFile, windowRowInFile); rows past the object's
    // are Written, so unmarked.
    RowFileMark fileMark(int row) const;
    // What "Reset to Default" puts in a row; nothing for rows without a fixed default.
    std::optional<QString> defaultText(int row) const;

private:
    const AppState &m_state;
    ObjectRef m_object;
    const ControlSchema *m_schema = nullptr;
};

} // namespace panecraft
