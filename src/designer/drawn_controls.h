// The drawn controls of a design window: one template row per control array, one factory, and
// the guard that keeps placed controls from acting as live controls on the design surface.
#pragma once

#include "model/catalogue.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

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

// Creates a hidden element of the type's control array from its template, named after the
// array ("cmdBtn"); nullptr for a type without a template.
QWidget *createDrawnControl(ControlType type, QWidget *parent);

// What a drawn control carries: its Tag, its array, its element index.
void setControlTag(QWidget *control, const QString &tag);
QString controlTag(const QWidget *control);
void setElementIndex(QWidget *control, int index);
int elementIndex(const QWidget *control); // -1 when the widget is no drawn control
ControlType drawnControlType(const QWidget *control);
bool isDrawnControl(const QWidget *control);

// Shows a caption on the kinds that have one; the others keep their template look.
void setDrawnCaption(QWidget *control, const QString &caption);

// What the record says about a control's look on the surface. A disabled control is drawn
// greyed and an invisible one half transparent: both stay on the surface, so they can still be
// selected. `fontFace` "(Default)" (or empty) keeps the template's font; `align` is 0 left,
// 1 centre, 2 right where the kind shows text.
struct DrawnLook
{
    bool enabled = true;
    bool visible = true;
    QString fontFace;
    int align = 1;
    // Colours the record sets apart from a new control's; none keeps the template's own.
    std::optional<QColor> textColour;
    std::optional<QColor> backColour;
};
void setDrawnLook(QWidget *control, const DrawnLook &look);

// Sits on a placed control and every widget inside it: swallows typing, clicks, wheel and
// context menus, and reports presses, right releases and focus to the design window.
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

    // Guards `control` and its child widgets, also those it creates later.
    void guard(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *owningControl(QObject *watched) const;

    Handlers m_handlers;
};

} // namespace panecraft
