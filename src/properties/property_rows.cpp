// The grid's rows as data.
#include "properties/property_rows.h"

#include "model/app_state.h"
#include "model/file_rules.h"
#include "properties/property_edits.h"

namespace panecraft {

// Only a valid control gets a schema. A window, or an object naming nothing, keeps nullptr, so
// controlRow answers nullptr for every row of it.
PropertyRows::PropertyRows(const AppState &state, const ObjectRef &object)
    : m_state(state)
    , m_object(object)
    , m_schema(object.isValid() && object.isControl() ? controlSchemaOf(object.type) : nullptr)
{}

const PropertyRow *PropertyRows::controlRow(int row) const
{
    if (!m_schema || row < 0 || std::size_t(row) >= m_schema->rows.size())
        return nullptr;
    return &m_schema->rows[std::size_t(row)];
}

std::optional<WindowValue> PropertyRows::windowValue(int row) const
{
    const std::span<const WindowRow> rows = windowSchema();
    // The row must fall inside the seven window rows, and the object must be a window; anything
    // else gives nothing, which storedText and fileMark read as "not a window row".
    if (!m_object.isValid() || !m_object.isWindow() || row < 0 || std::size_t(row) >= rows.size())
        return std::nullopt;
    return rows[std::size_t(row)].value;
}

QString PropertyRows::storedText(int row) const
{
    // Window rows are tried first. For example, row 2 maps to Height and gives
    // QString::number(iPosHeight). Left, Top and Visible map to Empty and show nothing.
    if (const std::optional<WindowValue> value = windowValue(row)) {
        const WindowRecord *record = m_state.windowRecord(m_object);
        if (!record)
            return {};
        switch (*value) {
        case WindowValue::Id:
            return record->sId;
        case WindowValue::Caption:
            return record->sCaption;
        case WindowValue::Width:
            return QString::number(record->iPosWidth);
        case WindowValue::Height:
            return QString::number(record->iPosHeight);
        case WindowValue::Empty:
            return {};
        }
        return {};
    }
    const PropertyRow *schema = controlRow(row);
    const ControlRecord *record = m_state.controlRecord(m_object);
    // A control row needs both its schema row and a record; shownFieldText adds the size and
    // weight to the Font row.
    return schema && record ? shownFieldText(*record, *schema) : QString();
}

bool PropertyRows::commitsWhenLeft(int row) const
{
    // A window's Id, Height and Width commit when left; its Caption and empty rows do not.
    if (const std::optional<WindowValue> value = windowValue(row))
        return *value != WindowValue::Caption && *value != WindowValue::Empty;
    const PropertyRow *schema = controlRow(row);
    return schema && (isIdRow(*schema) || schema->kind == PropertyKind::Number);
}

bool PropertyRows::takesNumbersOnly(int row) const
{
    const std::optional<WindowValue> value = windowValue(row);
    // A control's row yields no window value, and nothing compares unequal to Width and Height, so
    // this holds only for the window's two size rows.
    return value == WindowValue::Width || value == WindowValue::Height;
}

bool PropertyRows::differsFromDefault(int row) const
{
    const PropertyRow *schema = controlRow(row);
    const ControlRecord *record = m_state.controlRecord(m_object);
    return schema && record && rowDiffersFromDefault(m_object.type, *record, *schema);
}

bool PropertyRows::notKeptInFile(int row) const
{
    return fileMark(row).how != RowInFile::Written;
}

RowFileMark PropertyRows::fileMark(int row) const
{
    if (windowValue(row)) {
        // Indexing here stays in range because windowValue already checked the row against the
        // window schema.
        const WindowRow &window = windowSchema()[std::size_t(row)];
        const WindowRecord *record = m_state.windowRecord(m_object);
        // With no record, the rules are judged against a default-built record.
        return windowRowInFile(record ? *record : WindowRecord{}, window.name);
    }
    const PropertyRow *schema = controlRow(row);
    // Rows past the schema, and rows of an object with no schema, count as Written, so they go
    // unmarked.
    if (!schema)
        return {RowInFile::Written, {}};
    const ControlRecord *record = m_state.controlRecord(m_object);
    return controlRowInFile(record ? *record : ControlRecord{}, m_object.type, schema->name);
}

std::optional<QString> PropertyRows::defaultText(int row) const
{
    const PropertyRow *schema = controlRow(row);
    // Window rows have no schema row, so they never get a default.
    return schema ? defaultRowText(m_object.type, *schema) : std::nullopt;
}

} // namespace panecraft
