// The grid's editors: creating them, placing them over the value cells and handing them back
// to the pane.
#include "properties/property_editors.h"

#include "properties/custom_combo.h"
#include "properties/picture_button.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace panecraft {

namespace {

constexpr int kComboHeight = 14;
constexpr QSize kDlgButtonSize(14, 13);
constexpr QSize kSwatchSize(10, 10);
// Rows are tall enough for the 14-pixel combo and the swatch 3 pixels down.
constexpr int kMinRowHeight = 17;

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

QRect comboPlace(const QRect &cell)
{
    return QRect(cell.left() + 1, cell.top() + 1, cell.width(), kComboHeight);
}

QPoint buttonPlace(const QRect &cell)
{
    return QPoint(cell.left() + cell.width() - 15, cell.top() + 1);
}

QPoint swatchPlace(const QRect &cell)
{
    return QPoint(cell.left() + 3, cell.top() + 3);
}

} // namespace

PropertyEditors::PropertyEditors(QWidget *picRight, QTreeWidget *lvProperties, QObject *parent)
    : QObject(parent)
    , m_picRight(picRight)
    , m_lvProperties(lvProperties)
{
    m_lvProperties->viewport()->installEventFilter(this);
    // The list view does not always carry its viewport's children along when it scrolls (not
    // at all when it empties), so the editors are put back over their rows after every scroll.
    connect(m_lvProperties->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PropertyEditors::placeEditors);
    connect(m_lvProperties->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &PropertyEditors::placeEditors);
}

bool PropertyEditors::create(int row)
{
    RowEditors &e = at(row);
    if (e.txtData)
        return false;

    e.txtData = new QLineEdit(m_picRight);
    e.txtData->setObjectName(QStringLiteral("txtData%1").arg(row));
    e.txtData->setFrame(false);
    e.txtData->setTextMargins(0, 0, 0, 0);
    e.txtData->hide();

    e.combo = new CustomCombo(m_picRight);
    e.combo->setObjectName(QStringLiteral("CustomCombo%1").arg(row));
    e.combo->resize(60, kComboHeight);
    e.combo->hide();

    e.picDlg =
        new PictureButton(gridPicture(QStringLiteral("grid_dialog"), kDlgButtonSize), m_picRight);
    e.picDlg->setObjectName(QStringLiteral("picDlg%1").arg(row));
    e.picDlg->setFixedSize(kDlgButtonSize);
    e.picDlg->hide();
    // A press on the button must not move the focus away from its row: the row's text box
    // stands in for the button.
    e.picDlg->setFocusProxy(e.txtData);

    e.swatch = new QWidget(m_picRight);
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
    return true;
}

int PropertyEditors::rowOf(const QObject *textBox) const
{
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        if (at(row).txtData == textBox)
            return row;
    }
    return -1;
}

QSize PropertyEditors::rowSizeHint() const
{
    return QSize(0, std::max(kMinRowHeight, m_lvProperties->fontMetrics().height() + 4));
}

void PropertyEditors::measureRows()
{
    QTreeWidget *lv = m_lvProperties;
    const bool blocked = lv->blockSignals(true);
    auto *probe = new QTreeWidgetItem(lv, {QStringLiteral("Ag"), QStringLiteral("Ag")});
    probe->setSizeHint(0, rowSizeHint());
    const QRect cell = lv->visualItemRect(probe);
    delete probe;
    lv->blockSignals(blocked);
    m_rowHeight = cell.height() > 0 ? cell.height() : lv->fontMetrics().height() + 2;
    m_rowTop = cell.height() > 0 ? cell.top() : 0;
}

bool PropertyEditors::getSubItemRect(int row, QRect &rect) const
{
    const QTreeWidget *lv = m_lvProperties;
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

void PropertyEditors::placeText(const RowEditors &row, const QRect &cell) const
{
    row.txtData->setGeometry(cell.left() + 3, cell.top() + 1, cell.width() - 4, cell.height() - 1);
}

void PropertyEditors::placeEditors()
{
    const QWidget *viewport = m_lvProperties->viewport();
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        const RowEditors &e = at(row);
        QRect cell;
        if (!e.txtData || !getSubItemRect(row, cell))
            continue;
        if (e.txtData->parentWidget() == viewport)
            placeText(e, cell);
        if (e.combo->parentWidget() == viewport)
            e.combo->setGeometry(comboPlace(cell));
        if (e.picDlg->parentWidget() == viewport)
            e.picDlg->move(buttonPlace(cell));
        if (e.swatch->parentWidget() == viewport)
            e.swatch->move(swatchPlace(cell));
    }
}

void PropertyEditors::moveToViewport(QWidget *editor) const
{
    QWidget *viewport = m_lvProperties->viewport();
    if (editor->parentWidget() != viewport)
        editor->setParent(viewport);
}

void PropertyEditors::layTexts()
{
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        RowEditors &e = at(row);
        if (!e.txtData)
            continue;
        moveToViewport(e.txtData);
        e.kind = RowKind{};
        e.txtData->setReadOnly(false);
        QRect cell;
        if (getSubItemRect(row, cell))
            placeText(e, cell);
        e.txtData->show();
    }
}

void PropertyEditors::showTexts(int rows)
{
    for (int row = 0; row < kPropertyEditorCount; ++row) {
        if (QLineEdit *text = at(row).txtData)
            text->setVisible(row < rows);
    }
}

void PropertyEditors::returnToPane(QWidget *editor) const
{
    if (!editor)
        return;
    editor->hide();
    if (editor->parentWidget() != m_picRight)
        editor->setParent(m_picRight);
}

void PropertyEditors::returnTexts()
{
    for (RowEditors &e : m_rows)
        returnToPane(e.txtData);
}

void PropertyEditors::returnCombos()
{
    for (RowEditors &e : m_rows) {
        returnToPane(e.combo);
        e.servesChoice = false;
    }
}

void PropertyEditors::returnSwatches()
{
    for (RowEditors &e : m_rows)
        returnToPane(e.swatch);
}

void PropertyEditors::returnButtons()
{
    for (RowEditors &e : m_rows) {
        returnToPane(e.picDlg);
        e.dialog.reset();
    }
}

void PropertyEditors::hideCombos()
{
    for (RowEditors &e : m_rows) {
        if (e.combo)
            e.combo->hide();
    }
}

void PropertyEditors::hideButtons()
{
    for (RowEditors &e : m_rows) {
        if (e.picDlg)
            e.picDlg->hide();
    }
}

void PropertyEditors::placeCombo(int row)
{
    RowEditors &e = at(row);
    moveToViewport(e.combo);
    e.combo->hide();
    QRect cell;
    if (getSubItemRect(row, cell))
        e.combo->setGeometry(comboPlace(cell));
    e.servesChoice = true;
}

void PropertyEditors::placeButton(int row, PropertyKind kind)
{
    RowEditors &e = at(row);
    QRect cell;
    const bool placed = getSubItemRect(row, cell);
    moveToViewport(e.picDlg);
    e.picDlg->hide();
    if (placed)
        e.picDlg->move(buttonPlace(cell));
    e.dialog = kind;
    if (kind != PropertyKind::Colour)
        return;
    moveToViewport(e.swatch);
    if (placed)
        e.swatch->move(swatchPlace(cell));
    e.swatch->show();
    e.swatch->raise();
}

void PropertyEditors::setSwatchColour(int row, ColourValue colour)
{
    QWidget *swatch = at(row).swatch;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, QColor(int(colour & 255), int((colour >> 8) & 255),
                                              int((colour >> 16) & 255)));
    swatch->setPalette(palette);
}

bool PropertyEditors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lvProperties->viewport() && event->type() == QEvent::Resize) {
        fitValueColumn(m_lvProperties);
        placeEditors();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace panecraft
