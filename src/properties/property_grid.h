// The property grid: rows of the shown object's schema in `lvProperties`, with 21 editors of
// each kind laid over the value cells. The main window hands it its existing widgets and a
// host for the few things the grid needs from outside.
#pragma once

#include "properties/com_dialogs.h"
#include "properties/schemas.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>

#include <array>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QWidget;

namespace panecraft {

struct AppContext;
class CustomCombo;
class PictureButton;
class Prompter;

// The main window's widgets the grid works on; it creates none of them.
struct PropertyGridWidgets
{
    QWidget *picRight = nullptr;
    QTreeWidget *lvProperties = nullptr;
    QLabel *lblDescName = nullptr;
    QLabel *lblDesc = nullptr;
};

// What the grid needs from the main window.
class PropertyGridHost
{
public:
    virtual ~PropertyGridHost() = default;
    // Outer size in pixels (frame included) of the design window with this Tag; an empty size
    // when there is none.
    virtual QSize windowOuterSize(const QString &windowTag) const = 0;
    // The read-out txtLog: the Tag whose properties are shown.
    virtual void showCurrentTag(const QString &tag) = 0;
    // The position and size read-outs (corners).
    virtual void updateSizeLabels(int x1, int y1, int x2, int y2) = 0;
};

// Selector codes of updateControlProperty.
enum class PropertyCode { Width = 0, Height = 1, Top = 2, Left = 3, Caption = 4 };

class PropertyGrid : public QObject
{
    Q_OBJECT
public:
    PropertyGrid(AppContext &context, Prompter &prompter, const PropertyGridWidgets &widgets,
                 PropertyGridHost &host, QObject *parent = nullptr);
    ~PropertyGrid() override;

    // Start-up: creates the editors and lays the text boxes over the (empty) grid.
    void loadPropertyControls();
    // Shows the object with this Tag; `caller` only goes into the log line.
    void loadProperties(const QString &tag, const QString &caller = QString());
    QString curProperty() const { return m_curProperty; }

    // While a window is read from a file every placed control asks the grid to show it; the
    // grid then only logs the calls and remembers the last Tag, and shows that one (freshly,
    // since its record may have changed meanwhile) when deferring ends.
    void deferLoads(bool defer);

    // Edits that reach the record named by curProperty.
    void updateControlProperty(int code, const QVariant &value, bool suppress);
    void updateControlBounds(const QString &tag, QWidget *control, int left, int top, int width,
                             int height);
    void updateEnabledProperty(int row, const QString &name);
    // A design window was resized: its Height and Width rows follow while the grid shows it.
    void windowSizeChanged(const QString &windowTag, int widthUnits, int heightUnits);

    // Dialogs of the "Colour" and "Font" rows. `tag` is not used.
    void showColourDialog(const QString &tag, int row);
    void showFontDialog(const QString &tag, int row);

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
    void addPropertyButton(int row, const QString &kind);
    void addPropertyItems(int row, const QString &name, const QString &description,
                          const QString &kind, const QString &choices, int preselected, int number1,
                          int number2);
    void setPropertiesWindow();
    // Runs a control schema routine: its log line, the rows, fixPropertyTexts.
    void runControlSchema(const ControlSchema &schema);

    // The value cell of a row in the list view's viewport pixels; rows past the last item are
    // computed from row 0 and the row height.
    bool getSubItemRect(int row, QRect &rect) const;

    // The grid's state, as the rest of the program and tests see it.
    int rowCount() const;
    QString rowName(int row) const;
    QString rowDescription(int row) const;
    QLineEdit *txtData(int row) const { return m_editors.at(std::size_t(row)).txtData; }
    CustomCombo *customCombo(int row) const { return m_editors.at(std::size_t(row)).combo; }
    PictureButton *picDlg(int row) const { return m_editors.at(std::size_t(row)).picDlg; }
    QWidget *picColourPreview(int row) const { return m_editors.at(std::size_t(row)).swatch; }
    QString textTag(int row) const { return m_editors.at(std::size_t(row)).textTag; }
    QString comboTag(int row) const { return m_editors.at(std::size_t(row)).comboTag; }
    QString dlgTag(int row) const { return m_editors.at(std::size_t(row)).dlgTag; }
    bool bDlgButtonDown() const { return m_dlgButtonDown; }
    ComDialogs &dialogs() { return m_dialogs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Editors
    {
        QLineEdit *txtData = nullptr;
        CustomCombo *combo = nullptr;
        PictureButton *picDlg = nullptr;
        QWidget *swatch = nullptr;
        QString textTag;
        QString comboTag;
        QString dlgTag;
    };

    void createEditors(int row);
    int rowOf(const QObject *editor) const;
    int findRow(const QString &name) const;
    void showDescription(int row);
    // Hides an editor and gives it back to the pane, out of the list view.
    void returnToPane(QWidget *editor) const;
    // Rebuilds the rows for a Tag and fills them from its record.
    void showObject(const QString &tag);
    void fillControlValues(const ControlSchema &schema, const ControlRecord &record);
    void fillWindowValues(const QString &tag);
    QString windowSizeText(int pixels) const;
    void setSwatchColour(int row, ColourValue colour); // 0x00BBGGRR
    void comboChoice(int row);
    void textFocusIn(int row);
    void textFocusOut(int row);
    bool textKeyPress(int row, QKeyEvent *event);
    void textKeyRelease(int row);
    void textEdited(int row);
    void openRowDialog(int row);
    void gridMousePress(const QPoint &pos);
    void measureRows();
    void placeEditors();
    QSize rowSizeHint() const;
    void writeLog(const QString &text) const;

    AppContext &m_context;
    PropertyGridWidgets m_widgets;
    PropertyGridHost &m_host;
    ComDialogs m_dialogs;
    std::array<Editors, kPropertyEditorCount> m_editors{};
    QString m_curProperty;
    bool m_deferLoads = false;
    QString m_deferredTag;
    bool m_dlgButtonDown = false;
    bool m_controlsLoaded = false;
    bool m_loading = false; // editors being moved about: their signals are not user choices
    int m_rowHeight = 0;
    int m_rowTop = 0;
};

} // namespace panecraft
