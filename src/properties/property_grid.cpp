// The property grid: loading an object, moving between rows and passing edits to the records.
#include "properties/property_grid.h"

#include "base/app_context.h"
#include "base/prompter.h"
#include "model/dialog_units.h"
#include "properties/custom_combo.h"
#include "properties/edit_rules.h"
#include "properties/picture_button.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTreeWidget>

#include <algorithm>

namespace panecraft {

namespace {

constexpr int kDescriptionRole = Qt::UserRole;
constexpr const char *kNotSavedTip = "Not saved in the interface file";
constexpr const char *kKeptTip = "Not saved from this row; kept as written in the file: ";

bool isEditingShortcut(const QKeyEvent &event)
{
    for (const QKeySequence::StandardKey key :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
          QKeySequence::Undo, QKeySequence::Redo}) {
        if (event.matches(key))
            return true;
    }
    return false;
}

// A value longer than its cell shows its beginning, as a grid is read, not its end where
// setText leaves the cursor.
void showValue(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

} // namespace

PropertyGrid::PropertyGrid(AppContext &context, Prompter &prompter, QWidget *picRight,
                           const PropertyPane &pane, PropertyGridHost &host, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_picRight(picRight)
    , m_pane(pane)
    , m_host(host)
    , m_dialogs(prompter)
    , m_editors(picRight, pane.lvProperties)
    , m_prompter(prompter)
{
    // Element 0 of every editor array belongs to the pane from the start; the others follow
    // in loadPropertyControls.
    m_editors.create(0);
    wireEditors(0);
    m_pane.lvProperties->viewport()->installEventFilter(this);
    // The arrow keys move the list's own current row while it has the focus: the description
    // box follows that row as it follows a click.
    connect(m_pane.lvProperties, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) {
                if (item && !m_loading)
                    showDescription(m_pane.lvProperties->indexOfTopLevelItem(item));
            });
}

PropertyGrid::~PropertyGrid() = default;

void PropertyGrid::writeLog(const QString &text) const
{
    m_context.log.writeLog(text);
}

void PropertyGrid::wireEditors(int row)
{
    const RowEditors &e = m_editors.at(row);
    e.txtData->installEventFilter(this);
    connect(e.txtData, &QLineEdit::textEdited, this, [this, row] { textEdited(row); });
    e.txtData->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e.txtData, &QWidget::customContextMenuRequested, this,
            [this, row](const QPoint &pos) { showRowMenu(row, pos); });
    connect(e.combo, &CustomCombo::Click, this, [this, row] { comboChoice(row); });
    connect(e.combo, &CustomCombo::LostFocus2, this, [this, row] { comboChoice(row); });
    connect(e.picDlg, &PictureButton::mouseDown, this, [this] { m_dlgButtonDown = true; });
    connect(e.picDlg, &PictureButton::clicked, this, [this, row] { openRowDialog(row); });
    connect(e.picDlg, &PictureButton::mouseUp, this, [this] { m_dlgButtonDown = false; });
}

void PropertyGrid::loadPropertyControls()
{
    writeLog(QStringLiteral("Function Called:  loadPropertyControls"));
    for (int i = 1; i < kPropertyEditorCount; ++i) {
        if (m_editors.create(i))
            wireEditors(i);
    }
    m_editors.measureRows();
    addPropertyTexts();
    m_controlsLoaded = true;
}

int PropertyGrid::rowCount() const
{
    return m_pane.lvProperties->topLevelItemCount();
}

QString PropertyGrid::rowName(int row) const
{
    const QTreeWidgetItem *item = m_pane.lvProperties->topLevelItem(row);
    return item ? item->text(0) : QString();
}

QString PropertyGrid::rowDescription(int row) const
{
    const QTreeWidgetItem *item = m_pane.lvProperties->topLevelItem(row);
    return item ? item->data(0, kDescriptionRole).toString() : QString();
}

QString PropertyGrid::textTag(int row) const
{
    return rowKindTag(m_editors.at(row).kind);
}

QString PropertyGrid::comboTag(int row) const
{
    return m_editors.at(row).servesChoice ? QStringLiteral("1") : QString();
}

QString PropertyGrid::dlgTag(int row) const
{
    const std::optional<PropertyKind> &dialog = m_editors.at(row).dialog;
    return dialog ? propertyKindName(*dialog) : QString();
}

int PropertyGrid::findRow(const QString &name) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (rowName(row) == name)
            return row;
    }
    return -1;
}

// --- layout steps -------------------------------------------------------------------------

void PropertyGrid::addPropertyTexts()
{
    writeLog(QStringLiteral("Function Called:  addPropertyTexts"));
    m_editors.layTexts();
}

void PropertyGrid::fixPropertyTexts()
{
    writeLog(QStringLiteral("Function Called:  fixPropertyTexts"));
    m_editors.showTexts(rowCount());
}

void PropertyGrid::removePropertyTexts()
{
    writeLog(QStringLiteral("Function Called:  removePropertyTexts"));
    m_editors.returnTexts();
}

void PropertyGrid::removePropertyCombos()
{
    writeLog(QStringLiteral("Function Called:  removePropertyCombos"));
    m_editors.returnCombos();
}

void PropertyGrid::removePropertyColourPreviews()
{
    writeLog(QStringLiteral("Function Called:  removePropertyColourPreviews"));
    m_editors.returnSwatches();
}

void PropertyGrid::removePropertyButtons()
{
    m_editors.returnButtons();
}

void PropertyGrid::hidePropertyCombos()
{
    m_editors.hideCombos();
}

void PropertyGrid::hidePropertyButtons()
{
    m_editors.hideButtons();
}

void PropertyGrid::addPropertyCombo(int row, const QString &choices, int preselected)
{
    writeLog(QStringLiteral("Function Called:  addPropertyCombo:  Pos= %1  Items= %2  Sel= %3")
                 .arg(row)
                 .arg(choices)
                 .arg(preselected));
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    m_editors.placeCombo(row);
    const RowEditors &e = m_editors.at(row);
    // Filling the combo selects the preselected item; that is not a choice of the user's.
    const bool wasLoading = std::exchange(m_loading, true);
    e.combo->Clear();
    for (const QString &choice : choices.split(u'|'))
        e.combo->AddItem(choice);
    e.combo->setListIndex(QString::number(preselected));
    m_loading = wasLoading;
    e.txtData->setText(e.combo->Text());
}

void PropertyGrid::addPropertyButton(int row, PropertyKind kind)
{
    writeLog(QStringLiteral("Function Called:  addPropertyButton:  Pos= %1  Type= %2")
                 .arg(row)
                 .arg(propertyKindName(kind)));
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    m_editors.placeButton(row, kind);
}

void PropertyGrid::addRow(const QString &name, const QString &description)
{
    // The item is made whole before it joins the list, which then takes it in one step.
    auto *item = new QTreeWidgetItem(QStringList{name});
    item->setData(0, kDescriptionRole, description);
    item->setSizeHint(0, m_editors.rowSizeHint());
    showFileMark(item, rowCount());
    m_pane.lvProperties->addTopLevelItem(item);
}

void PropertyGrid::showFileMark(QTreeWidgetItem *item, int row) const
{
    // What Save does not write from the row is set apart: a muted name and a tooltip that says
    // what happens instead. A read Font's row says what is written for it.
    const RowFileMark mark = shownRows().fileMark(row);
    QString tip;
    switch (mark.how) {
    case RowInFile::Written:
        if (!mark.xml.isEmpty())
            tip = QStringLiteral("Written to the interface file as ") + mark.xml;
        break;
    case RowInFile::NotSaved:
        tip = QString::fromLatin1(kNotSavedTip);
        break;
    case RowInFile::KeptAsWritten:
        tip = QString::fromLatin1(kKeptTip) + mark.xml;
        break;
    }
    if (mark.how == RowInFile::Written)
        item->setData(0, Qt::ForegroundRole, QVariant());
    else
        item->setForeground(
            0, m_pane.lvProperties->palette().color(QPalette::Disabled, QPalette::Text));
    item->setToolTip(0, tip);
}

void PropertyGrid::addPropertyItems(int row, const QString &name, const QString &description,
                                    PropertyKind kind, const QString &choices, int preselected,
                                    int number1, int number2)
{
    writeLog(QStringLiteral("Function Called:  addPropertyItems:  Pos= %1  Name= %2  Which= %3")
                 .arg(row)
                 .arg(name, propertyKindName(kind)));
    addRow(name, description);
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    RowEditors &e = m_editors.at(row);
    e.kind = RowKind{kind};
    switch (kind) {
    case PropertyKind::Combo:
        addPropertyCombo(row, choices, preselected);
        break;
    case PropertyKind::Font:
    case PropertyKind::Colour:
        addPropertyButton(row, kind);
        break;
    case PropertyKind::Number:
        e.kind = RowKind{kind, std::int16_t(number1), std::int16_t(number2)};
        break;
    case PropertyKind::Text:
        break;
    }
    // Rows without typing of their own take no keys, not even a paste.
    e.txtData->setReadOnly(classifyRowKind(e.kind) == RowKindClass::Locked);
}

void PropertyGrid::runControlSchema(const ControlSchema &schema)
{
    if (schema.logLine)
        writeLog(QLatin1StringView(schema.logLine));
    m_pane.lvProperties->clear();
    int row = 0;
    for (const PropertyRow &schemaRow : schema.rows) {
        addPropertyItems(row, QLatin1StringView(schemaRow.name),
                         QLatin1StringView(schemaRow.description), schemaRow.kind,
                         schemaRow.choices ? QString(QLatin1StringView(schemaRow.choices))
                                           : QString(),
                         schemaRow.preselected, schemaRow.number1, schemaRow.number2);
        ++row;
    }
    fixPropertyTexts();
}

void PropertyGrid::setPropertiesWindow()
{
    removePropertyTexts();
    removePropertyCombos();
    m_pane.lvProperties->clear();
    for (const WindowRow &schemaRow : windowSchema())
        addRow(QLatin1StringView(schemaRow.name), QLatin1StringView(schemaRow.description));
    addPropertyTexts();
    fixPropertyTexts();
}

// --- loading an object ----------------------------------------------------------------------

void PropertyGrid::loadProperties(const ObjectRef &window, const ObjectRef &object,
                                  const QString &caller)
{
    QString line = QStringLiteral("Function Called:  loadProperties:  ") + tagText(object);
    if (!caller.isEmpty())
        line += QStringLiteral("   Called By: ") + caller;
    writeLog(line);
    // A window's own object belongs to that window whoever asks.
    const ObjectRef owner = object.isWindow() ? object : window;
    if (m_deferLoads) {
        if (object.isValid())
            m_deferred = std::pair(owner, object);
        return;
    }
    if (!object.isValid() || (object == m_shown && owner == m_shownWindow))
        return; // already shown: what was typed stays
    showObject(owner, object);
}

void PropertyGrid::deferLoads(bool defer)
{
    m_deferLoads = defer;
    if (defer || !m_deferred)
        return;
    const auto [window, object] = *std::exchange(m_deferred, std::nullopt);
    showObject(window, object);
}

void PropertyGrid::showObject(const ObjectRef &window, const ObjectRef &object)
{
    if (!m_controlsLoaded)
        loadPropertyControls(); // start-up normally did this; never work with missing editors
    // A click on a control that takes no focus leaves the row being edited: what it holds
    // belongs to the object shown so far.
    commitPendingEdit();

    m_shown = object;
    m_shownWindow = window;
    m_host.showCurrentTag(object);

    const bool wasLoading = std::exchange(m_loading, true);
    removePropertyButtons();
    removePropertyCombos();
    removePropertyColourPreviews();
    // The values go, row by row, as far as the rows shown before reach.
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        QLineEdit *box = m_editors.at(row).txtData;
        if (!box || box->isHidden())
            break;
        box->clear();
    }

    if (object.isWindow()) {
        setPropertiesWindow();
        fillWindowValues(object);
    } else if (const ControlSchema *schema = controlSchemaOf(object.type)) {
        runControlSchema(*schema);
        if (const ControlRecord *record = m_context.state.controlRecord(object)) {
            fillControlValues(*schema, *record);
            showReadOuts(*record);
        }
    }
    // A type without rows of its own keeps the rows shown before, their values emptied above.
    showBold();
    showFileMarks();
    ++m_session;
    m_loading = wasLoading;
    noteEditStart();
    // The description belongs to the row the user is on, which now names another object's
    // property: the row with the focus is described again, or none is when the user is
    // elsewhere.
    const int focusedRow = m_editors.rowOf(QApplication::focusWidget());
    showDescription(focusedRow < rowCount() ? focusedRow : -1);
    emit shownObjectChanged(object);
}

void PropertyGrid::fillControlValues(const ControlSchema &schema, const ControlRecord &record)
{
    int row = 0;
    for (const PropertyRow &schemaRow : schema.rows) {
        const QString text = shownFieldText(record, schemaRow);
        showValue(m_editors.at(row).txtData, text);
        if (schemaRow.kind == PropertyKind::Colour) {
            // The swatch shows the colour the row holds; a row without one shows black.
            m_editors.setSwatchColour(row, parseColourText(text).value_or(colourFromRgb(0, 0, 0)));
        }
        ++row;
    }
}

void PropertyGrid::showReadOuts(const ControlRecord &record)
{
    // The read-outs show the control on show as stored, not whatever was sized or shown before.
    m_host.updateSizeLabels(record.iPosLeft, record.iPosTop, record.iPosLeft + record.iPosWidth,
                            record.iPosTop + record.iPosHeight);
}

QString PropertyGrid::windowSizeText(int pixels) const
{
    const float units = float(pixels) / effectiveFactor(m_context.state.pixelsPerDlgUnit);
    return QString::number(double(units), 'g', 7);
}

void PropertyGrid::fillWindowValues(const ObjectRef &window)
{
    const WindowRecord *record = m_context.state.windowRecord(window);
    const QSize outer = m_host.windowOuterSize(window);
    int row = 0;
    for (const WindowRow &schemaRow : windowSchema()) {
        QLineEdit *box = m_editors.at(row++).txtData;
        switch (schemaRow.value) {
        case WindowValue::Id:
            if (record)
                showValue(box, record->sId);
            break;
        case WindowValue::Caption:
            if (record)
                showValue(box, record->sCaption);
            break;
        // The size of a window not on screen (no design window yet) keeps its row empty.
        case WindowValue::Width:
            if (outer.width() > 0)
                box->setText(windowSizeText(outer.width()));
            break;
        case WindowValue::Height:
            if (outer.height() > 0)
                box->setText(windowSizeText(outer.height()));
            break;
        case WindowValue::Empty:
            box->clear();
            break;
        }
    }
}

void PropertyGrid::windowSizeChanged(const ObjectRef &window, int widthUnits, int heightUnits)
{
    // Only the window on show has these rows; any other object's rows stay as they are.
    if (!window.isValid() || !window.isWindow() || window != m_shown)
        return;
    // A resize shows the whole dialog units it stored; only a fresh load shows the fraction.
    int row = 0;
    for (const WindowRow &schemaRow : windowSchema()) {
        QLineEdit *box = m_editors.at(row++).txtData;
        if (schemaRow.value == WindowValue::Width)
            box->setText(QString::number(widthUnits));
        else if (schemaRow.value == WindowValue::Height)
            box->setText(QString::number(heightUnits));
    }
}

// --- edits ----------------------------------------------------------------------------------

void PropertyGrid::showStoredLeft(const ObjectRef &control)
{
    const ControlRecord *record = m_context.state.controlRecord(control);
    const int row = findRow(QStringLiteral("Left"));
    if (record && row >= 0 && row < kPropertyEditorCount)
        m_editors.at(row).txtData->setText(QString::number(record->iPosLeft));
}

void PropertyGrid::storeShownRecord(const ControlRecord &after, const QString &what)
{
    m_host.storeControlRecord(m_shownWindow, m_shown, after, what);
}

void PropertyGrid::updateControlProperty(PropertyCode code, const QVariant &value, bool suppress)
{
    // A window's record is never a control's, whatever its number.
    const ControlRecord *record = m_context.state.controlRecord(m_shown);
    const std::optional<ControlRecord> after =
        record ? recordWithEdit(*record, code, value) : std::nullopt;
    if (!after)
        return;
    storeShownRecord(*after, propertyCodeName(code));
    if (code == PropertyCode::Left && !suppress)
        showStoredLeft(m_shown);
}

void PropertyGrid::updateControlBounds(const ObjectRef &control, [[maybe_unused]] QWidget *drawn,
                                       int left, int top, int width, int height)
{
    // The record took its bounds in the command of the move or resize; the grid's rows belong
    // to the object shown, and show what is stored.
    if (control == m_shown)
        showStoredLeft(control);
    m_host.updateSizeLabels(left, top, left + width, top + height);
}

void PropertyGrid::objectChanged(const ObjectRef &object)
{
    if (!object.isValid() || object != m_shown || m_loading)
        return;
    const bool wasLoading = std::exchange(m_loading, true);
    // The row being edited keeps what the user has typed; the others show the record.
    const int keptRow = m_editingRow >= 0 ? m_editingRow : (hasPendingEdit() ? m_editRow : -1);
    const QString typed = keptRow >= 0 ? m_editors.at(keptRow).txtData->text() : QString();
    if (object.isWindow()) {
        fillWindowValues(object);
        // A changed window shows the whole units it stored, as after a resize.
        if (const WindowRecord *record = m_context.state.windowRecord(object))
            windowSizeChanged(object, record->iPosWidth, record->iPosHeight);
    } else if (const ControlSchema *schema = controlSchemaOf(object.type)) {
        if (const ControlRecord *record = m_context.state.controlRecord(object)) {
            fillControlValues(*schema, *record);
            showReadOuts(*record); // an undone move, say
        }
    }
    if (keptRow >= 0)
        m_editors.at(keptRow).txtData->setText(typed);
    else
        noteEditStart();
    showBold();
    // A new font, say, changes what is written for its row.
    for (int row = 0; row < rowCount(); ++row)
        showFileMark(m_pane.lvProperties->topLevelItem(row), row);
    showFileMarks();
    m_loading = wasLoading;
}

void PropertyGrid::controlsRemoved(const ObjectRef &window, const std::vector<ObjectRef> &refs)
{
    const auto gone = [&refs](const ObjectRef &object) {
        return object.isControl() && std::find(refs.begin(), refs.end(), object) != refs.end();
    };
    if (m_deferred && gone(m_deferred->second))
        m_deferred = std::pair(window, window);
    if (!gone(m_shown))
        return;
    // Nothing typed for the control may be applied on its way out, nor refused with a message.
    noteEditStart();
    // A row keeping the focus may be hidden by the window's shorter list, which would pass the
    // focus on to whatever comes next, maybe another design window: the list takes it instead.
    if (m_editors.rowOf(QApplication::focusWidget()) >= 0)
        m_pane.lvProperties->setFocus(Qt::OtherFocusReason);
    showObject(window, window);
    m_host.updateSizeLabels(0, 0, 0, 0);
}

PropertyRows PropertyGrid::shownRows() const
{
    return PropertyRows(m_context.state, m_shown);
}

QString PropertyGrid::storedText(int row) const
{
    return shownRows().storedText(row);
}

bool PropertyGrid::commitsWhenLeft(int row) const
{
    return shownRows().commitsWhenLeft(row);
}

RowKindClass PropertyGrid::rowClass(int row) const
{
    if (shownRows().takesNumbersOnly(row))
        return RowKindClass::Number;
    return classifyRowKind(m_editors.at(row).kind);
}

void PropertyGrid::noteEditStart()
{
    if (m_editRow >= 0 && m_editRow < kPropertyEditorCount)
        m_editStart = m_editors.at(m_editRow).txtData->text();
}

bool PropertyGrid::hasPendingEdit() const
{
    return m_editRow >= 0 && m_editRow < kPropertyEditorCount && commitsWhenLeft(m_editRow) &&
           m_editors.at(m_editRow).txtData->text() != m_editStart;
}

bool PropertyGrid::commitPendingEdit()
{
    if (!hasPendingEdit())
        return true;
    const int row = m_editRow;
    // No longer pending while it is carried out: whatever the edit sets off finds nothing left
    // to apply. Each applied value is a step of its own.
    noteEditStart();
    ++m_session;
    const bool applied = commitRow(row);
    noteEditStart();
    return applied;
}

bool PropertyGrid::cancelEdit()
{
    if (m_editRow < 0 || m_editRow >= kPropertyEditorCount)
        return false;
    QLineEdit *box = m_editors.at(m_editRow).txtData;
    if (box->text() == m_editStart)
        return false;
    if (commitsWhenLeft(m_editRow)) {
        showValue(box, m_editStart); // nothing was applied yet
    } else {
        // Every key was applied as one step: the old text goes back within that same step.
        box->setText(m_editStart);
        commitRow(m_editRow);
    }
    noteEditStart();
    return true;
}

bool PropertyGrid::commitRow(int row, const std::optional<ChosenFont> &font)
{
    if (m_loading || !m_shown.isValid() || row < 0 || row >= kPropertyEditorCount)
        return true;
    QLineEdit *box = m_editors.at(row).txtData;
    const QString text = box->text();
    // The same face in another size or weight is a change of its own.
    if (text == storedText(row) && !font)
        return true;
    if (text.isEmpty() && rowClass(row) == RowKindClass::Number) {
        showValue(box, storedText(row)); // an emptied number gives no value: nothing changes
        return true;
    }
    // What no interface file can store never reaches a record, whichever row it was put in.
    std::optional<QString> refusal = rowTextRefusal(rowName(row), text);
    if (!refusal) {
        const QScopedValueRollback editing(m_editingRow, row);
        refusal = m_host.editProperty({m_shownWindow, m_shown, row, text, m_session, font});
    }
    if (refusal) {
        // The stored value is back on show before the message, so the row never shows a
        // value that was not applied.
        showValue(box, storedText(row));
        if (row == m_editRow)
            noteEditStart();
        m_prompter.message(m_picRight->window(), QString::fromLatin1(kMessageTitle), *refusal,
                           QMessageBox::Warning, QMessageBox::Ok);
    } else if (rowClass(row) == RowKindClass::Number) {
        // A number shows as it was stored ("007" as 7).
        if (const QString stored = storedText(row); stored != text)
            showValue(box, stored);
    }
    showBold();
    return !refusal;
}

void PropertyGrid::showBold()
{
    const PropertyRows rows = shownRows();
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        QLineEdit *box = m_editors.at(row).txtData;
        if (!box)
            continue;
        const bool bold = rows.differsFromDefault(row);
        if (box->font().bold() != bold) {
            QFont font = box->font();
            font.setBold(bold);
            box->setFont(font);
        }
    }
}

void PropertyGrid::showFileMarks()
{
    // The value the user types into says what its row's name says (see addRow).
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        QLineEdit *box = m_editors.at(row).txtData;
        const QTreeWidgetItem *item =
            row < rowCount() ? m_pane.lvProperties->topLevelItem(row) : nullptr;
        const QString tip = item ? item->toolTip(0) : QString();
        if (box && box->toolTip() != tip)
            box->setToolTip(tip);
    }
}

bool PropertyGrid::isRowBold(int row) const
{
    return row >= 0 && row < kPropertyEditorCount && m_editors.at(row).txtData->font().bold();
}

void PropertyGrid::resetRow(int row)
{
    const std::optional<QString> byDefault = shownRows().defaultText(row);
    if (!byDefault)
        return;
    m_editors.at(row).txtData->setText(*byDefault);
    ++m_session; // a reset is a step of its own, not part of the typing before it
    commitRow(row);
}

void PropertyGrid::showRowMenu(int row, const QPoint &pos)
{
    QMenu menu;
    QAction *reset = menu.addAction(QStringLiteral("Reset to Default"));
    reset->setEnabled(shownRows().differsFromDefault(row));
    if (menu.exec(m_editors.at(row).txtData->mapToGlobal(pos)) == reset)
        resetRow(row);
}

void PropertyGrid::updateEnabledProperty(int row, const QString &name)
{
    if (name != QLatin1StringView("Enabled") || row < 0 || row >= kPropertyEditorCount)
        return;
    if (const ControlRecord *record = m_context.state.controlRecord(m_shown))
        storeShownRecord(recordWithEnabledText(*record, m_editors.at(row).txtData->text()), name);
}

void PropertyGrid::comboChoice(int row)
{
    const RowEditors &e = m_editors.at(row);
    // Combos moved about by a load, or serving no row, make no choice.
    if (m_loading || !e.servesChoice)
        return;
    e.txtData->setText(e.combo->Text());
    commitRow(row);
}

void PropertyGrid::textEdited(int row)
{
    const RowEditors &e = m_editors.at(row);
    if (rowClass(row) == RowKindClass::Number) {
        // A number stays as typed; only what is not a digit (a paste, a drop) goes.
        const QString kept = numberDigits(e.txtData->text());
        if (kept != e.txtData->text())
            e.txtData->setText(kept);
    }
    // A paste changes the caption as typing does.
    textKeyRelease(row);
}

void PropertyGrid::textKeyRelease(int row)
{
    // Every key of a text row reaches the record (one undo step per row and run of typing);
    // Ids, numbers and the window's size wait until the row is applied: Enter, Tab, leaving
    // it, or a command.
    if (rowClass(row) == RowKindClass::Free && !commitsWhenLeft(row))
        commitRow(row);
}

bool PropertyGrid::textKeyPress(int row, QKeyEvent *event)
{
    const RowEditors &e = m_editors.at(row);
    // F4 or Alt+Down in a choice row opens its list, as in any drop-down.
    const bool dropKey = event->key() == Qt::Key_F4 ||
                         (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (dropKey && e.servesChoice) {
        e.combo->show();
        e.combo->raise();
        e.combo->dropDown();
        return true;
    }
    // Up and Down move to the row above or below, as in any grid.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        event->modifiers() == Qt::NoModifier) {
        const int next = row + (event->key() == Qt::Key_Up ? -1 : 1);
        if (next >= 0 && next < std::min(rowCount(), kPropertyEditorCount))
            m_editors.at(next).txtData->setFocus(Qt::TabFocusReason);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter applies what was typed and ends the run of typing: the next keys are a step of
        // their own.
        commitPendingEdit();
        ++m_session;
        noteEditStart();
        return true;
    case Qt::Key_Escape:
        // A row being edited takes Escape for itself; otherwise it goes on to the window.
        return cancelEdit();
    default:
        break;
    }
    // The usual editing keys (select all, copy, cut, paste, undo) work in every row; what they
    // bring into a number row is kept to its digits as it is edited.
    if (isEditingShortcut(*event))
        return false;
    return !acceptsKey(rowClass(row), event->key(), event->text());
}

// --- navigation -----------------------------------------------------------------------------

void PropertyGrid::showDescription(int row)
{
    // No row (-1, or one past the rows shown) leaves the box empty rather than describing a
    // row that is no longer there.
    const QTreeWidgetItem *item = row < 0 ? nullptr : m_pane.lvProperties->topLevelItem(row);
    if (m_pane.lblDescName) {
        m_pane.lblDescName->setText(item ? item->text(0) : QString());
        m_pane.lblDescName->adjustSize(); // the name label sizes itself to its text
    }
    if (m_pane.lblDesc)
        m_pane.lblDesc->setText(item ? item->data(0, kDescriptionRole).toString() : QString());
}

void PropertyGrid::textFocusIn(int row)
{
    // Back from a menu or a message, the row goes on with the edit it had.
    if (row != m_editRow) {
        ++m_session;
        m_editRow = row;
        m_editStart = m_editors.at(row).txtData->text();
    }
    hidePropertyCombos();
    hidePropertyButtons();
    const RowEditors &e = m_editors.at(row);
    if (e.servesChoice) {
        // The combo opens on the value the row shows: leaving it without a choice (its loss
        // of the focus counts as one) must not put the schema's preselected item back.
        const int shown = e.combo->combo()->findText(e.txtData->text(), Qt::MatchExactly);
        if (shown >= 0)
            e.combo->setListIndex(QString::number(shown));
        e.combo->show();
        e.combo->raise();
    } else if (e.dialog) {
        e.picDlg->show();
        e.picDlg->raise();
    }
    // The list's current row is the row being edited, so the arrow keys go on from here.
    if (QTreeWidgetItem *item = m_pane.lvProperties->topLevelItem(row))
        m_pane.lvProperties->setCurrentItem(item);
    showDescription(row);
}

void PropertyGrid::textFocusOut(int row, Qt::FocusReason reason)
{
    // A menu opening or another window coming up (a message) leaves the row being edited: its
    // edit is applied when a command runs, or when the user leaves the row.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
        row == m_editRow) {
        commitPendingEdit();
        m_editRow = -1;
    }
    const RowEditors &e = m_editors.at(row);
    // A press on the dialog button takes the focus from the row; the button must survive it.
    if (e.dialog && !m_dlgButtonDown)
        e.picDlg->hide();
}

void PropertyGrid::openRowDialog(int row)
{
    const std::optional<PropertyKind> &dialog = m_editors.at(row).dialog;
    if (dialog == PropertyKind::Colour)
        showColourDialog(row);
    else if (dialog == PropertyKind::Font)
        showFontDialog(row);
}

void PropertyGrid::gridMousePress(const QPoint &pos)
{
    hidePropertyCombos();
    hidePropertyButtons();
    QTreeWidgetItem *item = m_pane.lvProperties->itemAt(pos);
    if (!item)
        return;
    showDescription(m_pane.lvProperties->indexOfTopLevelItem(item));
}

void PropertyGrid::showColourDialog(int row)
{
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    // The dialog opens on the colour the row shows; a row without one opens on black.
    const std::optional<ColourValue> colour = m_dialogs.chooseColour(
        m_picRight->window(),
        parseColourText(m_editors.at(row).txtData->text()).value_or(colourFromRgb(0, 0, 0)));
    if (!colour)
        return; // cancelled: the row and the swatch stay as they were
    m_editors.at(row).txtData->setText(colourText(*colour));
    m_editors.setSwatchColour(row, *colour);
    commitRow(row);
}

void PropertyGrid::showFontDialog(int row)
{
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    // The dialog opens on the font the control is drawn with, so a choice starts from what
    // the user sees.
    if (const std::optional<ChosenFont> font =
            m_dialogs.chooseFont(m_picRight->window(), m_host.drawnFont(m_shownWindow, m_shown))) {
        m_editors.at(row).txtData->setText(font->face);
        commitRow(row, font);
        // The row names the face the dialog gave and, for a read Font, the size and weight
        // now written.
        showValue(m_editors.at(row).txtData, storedText(row));
    }
}

bool PropertyGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pane.lvProperties->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            gridMousePress(static_cast<QMouseEvent *>(event)->position().toPoint());
        return QObject::eventFilter(watched, event);
    }
    const int row = m_editors.rowOf(watched);
    if (row < 0)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (textKeyPress(row, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::KeyRelease:
        textKeyRelease(row);
        break;
    case QEvent::FocusIn:
        textFocusIn(row);
        break;
    case QEvent::FocusOut:
        textFocusOut(row, static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::MouseButtonDblClick:
        openRowDialog(row);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace panecraft
