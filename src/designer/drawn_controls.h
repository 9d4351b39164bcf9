// The drawn controls of a design window: one template row per control array and the light
// widget that paints them.
#pragma once

#include "designer/control_input_guard.h"
#include "model/catalogue.h"
#include "model/object_ref.h"
#include "model/records.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace panecraft {

// How a control array answers the mouse and the focus on the design surface.
struct DrawnControlTemplate
{
    ControlType type;
    QSize templateSize;        // what the element keeps where a placed size cannot be applied
    bool dialogFont;           // Tahoma 8.25 pt
    bool hasCaption;           // the caption shows on the control
    bool pressLoadsGrid;       // a press shows the grid with "MouseDown"
    bool rightPressTakesFocus; // a right press also gives the control the focus
    bool takesFocus;           // labels and the progress bar never take the focus
    bool focusLoadsGrid;       // receiving the focus shows the grid with "GotFocus"
};

const DrawnControlTemplate *drawnTemplate(ControlType type);

// What a placeholder shows: the type its file gave it and its Id, "ComboControl: Combo1".
QString placeholderLabel(const ControlRecord &record);

class DrawnControl;

// Creates an element of the type's control array from its template, named after the array
// ("cmdBtn"); nullptr for a type without a template. On a visible parent it shows once shown;
// on a hidden one it shows with its parent.
DrawnControl *createDrawnControl(ControlType type, QWidget *parent);

// What the record says about a control's look on the surface. A disabled control is drawn
// greyed and an invisible one half transparent: both stay on the surface, so they can still be
// selected. `fontFace` "(Default)" (or empty) keeps the template's face; `align` is 0 left,
// 1 centre, 2 right where the kind shows text.
struct DrawnLook
{
    bool enabled = true;
    bool visible = true;
    QString fontFace;
    // A Font element's Size (drawn at that many points plus one; 0 keeps the template's size)
    // and Bold.
    int fontSize = 0;
    bool bold = false;
    int align = 1;
    // Colours the record sets apart from a new control's; none keeps the template's own.
    std::optional<QColor> textColour;
    std::optional<QColor> backColour;

    bool operator==(const DrawnLook &) const = default;
};

// A control of no width or no height paints nothing of its own; the design surface shows a
// thin mark where it lies instead, so it can still be seen, clicked and deleted. The mark's
// rectangle in the parent's coordinates, or an empty one for a control with an area.
QRect zeroSizeMarker(const QRect &geometry);
// True when `position` (in the control's parent's coordinates) is on the mark of a visible
// control of no width or no height, with a little slack for the mouse.
bool onZeroSizeMarker(const QWidget *control, QPoint position);

// A widget holding drawn controls, as a layer of the design surface does: it paints the marks of
// its controls of no width or no height, under the controls stacked above them.
class DrawnControlLayer : public QWidget
{
    Q_OBJECT
public:
    explicit DrawnControlLayer(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A placed control as the design surface shows it: one light widget that paints its kind's
// look with the style (a push button, an edit frame, a list view's header...) and has no
// child widgets. A window of thousands of controls then costs one widget each, and nothing
// on it can act as a live control: typing, clicks and the wheel reach the design window
// through its guard instead.
class DrawnControl : public QWidget
{
    Q_OBJECT
public:
    DrawnControl(ControlType type, QWidget *parent);
    ~DrawnControl() override;

    ControlType type() const { return m_type; }
    // The control it draws, as the program names it inside.
    const ObjectRef &ref() const { return m_ref; }
    void setRef(const ObjectRef &ref) { m_ref = ref; }
    int element() const { return m_element; }
    void setElement(int index) { m_element = index; }

    QString caption() const { return m_caption; }
    // Shows a caption on the kinds that have one; the others keep their template look.
    void setCaption(const QString &caption);
    // The text it shows: its caption where the kind has one, the template's text
    // ("EditControl", the date) where it has its own, else nothing.
    QString shownText() const;
    const DrawnLook &look() const { return m_look; }
    void setLook(const DrawnLook &look);
    // Shows its record: bounds (a size it cannot take keeps the one it has), caption and look.
    void showRecord(const ControlRecord &record);

    void setGuard(ControlInputGuard *guard);

    QSize sizeHint() const override;

    // Paints its look with `painter`, whose origin is the control's top left, as its own paint
    // event does: through the picture it shares with the controls that look alike. The preview
    // draws the kinds it shows as the design surface does with it.
    void paintOn(QPainter &painter);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintLook(QPainter &painter);
    void updateMarker(const QRect &geometry) const;
    QString lookKey() const;
    const QString &cachedLookKey();
    QFont templateFont() const;
    QPalette shownPalette() const;
    Qt::Alignment textAlignment() const;

    ControlType m_type;
    int m_element = -1;
    ObjectRef m_ref;
    QString m_caption;
    DrawnLook m_look;
    bool m_alignSet = false; // the record's alignment, once its look is applied
    QString m_lookKey;       // lookKey() as last made; empty until made again
    qreal m_lookKeyRatio = 0;
    QSize m_lookKeySize;
    // The design window's guard goes before its controls do (and a control taken off the
    // window is deleted later): a control must never reach a guard that is gone.
    QPointer<ControlInputGuard> m_guard;
};

} // namespace panecraft
