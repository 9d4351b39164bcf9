/*
 * Builds the pieces the small fixed dialogs share: the frame set-up, centring on the owning
 * top-level window or else the primary screen's free area, and labels showing artwork or a large
 * header title.
 */
#include "shell/dialog_frame.h"

#include "base/dialog_font.h"
#include "shell/artwork.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace panecraft {

void setUpToolDialog(QDialog &dialog, const QString &name, const QString &caption, int width,
                     int height)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFixedSize(width, height);
    dialog.setFont(tahoma());
    dialog.setModal(true);
}

void centreOnOwner(QDialog &dialog)
{
    // The owner is the parent's top-level window, so a dialog parented to an inner widget still
    // centres on the whole main window.
    const QWidget *owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // With neither an owner nor a screen the rectangle stays null and invalid, and the dialog
    // keeps its position.
    if (area.isValid())
        dialog.move(area.center() - dialog.rect().center());
}

QLabel *addPicture(QWidget *parent, const QString &name, const QString &artworkName,
                   const QRect &geometry)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setGeometry(geometry);
    // The pixmap is asked for at the label's own size, so the artwork is drawn to fit the given
    // geometry.
    picture->setPixmap(artwork(artworkName).pixmap(geometry.size()));
    return picture;
}

QLabel *addHeaderTitle(QWidget *parent, const QString &name, const QString &text,
                       const QPoint &topLeft)
{
    auto *title = new QLabel(text, parent);
    title->setObjectName(name);
    title->setFont(tahoma(24));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    title->setPalette(palette);
    title->move(topLeft);
    // Sizing comes after the font is set, so the label fits the 24 pt text rather than the default
    // font.
    title->adjustSize();
    return title;
}

} // namespace panecraft
