// What the Options, welcome and About dialogs share: a fixed tool-window frame centred on its
// owner, pictures from our artwork and the large dark-blue header title.
#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QLabel;
class QWidget;

namespace panecraft {

// A fixed `width` x `height` tool window (no minimise or maximise button, no task-bar entry)
// in the dialog font, centred on `owner` (on the screen without one).
void setUpToolDialog(QDialog &dialog, const QString &name, const QString &caption, int width,
                     int height);
void centreOnOwner(QDialog &dialog);

// A picture of the artwork `artworkName` filling `geometry`.
QLabel *addPicture(QWidget *parent, const QString &name, const QString &artworkName,
                   const QRect &geometry);
// A header title in Tahoma 24 pt, dark blue, at `topLeft`, sized to its text.
QLabel *addHeaderTitle(QWidget *parent, const QString &name, const QString &text,
                       const QPoint &topLeft);

} // namespace panecraft
