// SelectionEdits: moves, resizes and restacking of the selected controls as commands.
#include "designer/selection_edits.h"

#include "designer/design_host.h"
#include "designer/drawn_controls.h"
#include "document/document_commands.h"
#include "document/window_document.h"
#include "model/control_ids.h"
#include "model/dialog_units.h"

#include <QStringList>
#include <QUndoStack>

namespace panecraft {

namespace {

// Only the four position fields are compared; a record that differs elsewhere still counts as the
// same.
bool sameBounds(const ControlRecord &a, const ControlRecord &b)
{
    return a.iPosLeft == b.iPosLeft && a.iPosTop == b.iPosTop && a.iPosWidth == b.iPosWidth &&
           a.iPosHeight == b.iPosHeight;
}

// The results follow the list's order, so rects[i] is the geometry of controls[i] in its parent's
// coordinates.
std::vector<QRect> boundsOf(const QList<DrawnControl *> &controls)
{
    std::vector<QRect> rects;
    rects.reserve(std::size_t(controls.size()));
    for (const DrawnControl *control : controls)
        rects.push_back(control->geometry());
    return rects;
}

} // namespace

// Pairs controls and bounds up to the shorter of the two and skips any control with no record. The
// Id of every control with a record goes into the command's name, even when its bounds do not
// change. A control whose bounds clamp to the ones it has is left out of the command. Nothing is
// pushed when no control changes.
void SelectionEdits::pushBounds(const QList<DrawnControl *> &controls,
                                const std::vector<QRect> &bounds, const QString &text,
                                const MergeKey &mergeKey)
{
    std::vector<ControlChange> changes;
    QStringList ids;
    for (qsizetype i = 0; i < controls.size() && std::size_t(i) < bounds.size(); ++i) {
        const ObjectRef ref = controls[i]->ref();
        const ControlRecord *record = m_document.controlRecord(ref);
        if (!record)
            continue;
        ControlRecord after = *record;
        const QRect &r = bounds[std::size_t(i)];
        after.iPosLeft = clampToInt16(r.x());
        after.iPosTop = clampToInt16(r.y());
        after.iPosWidth = clampToInt16(r.width());
        after.iPosHeight = clampToInt16(r.height());
        // Each new value has gone through clampToInt16 before this comparison.
        ids << record->sId;
        if (!sameBounds(after, *record))
            changes.push_back({ref, *record, std::move(after)});
    }
    if (changes.empty())
        return;
    // QUndoStack::push runs the command's redo at once; the name reads as `text`, a space, then
    // the described Ids.
    m_document.undoStack()->push(new ControlEditCommand(
        m_document, text + u' ' + describeControls(ids), std::move(changes), mergeKey));
    // The changes are not empty, so the loop ran and bounds has a first entry. That entry feeds
    // the labels even if its own control did not change. Right and bottom are left+width and
    // top+height: x 10 and width 30 give 40, where QRect::right() would give 39.
    const QRect primary = bounds.front();
    m_properties.updateSizeLabels(primary.left(), primary.top(), primary.left() + primary.width(),
                                  primary.top() + primary.height());
}

void SelectionEdits::dragEnded(const QList<DrawnControl *> &selection, DrawnControl *control,
                               const QRect &before, const QRect &after, bool moved)
{
    // The dragged control comes first, so its bounds are the ones the size labels show.
    QList<DrawnControl *> changed{control};
    std::vector<QRect> bounds{after};
    if (moved) {
        // The other selected controls go the same way as the one dragged; the drag already kept
        // the selection's outer box on the window (moveBox), so they take the delta unchanged.
        const QPoint delta = after.topLeft() - before.topLeft();
        for (DrawnControl *other : selection) {
            if (other == control)
                continue;
            changed << other;
            bounds.push_back(other->geometry().translated(delta));
        }
    }
    // A resize changes only the dragged control, since the others were not added.
    pushBounds(changed, bounds, moved ? QStringLiteral("Move") : QStringLiteral("Resize"));
}

void SelectionEdits::arrange(const QList<DrawnControl *> &selection, ArrangeKind kind,
                             const QString &text, QSize area)
{
    if (!selection.isEmpty())
        pushBounds(selection, arrangeRects(kind, boundsOf(selection), 0, area), text);
}

void SelectionEdits::nudge(const QList<DrawnControl *> &selection, NudgeKey key, int step,
                           bool resize, QSize area)
{
    if (selection.isEmpty())
        return;
    // A run of arrow keys on the same controls is one command.
    pushBounds(selection, nudgedRects(boundsOf(selection), key, step, resize, area),
               resize ? QStringLiteral("Resize") : QStringLiteral("Move"), MergeKey::nudge(resize));
}

void SelectionEdits::bringToFront(const QList<DrawnControl *> &selection, bool front)
{
    // Document positions of the selected controls; a control whose ref the document cannot place
    // is dropped.
    std::vector<std::size_t> chosen;
    for (DrawnControl *control : selection) {
        if (const std::optional<std::size_t> at = m_document.positionOf(control->ref()))
            chosen.push_back(*at);
    }
    if (chosen.empty())
        return;
    const std::vector<ObjectRef> before = m_document.controlRefs();
    // orderToFront and orderToBack give a permutation of indexes into `before`, which is rebuilt
    // below into the new reference order.
    const std::vector<std::size_t> order =
        front ? orderToFront(before.size(), chosen) : orderToBack(before.size(), chosen);
    std::vector<ObjectRef> after;
    after.reserve(order.size());
    for (std::size_t i : order)
        after.push_back(before[i]);
    // A selection already at the front, or at the back, keeps the order the same and pushes
    // nothing.
    if (after == before)
        return;
    m_document.undoStack()->push(new OrderCommand(
        m_document, front ? QStringLiteral("Bring to Front") : QStringLiteral("Send to Back"),
        before, after));
}

std::vector<ObjectRef> SelectionEdits::paste(std::vector<NewControl> controls,
                                             const std::optional<QPoint> &pointer, int step,
                                             QSize area)
{
    if (controls.empty())
        return {};
    // One offset, worked out from the outer box of all the pasted controls, moves every control,
    // so their places relative to each other are kept.
    std::vector<QRect> rects;
    rects.reserve(controls.size());
    for (const NewControl &control : controls)
        rects.emplace_back(control.left, control.top, control.width, control.height);
    const PastePlace place = pastePlace(outerBox(rects), pointer, step, area);
    for (NewControl &control : controls) {
        control.left = clampToInt16(control.left + place.offset.x());
        control.top = clampToInt16(control.top + place.offset.y());
    }
    auto *command = new PresenceCommand(m_document, QStringLiteral("Paste"), std::move(controls));
    m_document.undoStack()->push(command);
    // The controls are pasted even when they do not fit; only the status message tells them apart.
    if (!place.fits)
        m_properties.showStatusMessage(
            QStringLiteral("The pasted controls do not fit in the window: they start at its "
                           "top-left corner"));
    // The references are read from the command after the push has placed the controls.
    return command->refs();
}

} // namespace panecraft
