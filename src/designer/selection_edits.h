// SelectionEdits: what the sizer, the arrow keys and the Format menu do to the selected
// controls, each as one command on the window's document: a move or resize (dragged, nudged,
// arranged) and a change of the stacking order; and where pasted controls land.
#pragma once

#include "designer/arrange.h"
#include "document/window_document.h"
#include "model/merge_key.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace panecraft {

class DesignPropertyView;
class DrawnControl;

class SelectionEdits
{
public:
    SelectionEdits(WindowDocument &document, DesignPropertyView &properties)
        : m_document(document)
        , m_properties(properties)
    {}

    // The end of a sizer drag on `control`: a resize of it, or a move of it and the rest of
    // `selection` by the same distance.
    void dragEnded(const QList<DrawnControl *> &selection, DrawnControl *control,
                   const QRect &before, const QRect &after, bool moved);
    // Aligns, sizes or spaces `selection` within `area`, as one command named `text`.
    void arrange(const QList<DrawnControl *> &selection, ArrangeKind kind, const QString &text,
                 QSize area);
    // An arrow key: moves or sizes `selection` by `step`; a run of them is one command.
    void nudge(const QList<DrawnControl *> &selection, NudgeKey key, int step, bool resize,
               QSize area);
    // Brings `selection` in front of the other controls, or sends it behind them.
    void bringToFront(const QList<DrawnControl *> &selection, bool front);
    // Places pasted controls as one command "Paste", moved as pastePlace says: to `pointer`
    // (design pixels) or a grid `step` on, wholly on `area`; when they cannot fit, the status
    // bar says so. Returns the controls placed.
    std::vector<ObjectRef> paste(std::vector<NewControl> controls,
                                 const std::optional<QPoint> &pointer, int step, QSize area);

private:
    // One command giving controls[i] the bounds[i]; none when nothing changes.
    void pushBounds(const QList<DrawnControl *> &controls, const std::vector<QRect> &bounds,
                    const QString &text, const MergeKey &mergeKey = {});

    WindowDocument &m_document;
    DesignPropertyView &m_properties;
};

} // namespace panecraft
