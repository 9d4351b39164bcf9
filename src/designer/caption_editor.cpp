// CaptionEditor: a caption typed over its control, applied as one command.
#include "designer/caption_editor.h"

#include "designer/drawn_controls.h"
#include "document/document_commands.h"
#include "document/window_document.h"
#include "model/xml_text.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QUndoStack>

#include <algorithm>

namespace panecraft {

namespace {

// Narrow labels still get room for a few words.
constexpr int kMinimumWidth = 80;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CaptionEditor::CaptionEditor(WindowDocument &document, std::function<void(const QString &)> refuse,
                             QWidget *surface)
    : QLineEdit(surface)
    , m_document(&document)
    , m_refuse(std::move(refuse))
{
    setObjectName(QStringLiteral("captionEditor"));
    hide();
}

void CaptionEditor::open(DrawnControl *control)
{
    const ControlRecord *record =
        control && m_document ? m_document->controlRecord(control->ref()) : nullptr;
    if (!record)
        return;
    m_ref = control->ref();
    m_control = control;
    setFont(control->font());
    setText(record->sCaption);
    selectAll();
    // Over the control, as wide and high as it or as typing needs, and on the surface.
    const QWidget *surface = parentWidget();
    QRect area(control->mapTo(surface, QPoint(0, 0)), control->size());
    area.setWidth(std::max({area.width(), kMinimumWidth, sizeHint().width()}));
    area.setHeight(std::max(area.height(), sizeHint().height()));
    area.moveLeft(std::clamp(area.left(), 0, std::max(0, surface->width() - area.width())));
    area.moveTop(std::clamp(area.top(), 0, std::max(0, surface->height() - area.height())));
    setGeometry(area);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

bool CaptionEditor::commit()
{
    if (!isOpen() || m_committing)
        return true;
    const ControlRecord *record = m_document ? m_document->controlRecord(m_ref) : nullptr;
    if (!record || !m_document->contains(m_ref)) {
        // The control went while it was edited (an undo of its placing): nothing to change.
        close();
        return true;
    }
    const QString typed = text();
    if (const std::optional<qsizetype> at = firstNonXmlChar(typed)) {
        // The message box takes the focus: that must not commit the text a second time.
        m_committing = true;
        if (m_refuse)
            m_refuse(nonXmlCharMessage(u"Caption", typed, *at));
        m_committing = false;
        setFocus(Qt::OtherFocusReason);
        return false;
    }
    const ObjectRef ref = m_ref;
    const ControlRecord before = *record;
    close();
    if (typed == before.sCaption)
        return true;
    ControlRecord after = before;
    after.sCaption = typed;
    m_document->undoStack()->push(
        new ControlEditCommand(*m_document, QStringLiteral("Change Caption of %1").arg(before.sId),
                               {{ref, before, std::move(after)}}));
    return true;
}

void CaptionEditor::cancel()
{
    close();
}

void CaptionEditor::close()
{
    m_ref = {};
    const QPointer<DrawnControl> control = std::exchange(m_control, nullptr);
    hide();
    // The keys work on the selection again.
    if (control && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
    else if (parentWidget())
        parentWidget()->setFocus(Qt::OtherFocusReason);
}

bool CaptionEditor::event(QEvent *event)
{
    // Enter and Escape belong to the editor while it is open, whatever the menus bind them to.
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isEnter(key) || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CaptionEditor::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event->key())) {
        commit();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CaptionEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Leaving the editor applies it, as leaving a grid row does; its own context menu does not.
    if (event->reason() != Qt::PopupFocusReason && isOpen() && !m_committing)
        commit();
}

} // namespace panecraft
