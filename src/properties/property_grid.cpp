// The property grid: layout of the editors, loading an object, navigation and edits.
#include "properties/property_grid.h"

#include "model/dialog_units.h"
#include "properties/custom_combo.h"
#include "properties/edit_rules.h"
#include "properties/picture_button.h"
#include "base/app_context.h"
#include "base/text_helpers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

namespace panecraft {

namespace {

constexpr int kComboHeight = 14;
constexpr QSize kDlgButtonSize(14, 13);
constexpr QSize kSwatchSize(10, 10);
constexpr int kDescriptionRole = Qt::UserRole;
// Rows are tall enough for the 14-pixel combo and the swatch 3 pixels down.
constexpr int kMinRowHeight = 17;

QString numberText(int value)
{
    return QString::number(value);
}

// The value column ends where the list's visible area ends: when the vertical scroll bar
// comes, the column gives it room, so that the drop and dialog buttons laid at the right end of
// a cell stay where the mouse can reach them rather than under the scroll bar.
void fitValueColumn(QTreeWidget *lv)
{
    if (lv->columnCount() < 2)
        return;
    const int width = lv->viewport()->width() - lv->columnWidth(0);
    if (width > 0 && width != lv->columnWidth(1))
        lv->setColumnWidth(1, width);
}

// A value longer than its cell shows its beginning, as a grid is read, not its end where
// setText leaves the cursor.
void showValue(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

} // namespace

PropertyGrid::PropertyGrid(AppContext &context, Prompter &prompter,
                           const PropertyGridWidgets &widgets, PropertyGridHost &host,
                           QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_widgets(widgets)
    , m_host(host)
    , m_dialogs(prompter)
{
    // Element 0 of every editor array belongs to the pane from the start; the others follow
    // in loadPropertyControls.
    createEditors(0);
    m_widgets.lvProperties->viewport()->installEventFilter(this);
    // The list view does not always carry its viewport's children along when it scrolls (not
    // at all when it empties), so the editors are put back over their rows after every scroll.
    connect(m_widgets.lvProperties->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PropertyGrid::placeEditors);
    connect(m_widgets.lvProperties->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &PropertyGrid::placeEditors);
    if (m_widgets.lblDesc)
        m_widgets.lblDesc->setWordWrap(true);
}

PropertyGrid::~PropertyGrid() = default;

void PropertyGrid::writeLog(const QString &text) const
{
    m_context.log.writeLog(text);
}

void PropertyGrid::createEditors(int row)
{
    Editors &e = m_editors[std::size_t(row)];
    QWidget *pane = m_widgets.picRight;

    e.txtData = new QLineEdit(pane);
    e.txtData->setObjectName(QStringLiteral("txtData%1").arg(row));
    e.txtData->setFrame(false);
    e.txtData->setTextMargins(0, 0, 0, 0);
    e.txtData->hide();
    e.txtData->installEventFilter(this);
    connect(e.txtData, &QLineEdit::textEdited, this, [this, row] { textEdited(row); });

    e.combo = new CustomCombo(pane);
    e.combo->setObjectName(QStringLiteral("CustomCombo%1").arg(row));
    e.combo->resize(60, kComboHeight);
    e.combo->hide();
    connect(e.combo, &CustomCombo::Click, this, [this, row] { comboChoice(row); });
    connect(e.combo, &CustomCombo::LostFocus2, this, [this, row] { comboChoice(row); });

    e.picDlg = new PictureButton(gridPicture(QStringLiteral("grid_dialog"), kDlgButtonSize), pane);
    e.picDlg->setObjectName(QStringLiteral("picDlg%1").arg(row));
    e.picDlg->setFixedSize(kDlgButtonSize);
    e.picDlg->hide();
    // A press on the button must not move the focus away from its row: the row's text box
    // stands in for the button.
    e.picDlg->setFocusProxy(e.txtData);
    connect(e.picDlg, &PictureButton::mouseDown, this, [this] { m_dlgButtonDown = true; });
    connect(e.picDlg, &PictureButton::clicked, this, [this, row] { openRowDialog(row); });
    connect(e.picDlg, &PictureButton::mouseUp, this, [this] { m_dlgButtonDown = false; });

    e.swatch = new QWidget(pane);
    e.swatch->setObjectName(QStringLiteral("picColourPreview%1").arg(row));
    e.swatch->setFixedSize(kSwatchSize);
    e.swatch->setAutoFillBackground(true);
    // Over the list view the inherited background would be the view's base colour.
    e.swatch->setBackgroundRole(QPalette::Window);
    // The swatch lies over the left end of its row's text box and only shows a colour: a click
    // on it goes to the text box beneath, which selects the row and shows its dialog button.
    e.swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    e.swatch->hide();
    setSwatchColour(row, colourFromRgb(0, 0, 0));
}

void PropertyGrid::loadPropertyControls()
{
    writeLog(QStringLiteral("Function Called:  loadPropertyControls"));
    for (int i = 1; i < kPropertyEditorCount; ++i) {
        if (!m_editors[std::size_t(i)].txtData)
            createEditors(i);
    }
    measureRows();
    addPropertyTexts();
    m_controlsLoaded = true;
}

QSize PropertyGrid::rowSizeHint() const
{
    return QSize(0, std::max(kMinRowHeight, m_widgets.lvProperties->fontMetrics().height() + 4));
}

void PropertyGrid::measureRows()
{
    // The row height of the list view, measured once on a probe row: the text boxes are laid
    // out before the grid has rows of its own.
    QTreeWidget *lv = m_widgets.lvProperties;
    const bool blocked = lv->blockSignals(true);
    auto *probe = new QTreeWidgetItem(lv, {QStringLiteral("Ag"), QStringLiteral("Ag")});
    probe->setSizeHint(0, rowSizeHint());
    const QRect cell = lv->visualItemRect(probe);
    delete probe;
    lv->blockSignals(blocked);
    m_rowHeight = cell.height() > 0 ? cell.height() : lv->fontMetrics().height() + 2;
    m_rowTop = cell.height() > 0 ? cell.top() : 0;
}

bool PropertyGrid::getSubItemRect(int row, QRect &rect) const
{
    const QTreeWidget *lv = m_widgets.lvProperties;
    if (row < 0 || lv->columnCount() < 2)
        return false;
    const int count = lv->topLevelItemCount();
    if (row < count) {
        rect = lv->visualRect(lv->model()->index(row, 1));
        return rect.isValid();
    }
    QRect first;
    int height = m_rowHeight;
    if (count > 0) {
        first = lv->visualRect(lv->model()->index(0, 1));
        height = first.height();
    } else {
        const QHeaderView *header = lv->header();
        first = QRect(header->sectionViewportPosition(1), m_rowTop, header->sectionSize(1),
                      m_rowHeight);
    }
    if (height <= 0)
        return false;
    rect = first.translated(0, row * height);
    rect.setHeight(height);
    return true;
}

int PropertyGrid::rowCount() const
{
    return m_widgets.lvProperties->topLevelItemCount();
}

QString PropertyGrid::rowName(int row) const
{
    const QTreeWidgetItem *item = m_widgets.lvProperties->topLevelItem(row);
    return item ? item->text(0) : QString();
}

QString PropertyGrid::rowDescription(int row) const
{
    const QTreeWidgetItem *item = m_widgets.lvProperties->topLevelItem(row);
    return item ? item->data(0, kDescriptionRole).toString() : QString();
}

int PropertyGrid::findRow(const QString &name) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (rowName(row) == name)
            return row;
    }
    return -1;
}

int PropertyGrid::rowOf(const QObject *editor) const
{
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        if (m_editors[std::size_t(row)].txtData == editor)
            return row;
    }
    return -1;
}

// --- layout steps -------------------------------------------------------------------------

void PropertyGrid::placeEditors()
{
    const QWidget *viewport = m_widgets.lvProperties->viewport();
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        const Editors &e = m_editors[std::size_t(row)];
        QRect cell;
        if (!e.txtData || !getSubItemRect(row, cell))
            continue;
        if (e.txtData->parentWidget() == viewport) {
            e.txtData->setGeometry(cell.left() + 3, cell.top() + 1, cell.width() - 4,
                                   cell.height() - 1);
        }
        if (e.combo->parentWidget() == viewport)
            e.combo->setGeometry(cell.left() + 1, cell.top() + 1, cell.width(), kComboHeight);
        if (e.picDlg->parentWidget() == viewport)
            e.picDlg->move(cell.left() + cell.width() - 15, cell.top() + 1);
        if (e.swatch->parentWidget() == viewport)
            e.swatch->move(cell.left() + 3, cell.top() + 3);
    }
}

void PropertyGrid::addPropertyTexts()
{
    writeLog(QStringLiteral("Function Called:  addPropertyTexts"));
    QWidget *viewport = m_widgets.lvProperties->viewport();
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        Editors &e = m_editors[std::size_t(row)];
        if (!e.txtData)
            continue;
        if (e.txtData->parentWidget() != viewport)
            e.txtData->setParent(viewport);
        e.textTag.clear();
        e.txtData->setReadOnly(false);
        QRect cell;
        if (getSubItemRect(row, cell)) {
            e.txtData->setGeometry(cell.left() + 3, cell.top() + 1, cell.width() - 4,
                                   cell.height() - 1);
        }
        e.txtData->show();
    }
}

void PropertyGrid::fixPropertyTexts()
{
    writeLog(QStringLiteral("Function Called:  fixPropertyTexts"));
    const int rows = rowCount();
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        if (QLineEdit *text = m_editors[std::size_t(row)].txtData)
            text->setVisible(row < rows);
    }
}

void PropertyGrid::returnToPane(QWidget *editor) const
{
    if (!editor)
        return;
    editor->hide();
    if (editor->parentWidget() != m_widgets.picRight)
        editor->setParent(m_widgets.picRight);
}

void PropertyGrid::removePropertyTexts()
{
    writeLog(QStringLiteral("Function Called:  removePropertyTexts"));
    for (Editors &e : m_editors)
        returnToPane(e.txtData);
}

void PropertyGrid::removePropertyCombos()
{
    writeLog(QStringLiteral("Function Called:  removePropertyCombos"));
    for (Editors &e : m_editors) {
        returnToPane(e.combo);
        e.comboTag.clear();
    }
}

void PropertyGrid::removePropertyColourPreviews()
{
    writeLog(QStringLiteral("Function Called:  removePropertyColourPreviews"));
    for (Editors &e : m_editors)
        returnToPane(e.swatch);
}

void PropertyGrid::removePropertyButtons()
{
    for (Editors &e : m_editors) {
        returnToPane(e.picDlg);
        e.dlgTag.clear();
    }
}

void PropertyGrid::hidePropertyCombos()
{
    for (Editors &e : m_editors) {
        if (e.combo)
            e.combo->hide();
    }
}

void PropertyGrid::hidePropertyButtons()
{
    for (Editors &e : m_editors) {
        if (e.picDlg)
            e.picDlg->hide();
    }
}

void PropertyGrid::addPropertyCombo(int row, const QString &choices, int preselected)
{
    writeLog(QStringLiteral("Function Called:  addPropertyCombo:  Pos= %1  Items= %2  Sel= %3")
                 .arg(row)
                 .arg(choices)
                 .arg(preselected));
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    Editors &e = m_editors[std::size_t(row)];
    QWidget *viewport = m_widgets.lvProperties->viewport();
    if (e.combo->parentWidget() != viewport)
        e.combo->setParent(viewport);
    e.combo->hide();
    QRect cell;
    if (getSubItemRect(row, cell))
        e.combo->setGeometry(cell.left() + 1, cell.top() + 1, cell.width(), kComboHeight);
    // Filling the combo selects the preselected item; that is not a choice of the user's.
    const bool wasLoading = std::exchange(m_loading, true);
    e.combo->Clear();
    for (const QString &choice : choices.split(u'|'))
        e.combo->AddItem(choice);
    e.combo->setListIndex(QString::number(preselected));
    m_loading = wasLoading;
    e.comboTag = QStringLiteral("1");
    e.txtData->setText(e.combo->Text());
}

void PropertyGrid::addPropertyButton(int row, const QString &kind)
{
    writeLog(QStringLiteral("Function Called:  addPropertyButton:  Pos= %1  Type= %2")
                 .arg(row)
                 .arg(kind));
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    Editors &e = m_editors[std::size_t(row)];
    QWidget *viewport = m_widgets.lvProperties->viewport();
    QRect cell;
    const bool placed = getSubItemRect(row, cell);
    if (e.picDlg->parentWidget() != viewport)
        e.picDlg->setParent(viewport);
    e.picDlg->hide();
    if (placed)
        e.picDlg->move(cell.left() + cell.width() - 15, cell.top() + 1);
    e.dlgTag = kind;
    if (kind != QLatin1StringView("Colour"))
        return;
    if (e.swatch->parentWidget() != viewport)
        e.swatch->setParent(viewport);
    if (placed)
        e.swatch->move(cell.left() + 3, cell.top() + 3);
    e.swatch->show();
    e.swatch->raise();
}

void PropertyGrid::addPropertyItems(int row, const QString &name, const QString &description,
                                    const QString &kind, const QString &choices, int preselected,
                                    int number1, int number2)
{
    writeLog(QStringLiteral("Function Called:  addPropertyItems:  Pos= %1  Name= %2  Which= %3")
                 .arg(row)
                 .arg(name, kind));
    auto *item = new QTreeWidgetItem(m_widgets.lvProperties, {name});
    item->setData(0, kDescriptionRole, description);
    item->setSizeHint(0, rowSizeHint());
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    Editors &e = m_editors[std::size_t(row)];
    e.textTag = kind;
    if (kind == QLatin1StringView("Combo")) {
        addPropertyCombo(row, choices, preselected);
    } else if (kind == QLatin1StringView("Font") || kind == QLatin1StringView("Colour")) {
        addPropertyButton(row, kind);
    } else if (kind == QLatin1StringView("Number")) {
        e.textTag = rowKindTag(PropertyKind::Number, std::int16_t(number1), std::int16_t(number2));
    }
    // Rows without typing of their own take no keys, not even a paste.
    e.txtData->setReadOnly(classifyRowKind(e.textTag) == RowKindClass::Locked);
}

void PropertyGrid::runControlSchema(const ControlSchema &schema)
{
    if (schema.logLine)
        writeLog(QLatin1StringView(schema.logLine));
    m_widgets.lvProperties->clear();
    int row = 0;
    for (const PropertyRow &spec : schema.rows) {
        addPropertyItems(row, QLatin1StringView(spec.name), QLatin1StringView(spec.description),
                         propertyKindName(spec.kind),
                         spec.choices ? QString(QLatin1StringView(spec.choices)) : QString(),
                         spec.preselected, spec.number1, spec.number2);
        ++row;
    }
    fixPropertyTexts();
}

void PropertyGrid::setPropertiesWindow()
{
    removePropertyTexts();
    removePropertyCombos();
    m_widgets.lvProperties->clear();
    for (const WindowRow &spec : windowSchema()) {
        auto *item =
            new QTreeWidgetItem(m_widgets.lvProperties, {QString(QLatin1StringView(spec.name))});
        item->setData(0, kDescriptionRole, QString(QLatin1StringView(spec.description)));
        item->setSizeHint(0, rowSizeHint());
    }
    addPropertyTexts();
    fixPropertyTexts();
}

// --- loading an object ----------------------------------------------------------------------

void PropertyGrid::loadProperties(const QString &tag, const QString &caller)
{
    QString line = QStringLiteral("Function Called:  loadProperties:  ") + tag;
    if (!caller.isEmpty())
        line += QStringLiteral("   Called By: ") + caller;
    writeLog(line);
    if (m_deferLoads) {
        if (!tag.isEmpty())
            m_deferredTag = tag;
        return;
    }
    if (tag.isEmpty() || tag == m_curProperty)
        return; // already shown: what was typed stays
    showObject(tag);
}

void PropertyGrid::deferLoads(bool defer)
{
    m_deferLoads = defer;
    if (defer || m_deferredTag.isEmpty())
        return;
    showObject(std::exchange(m_deferredTag, QString()));
}

void PropertyGrid::showObject(const QString &tag)
{
    if (!m_controlsLoaded)
        loadPropertyControls(); // start-up normally did this; never work with missing editors

    m_curProperty = tag;
    m_host.showCurrentTag(tag);
    const QString type = getTagType(tag);

    const bool wasLoading = std::exchange(m_loading, true);
    removePropertyButtons();
    removePropertyCombos();
    removePropertyColourPreviews();
    for (Editors &e : m_editors) {
        if (!e.txtData || e.txtData->isHidden())
            break;
        e.txtData->clear();
    }

    if (type == QLatin1StringView(kWindowTypeName)) {
        setPropertiesWindow();
        fillWindowValues(tag);
    } else if (const ControlSchema *schema = controlSchemaForType(type)) {
        runControlSchema(*schema);
        if (const ControlRecord *record = m_context.state.controlRecord(tag))
            fillControlValues(*schema, *record);
    }
    // Any other type keeps the rows shown before, their values emptied above.
    m_loading = wasLoading;
}

void PropertyGrid::fillControlValues(const ControlSchema &schema, const ControlRecord &record)
{
    int row = 0;
    for (const PropertyRow &spec : schema.rows) {
        const QString text = fieldText(record, spec.field);
        showValue(m_editors[std::size_t(row)].txtData, text);
        if (spec.kind == PropertyKind::Colour) {
            // The swatch shows the colour the row holds; a row without one shows black.
            setSwatchColour(row, parseColourText(text).value_or(colourFromRgb(0, 0, 0)));
        }
        ++row;
    }
}

QString PropertyGrid::windowSizeText(int pixels) const
{
    const float units = float(pixels) / effectiveFactor(m_context.state.pixelsPerDlgUnit);
    return QString::number(double(units), 'g', 7);
}

void PropertyGrid::fillWindowValues(const QString &tag)
{
    if (const WindowRecord *record = m_context.state.windowRecord(tag)) {
        showValue(m_editors[0].txtData, record->sId);
        showValue(m_editors[1].txtData, record->sCaption);
    }
    const QSize outer = m_host.windowOuterSize(tag);
    if (outer.width() > 0)
        m_editors[kWindowWidthRow].txtData->setText(windowSizeText(outer.width()));
    if (outer.height() > 0)
        m_editors[kWindowHeightRow].txtData->setText(windowSizeText(outer.height()));
    m_editors[4].txtData->clear();
    m_editors[5].txtData->clear();
}

void PropertyGrid::windowSizeChanged(const QString &windowTag, int widthUnits, int heightUnits)
{
    // Only the window on show has these rows; any other object's rows stay as they are.
    if (windowTag.isEmpty() || windowTag != m_curProperty ||
        getTagType(windowTag) != QLatin1StringView(kWindowTypeName))
        return;
    // A resize shows the whole dialog units it stored; only a fresh load shows the fraction.
    m_editors[kWindowWidthRow].txtData->setText(numberText(widthUnits));
    m_editors[kWindowHeightRow].txtData->setText(numberText(heightUnits));
}

void PropertyGrid::setSwatchColour(int row, ColourValue colour)
{
    QWidget *swatch = m_editors[std::size_t(row)].swatch;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window,
                     QColor(int(colour & 255), int((colour >> 8) & 255), int((colour >> 16) & 255)));
    swatch->setPalette(palette);
}

// --- edits ----------------------------------------------------------------------------------

void PropertyGrid::updateControlProperty(int code, const QVariant &value, bool suppress)
{
    // Edits go to the control the grid shows; a window's Tag names no control record.
    if (getTagType(m_curProperty) == QLatin1StringView(kWindowTypeName))
        return;
    ControlRecord *record = m_context.state.controlRecord(m_curProperty);
    if (!record)
        return;
    const auto number = [&value] { return clampToInt16(value.toLongLong()); };
    switch (PropertyCode(code)) {
    case PropertyCode::Width:
        record->iPosWidth = number();
        break;
    case PropertyCode::Height:
        record->iPosHeight = number();
        break;
    case PropertyCode::Top:
        record->iPosTop = number();
        break;
    case PropertyCode::Left: {
        record->iPosLeft = number();
        if (suppress)
            break;
        const int row = findRow(QStringLiteral("Left"));
        if (row >= 0 && row < kPropertyEditorCount)
            m_editors[std::size_t(row)].txtData->setText(numberText(record->iPosLeft));
        break;
    }
    case PropertyCode::Caption:
        record->sCaption = value.toString();
        break;
    default:
        break;
    }
}

void PropertyGrid::updateControlBounds(const QString &tag, QWidget *control, int left, int top,
                                       int width, int height)
{
    // The sizer reloads the grid for the control first, so curProperty names it already.
    updateControlProperty(int(PropertyCode::Left), left, false);
    updateControlProperty(int(PropertyCode::Top), top, false);
    updateControlProperty(int(PropertyCode::Width), width, false);
    updateControlProperty(int(PropertyCode::Height), height, false);
    m_host.updateSizeLabels(left, top, left + width, top + height);
}

void PropertyGrid::updateEnabledProperty(int row, const QString &name)
{
    if (name != QLatin1StringView("Enabled") || row < 0 || row >= kPropertyEditorCount)
        return;
    if (getTagType(m_curProperty) == QLatin1StringView(kWindowTypeName))
        return;
    if (ControlRecord *record = m_context.state.controlRecord(m_curProperty))
        record->bEnabled = textToBool(m_editors[std::size_t(row)].txtData->text()) ? kTrue : kFalse;
}

void PropertyGrid::comboChoice(int row)
{
    const Editors &e = m_editors[std::size_t(row)];
    // Combos moved about by a load, or untagged, make no choice.
    if (m_loading || e.comboTag != QLatin1StringView("1"))
        return;
    e.txtData->setText(e.combo->Text());
    updateEnabledProperty(row, rowName(row));
}

void PropertyGrid::textEdited(int row)
{
    Editors &e = m_editors[std::size_t(row)];
    if (classifyRowKind(e.textTag) == RowKindClass::Number) {
        const QString kept = clampNumberText(e.textTag, e.txtData->text());
        if (kept != e.txtData->text())
            e.txtData->setText(kept);
    }
    // A paste changes the caption as typing does.
    textKeyRelease(row);
}

void PropertyGrid::textKeyRelease(int row)
{
    const Editors &e = m_editors[std::size_t(row)];
    if (e.textTag == QLatin1StringView("Text") && rowName(row) == QLatin1StringView("Caption"))
        updateControlProperty(int(PropertyCode::Caption), e.txtData->text(), true);
}

bool PropertyGrid::textKeyPress(int row, QKeyEvent *event)
{
    const Editors &e = m_editors[std::size_t(row)];
    // F4 or Alt+Down in a choice row opens its list, as in any drop-down.
    const bool dropKey = event->key() == Qt::Key_F4 ||
                         (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (dropKey && e.comboTag == QLatin1StringView("1")) {
        e.combo->show();
        e.combo->raise();
        e.combo->dropDown();
        return true;
    }
    return !acceptsKey(e.textTag, event->key(), event->text());
}

// --- navigation -----------------------------------------------------------------------------

void PropertyGrid::showDescription(int row)
{
    const QTreeWidgetItem *item = m_widgets.lvProperties->topLevelItem(row);
    if (!item)
        return;
    if (m_widgets.lblDescName) {
        m_widgets.lblDescName->setText(item->text(0));
        m_widgets.lblDescName->adjustSize(); // the name label sizes itself to its text
    }
    if (m_widgets.lblDesc)
        m_widgets.lblDesc->setText(item->data(0, kDescriptionRole).toString());
}

void PropertyGrid::textFocusIn(int row)
{
    hidePropertyCombos();
    hidePropertyButtons();
    const Editors &e = m_editors[std::size_t(row)];
    if (e.comboTag == QLatin1StringView("1")) {
        // The combo opens on the value the row shows: leaving it without a choice (its loss
        // of the focus counts as one) must not put the schema's preselected item back.
        const int shown = e.combo->combo()->findText(e.txtData->text(), Qt::MatchExactly);
        if (shown >= 0)
            e.combo->setListIndex(QString::number(shown));
        e.combo->show();
        e.combo->raise();
    } else if (!e.dlgTag.isEmpty()) {
        e.picDlg->show();
        e.picDlg->raise();
    }
    showDescription(row);
}

void PropertyGrid::textFocusOut(int row)
{
    const Editors &e = m_editors[std::size_t(row)];
    // A press on the dialog button takes the focus from the row; the button must survive it.
    if (!e.dlgTag.isEmpty() && !m_dlgButtonDown)
        e.picDlg->hide();
}

void PropertyGrid::openRowDialog(int row)
{
    const QString &kind = m_editors[std::size_t(row)].dlgTag;
    if (kind == QLatin1StringView("Colour"))
        showColourDialog(m_curProperty, row);
    else if (kind == QLatin1StringView("Font"))
        showFontDialog(m_curProperty, row);
}

void PropertyGrid::gridMousePress(const QPoint &pos)
{
    hidePropertyCombos();
    hidePropertyButtons();
    QTreeWidgetItem *item = m_widgets.lvProperties->itemAt(pos);
    if (!item)
        return;
    showDescription(m_widgets.lvProperties->indexOfTopLevelItem(item));
}

void PropertyGrid::showColourDialog(const QString &, int row)
{
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    const std::optional<ColourValue> colour = m_dialogs.chooseColour(m_widgets.picRight->window());
    if (!colour)
        return; // cancelled: the row and the swatch stay as they were
    m_editors[std::size_t(row)].txtData->setText(colourText(*colour));
    setSwatchColour(row, *colour);
}

void PropertyGrid::showFontDialog(const QString &, int row)
{
    if (row < 0 || row >= kPropertyEditorCount)
        return;
    if (const std::optional<QString> face = m_dialogs.chooseFontFace(m_widgets.picRight->window()))
        m_editors[std::size_t(row)].txtData->setText(*face);
}

bool PropertyGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widgets.lvProperties->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            gridMousePress(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (event->type() == QEvent::Resize) {
            fitValueColumn(m_widgets.lvProperties);
            placeEditors();
        }
        return QObject::eventFilter(watched, event);
    }
    const int row = rowOf(watched);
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
        textFocusOut(row);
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
