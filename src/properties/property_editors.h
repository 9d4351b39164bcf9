// The grid's editor pool: a text box, a combo, a dialog button and a colour swatch for each of
// the 21 rows, what each row's editors serve, and their places over the list view's value
// cells. The grid decides what to show; this class only creates, moves and hides.
#pragma once

#include "model/colour_text.h"
#include "properties/edit_rules.h"
#include "properties/schemas.h"

#include <QObject>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

class QLineEdit;
class QTreeWidget;
class QWidget;

namespace panecraft {

class CustomCombo;
class PictureButton;

// One row's editors and what they serve while the shown schema uses them.
struct RowEditors
{
    QLineEdit *txtData = nullptr;
    CustomCombo *combo = nullptr;
    PictureButton *picDlg = nullptr;
    QWidget *swatch = nullptr;
    RowKind kind;                       // the text box's row kind; none for window rows
    bool servesChoice = false;          // the combo serves a choice row
    std::optional<PropertyKind> dialog; // Colour or Font while the dialog button serves a row
};

class PropertyEditors : public QObject
{
    Q_OBJECT
public:
    // Editors not in use live hidden on `picRight`; in use they are children of the list view's
    // viewport, over their rows.
    PropertyEditors(QWidget *picRight, QTreeWidget *lvProperties, QObject *parent = nullptr);

    // Creates the editors of a row, hidden on the pane. False when they exist already.
    bool create(int row);
    bool exists(int row) const { return at(row).txtData != nullptr; }
    RowEditors &at(int row) { return m_rows.at(std::size_t(row)); }
    const RowEditors &at(int row) const { return m_rows.at(std::size_t(row)); }
    // The row whose text box this is, or -1.
    int rowOf(const QObject *textBox) const;

    // Row geometry. The row height is measured once, on a probe row, since the text boxes are
    // laid out before the grid has rows of its own.
    void measureRows();
    QSize rowSizeHint() const;
    // The value cell of a row in the viewport's pixels; rows past the last item are computed
    // from row 0 and the row height.
    bool getSubItemRect(int row, QRect &rect) const;
    // Puts every editor that is over the list view back on its row.
    void placeEditors();

    // Every text box over its row and visible, with no kind.
    void layTexts();
    // Text boxes of the first `rows` rows visible, the others hidden.
    void showTexts(int rows);
    // Hidden, back on the pane and, for combos and dialog buttons, serving nothing.
    void returnTexts();
    void returnCombos();
    void returnSwatches();
    void returnButtons();
    void hideCombos();
    void hideButtons();
    // A row's combo over its cell, hidden until the row is entered.
    void placeCombo(int row);
    // A row's dialog button at the right end of its cell, hidden until the row is entered; for
    // a colour row the swatch too, shown at the left end.
    void placeButton(int row, PropertyKind kind);
    void setSwatchColour(int row, ColourValue colour); // 0x00BBGGRR

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void returnToPane(QWidget *editor) const;
    void placeText(const RowEditors &row, const QRect &cell) const;
    void moveToViewport(QWidget *editor) const;

    QWidget *m_picRight;
    QTreeWidget *m_lvProperties;
    std::array<RowEditors, kPropertyEditorCount> m_rows{};
    int m_rowHeight = 0;
    int m_rowTop = 0;
};

} // namespace panecraft
