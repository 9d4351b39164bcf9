// The property grid: rows of the shown object's schema in `lvProperties`, with 21 editors of
// each kind laid over the value cells. It loads objects, moves between rows and wires the
// editors' input to the record edits; the editors themselves live in PropertyEditors. The main
// window hands it its existing widgets and a host for the few things the grid needs from
// outside.
#pragma once

#include "properties/colour_font_dialogs.h"
#include "properties/property_editors.h"
#include "properties/property_edits.h"
#include "properties/property_pane.h"
#include "properties/property_rows.h"
#include "properties/schemas.h"

#include <QFont>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace panecraft {

struct AppContext;
class CustomCombo;
class PictureButton;
class Prompter;

// An edit made in a row of the grid: the design window the grid shows, the object on it, the
// row, the text now in it. `session` tells one run of typing in a row from the next: edits of
// one row in one session are one undo step.
struct PropertyEdit
{
    ObjectRef window;
    ObjectRef object;
    int row = -1;
    QString text;
    int session = 0;
    // The Font row's dialog: the whole font chosen, of which the row's text is the face.
    std::optional<ChosenFont> font;
};

// What the grid needs from the main window.
class PropertyGridHost
{
public:
    virtual ~PropertyGridHost() = default;
    // Outer size in pixels (frame included) of this design window; an empty size when it is not
    // open.
    virtual QSize windowOuterSize(const ObjectRef &window) const = 0;
    // The read-out txtLog: the object whose properties are shown (its Tag is what it shows).
    virtual void showCurrentTag(const ObjectRef &object) = 0;
    // The position and size read-outs (corners).
    virtual void updateSizeLabels(int x1, int y1, int x2, int y2) = 0;
    // Carries an edit of a row out (on the record and the drawn control, as an undoable
    // command). A refused edit gives the message to show; the row then shows the stored value.
    // An edit for a window that is closed, or a control no longer in its window, is refused.
    virtual std::optional<QString> editProperty(const PropertyEdit &edit) = 0;
    // Stores `after` as the record of `object` on the design window `window`, as one undoable
    // command named after the field `what`. Nothing is stored when no open design window holds
    // the object.
    virtual void storeControlRecord(const ObjectRef &window, const ObjectRef &object,
                                    const ControlRecord &after, const QString &what) = 0;
    // The font `object` is drawn with on the design window `window`; nothing when no open
    // design window draws it.
    virtual std::optional<QFont> drawnFont(const ObjectRef &window,
                                           const ObjectRef &object) const = 0;
};

class PropertyGrid : public QObject
{
    Q_OBJECT
public:
    PropertyGrid(AppContext &context, Prompter &prompter, QWidget *picRight,
                 const PropertyPane &pane, PropertyGridHost &host, QObject *parent = nullptr);
    ~PropertyGrid() override;

    // Start-up: creates the editors and lays the text boxes over the (empty) grid.
    void loadPropertyControls();
    // Shows `object` of the design window `window` (a window's own object may name no window:
    // it is its own); row edits go to that window. `caller` only goes into the log line.
    void loadProperties(const ObjectRef &window, const ObjectRef &object,
                        const QString &caller = QString());
    // The object shown and the design window it belongs to; nothing before the first load.
    const ObjectRef &shownObject() const { return m_shown; }
    const ObjectRef &shownWindow() const { return m_shownWindow; }
    // The Tag of the shown object, as the log and the read-out show it.
    QString curProperty() const { return tagText(m_shown); }

    // While a window is read from a file every placed control asks the grid to show it; the
    // grid then only logs the calls and remembers the last object, and shows that one (freshly,
    // since its record may have changed meanwhile) when deferring ends.
    void deferLoads(bool defer);

    // Edits of the shown object: they reach the record of shownObject, as a command on its
    // window's document when it is on an open design window (the rows then show what the
    // document announces). A stored Left also shows in the "Left" row unless `suppress` is
    // set.
    void updateControlProperty(PropertyCode code, const QVariant &value, bool suppress);
    // A move or resize of `control`, after its command stored the bounds: the "Left" row
    // follows when that control is the one shown, and the read-outs show them. `drawn` is the
    // drawn control the sizer moved.
    void updateControlBounds(const ObjectRef &control, [[maybe_unused]] QWidget *drawn, int left,
                             int top, int width, int height);
    // A choice in a row named "Enabled" is stored as the shown control's Enabled flag, as
    // updateControlProperty stores its edits.
    void updateEnabledProperty(int row, const QString &name);
    // A design window was resized: its Height and Width rows follow while the grid shows it.
    void windowSizeChanged(const ObjectRef &window, int widthUnits, int heightUnits);
    // The record of `object` changed (an edit, an undo): the rows show it when the grid shows
    // it.
    void objectChanged(const ObjectRef &object);
    // Controls left the design window `window` (Delete, Cut, the undo of a placing): when the
    // shown control is one of them, the grid shows the window instead, the read-outs are
    // cleared, and what was being typed for the control is dropped, since it has nowhere to go.
    void controlsRemoved(const ObjectRef &window, const std::vector<ObjectRef> &refs);
    // A row edit still being typed (an Id, a number, a window's size) is applied before any
    // command runs. False when it was refused: the message was shown, the row shows the stored
    // value again, and the command must not run.
    bool commitPendingEdit();
    bool hasPendingEdit() const;
    // Escape in a row being edited: it gets the value it had when the editing began. False when
    // no row was being edited, so Escape may mean something else.
    bool cancelEdit();
    // Puts a row back to a new control's value; nothing for rows without one. The row's
    // context menu offers it.
    void resetRow(int row);
    // Whether a row's text is drawn in bold: its value differs from a new control's.
    bool isRowBold(int row) const;

    // Dialogs of the "Colour" and "Font" rows; they change the row's text (and swatch) only.
    void showColourDialog(int row);
    void showFontDialog(int row);

    // Layout steps (the schemas and loadProperties run them).
    void addPropertyTexts();
    void fixPropertyTexts();
    void removePropertyTexts();
    void removePropertyCombos();
    void removePropertyColourPreviews();
    void removePropertyButtons();
    void hidePropertyCombos();
    void hidePropertyButtons();
    void addPropertyCombo(int row, const QString &choices, int preselected);
    // `kind` is Colour or Font.
    void addPropertyButton(int row, PropertyKind kind);
    void addPropertyItems(int row, const QString &name, const QString &description,
                          PropertyKind kind, const QString &choices, int preselected, int number1,
                          int number2);
    void setPropertiesWindow();
    // Runs a control schema routine: its log line, the rows, fixPropertyTexts.
    void runControlSchema(const ControlSchema &schema);

    // The value cell of a row in the list view's viewport pixels; rows past the last item are
    // computed from row 0 and the row height.
    bool getSubItemRect(int row, QRect &rect) const { return m_editors.getSubItemRect(row, rect); }

    // The grid's state, as the rest of the program and tests see it.
    int rowCount() const;
    QString rowName(int row) const;
    QString rowDescription(int row) const;
    QLineEdit *txtData(int row) const { return m_editors.at(row).txtData; }
    CustomCombo *customCombo(int row) const { return m_editors.at(row).combo; }
    PictureButton *picDlg(int row) const { return m_editors.at(row).picDlg; }
    QWidget *picColourPreview(int row) const { return m_editors.at(row).swatch; }
    // The editors' tags as the log and the tests know them: the text box's row kind
    // ("Number|255|-1"), "1" for a combo serving a choice row, "Colour" or "Font" for a dialog
    // button serving such a row; empty otherwise.
    QString textTag(int row) const;
    QString comboTag(int row) const;
    QString dlgTag(int row) const;
    bool bDlgButtonDown() const { return m_dlgButtonDown; }
    ComDialogs &dialogs() { return m_dialogs; }

signals:
    // The object the grid now shows, whenever it changes.
    void shownObjectChanged(const panecraft::ObjectRef &object);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Connects a row's editors to the grid's handlers.
    void wireEditors(int row);
    int findRow(const QString &name) const;
    void addRow(const QString &name, const QString &description);
    // Marks the name of `item`, the row `row` of the object shown, by what Save does with it.
    void showFileMark(QTreeWidgetItem *item, int row) const;
    void showDescription(int row);
    // Rebuilds the rows for an object and fills them from its record.
    void showObject(const ObjectRef &window, const ObjectRef &object);
    void fillControlValues(const ControlSchema &schema, const ControlRecord &record);
    void fillWindowValues(const ObjectRef &window);
    // The position and size read-outs show the stored bounds of the control on show.
    void showReadOuts(const ControlRecord &record);
    QString windowSizeText(int pixels) const;
    // Stores `after` as the shown control's record: through the host, or straight into a record
    // that no design window holds.
    void storeShownRecord(const ControlRecord &after, const QString &what);
    // The "Left" row shows the stored left of `control`.
    void showStoredLeft(const ObjectRef &control);
    void comboChoice(int row);
    void textFocusIn(int row);
    void textFocusOut(int row, Qt::FocusReason reason);
    bool textKeyPress(int row, QKeyEvent *event);
    void textKeyRelease(int row);
    void textEdited(int row);
    // Hands the row's text to the host, unless it is what the record holds. False when the host
    // refused it.
    bool commitRow(int row, const std::optional<ChosenFont> &font = std::nullopt);
    // Typing allowed in a row: its kind's, and numbers only in the window's size rows.
    RowKindClass rowClass(int row) const;
    // The row with the focus has the text it shows now as the start of its edit.
    void noteEditStart();
    // The text the record (or the window) holds for a row of the shown object.
    QString storedText(int row) const;
    // Rows whose edits wait for the row to be applied: Ids, numbers, the window's size.
    bool commitsWhenLeft(int row) const;
    // The rows of the object shown, as data.
    PropertyRows shownRows() const;
    void showBold();
    // The value boxes of the rows the interface file does not keep carry their rows' tooltip.
    void showFileMarks();
    void showRowMenu(int row, const QPoint &pos);
    void openRowDialog(int row);
    void gridMousePress(const QPoint &pos);
    void writeLog(const QString &text) const;

    AppContext &m_context;
    QWidget
        *m_picRight; // the right pane: the editors live on it, the dialogs are owned by its window
    PropertyPane m_pane;
    PropertyGridHost &m_host;
    ComDialogs m_dialogs;
    PropertyEditors m_editors;
    ObjectRef m_shown;
    ObjectRef m_shownWindow;
    bool m_deferLoads = false;
    std::optional<std::pair<ObjectRef, ObjectRef>> m_deferred; // the window and the object
    bool m_dlgButtonDown = false;
    bool m_controlsLoaded = false;
    bool m_loading = false; // editors being moved about: their signals are not user choices
    Prompter &m_prompter;
    int m_session = 0;
    int m_editingRow = -1; // the row whose edit is being carried out: its text stays
    int m_editRow = -1;    // the row the user is editing (it has or had the focus)
    QString m_editStart;   // what that row showed when the editing began
};

} // namespace panecraft
