// CaptionEditor: the in-place editor a double-click opens over a control whose caption the file
// keeps. It edits the caption as typed text; Enter (or leaving it) makes the change one command
// on the window's document, Escape closes it without a change.
#pragma once

#include "model/object_ref.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>

namespace panecraft {

class DrawnControl;
class WindowDocument;

class CaptionEditor : public QLineEdit
{
    Q_OBJECT
public:
    // `refuse` shows a text that cannot be applied (a character no file can hold); the editor
    // stays open on it.
    CaptionEditor(WindowDocument &document, std::function<void(const QString &)> refuse,
                  QWidget *surface);

    // Opens over `control` with its caption, all of it selected, and takes the focus.
    void open(DrawnControl *control);
    bool isOpen() const { return m_ref.isValid(); }
    // The control being edited, while open.
    const ObjectRef &editedControl() const { return m_ref; }
    // Applies the typed caption as one command (none when it is unchanged) and closes; false,
    // and the editor stays open, when the text cannot be applied.
    bool commit();
    // Closes without changing anything.
    void cancel();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void close();

    QPointer<WindowDocument> m_document; // a window going away takes it first
    std::function<void(const QString &)> m_refuse;
    ObjectRef m_ref;
    QPointer<DrawnControl> m_control;
    bool m_committing = false;
};

} // namespace panecraft
