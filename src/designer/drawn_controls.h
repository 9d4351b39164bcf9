// The drawn controls of a design window: one template row per control array, the light widget
// that paints them, and the guard that keeps them from acting as live controls.
#pragma once

#include "model/catalogue.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QKeyEvent;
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

class DrawnControl;

// Creates an element of the type's control array from its template, named after the array
// ("cmdBtn"); nullptr for a type without a template. On a visible parent it shows once shown;
// on a hidden one it shows with its parent.
DrawnControl *createDrawnControl(ControlType type, QWidget *parent);

// What a drawn control carries: its Tag, its array, its element index.
void setControlTag(QWidget *control, const QString &tag);
QString controlTag(const QWidget *control);
void setElementIndex(QWidget *control, int index);
int elementIndex(const QWidget *control); // -1 when the widget is no drawn control
ControlType drawnControlType(const QWidget *control);
bool isDrawnControl(const QWidget *control);

// Shows a caption on the kinds that have one; the others keep their template look.
void setDrawnCaption(QWidget *control, const QString &caption);
// The text a drawn control shows: its caption where the kind has one, the template's text
// ("EditControl", the date) where it has its own, else nothing.
QString drawnText(const QWidget *control);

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
void setDrawnLook(QWidget *control, const DrawnLook &look);
// The look a drawn control was last given; a default look for anything else.
DrawnLook drawnLook(const QWidget *control);

class ControlInputGuard;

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

// Lets assistive technology see drawn controls as the controls they stand for (a button, a
// check box...), named by the text they show. Safe to call more than once.
void installDrawnControlAccessibility();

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
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    int element() const { return m_element; }
    void setElement(int index) { m_element = index; }

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString shownText() const;
    const DrawnLook &look() const { return m_look; }
    void setLook(const DrawnLook &look);

    void setGuard(ControlInputGuard *guard);

    QSize sizeHint() const override;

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
    QString m_tag;
    QString m_caption;
    DrawnLook m_look;
    bool m_alignSet = false; // the record's alignment, once its look is applied
    QString m_lookKey;       // lookKey() as last made; empty until made again
    qreal m_lookKeyRatio = 0;
    // The design window's guard goes before its controls do (and a control taken off the
    // window is deleted later): a control must never reach a guard that is gone.
    QPointer<ControlInputGuard> m_guard;
};

// Stands between a placed control and its events: swallows typing, clicks, wheel and context
// menus, and reports presses, right releases and focus to the design window.
class ControlInputGuard : public QObject
{
    Q_OBJECT
public:
    struct Handlers
    {
        std::function<void(QWidget *control, Qt::MouseButton button, QPoint globalPos,
                           Qt::KeyboardModifiers modifiers)>
            pressed;
        std::function<void(QWidget *control, QPoint globalPos)> rightReleased;
        std::function<void(QWidget *control)> focused;
        // A key pressed while a control has the focus; true when the design window used it.
        std::function<bool(QKeyEvent *event)> keyPressed;
    };

    explicit ControlInputGuard(Handlers handlers, QObject *parent = nullptr);

    // Guards a drawn control: its events come here before it handles them itself.
    void guard(QWidget *control);
    // True when the event was used up here and must not reach the control.
    bool handle(QWidget *control, QEvent *event);

private:
    Handlers m_handlers;
};

} // namespace panecraft
