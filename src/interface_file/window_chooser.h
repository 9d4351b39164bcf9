// frmOpen: the window chooser. When a file holds several windows the Open command lists their
// Ids here; the user ticks the ones to read and each is handed to a loader in list order.
#pragma once

#include "skin/themed_frame.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace panecraft {

class Log;

// One piece of a skin frame: its artwork stretched over whatever rectangle the layout gives it.
class SkinPicture : public QWidget
{
    Q_OBJECT
public:
    SkinPicture(const QString &resourcePath, QSize ownSize, QWidget *parent = nullptr);

    // The size the artwork is drawn for; the layout stretches edges away from it.
    QSize ownSize() const { return m_ownSize; }
    // Shows another piece of artwork drawn for the same size.
    void setPicture(const QString &resourcePath);
    QString picturePath() const { return m_path; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    QSize m_ownSize;
    QImage m_rendered; // the artwork at the current size, rendered once per size
};

using SkinPictures = std::array<SkinPicture *, kSkinPieceCount>;

// Lays the eight skin pictures of `form` along its edges (themedFrameLayout) and logs the call
// with the form's object name.
void drawThemedForm(QWidget &form, const SkinPictures &imgWin, const Log &log);

class frmOpen : public QDialog
{
    Q_OBJECT
public:
    // Reads one window of a file; the Open command passes the reader's loadWindow. `place` is
    // the window's row, its place among the file's windows: it tells windows with one Id apart.
    using WindowLoader =
        std::function<void(const QString &path, const QString &windowId, int place)>;

    // Builds the chooser and lays out its frame (logged through `log`). Show it with exec() for
    // the modal chooser; the owner destroys it afterwards.
    frmOpen(const Log &log, WindowLoader loader, QWidget *parent = nullptr);

    // The path of the file whose windows are listed; the Open command sets it.
    QString sFile;

    // Adds one entry per Id, unticked, in the order given.
    void addWindowEntry(const QString &windowId);
    void addWindowEntries(const QStringList &windowIds);

    // True when at least one entry is ticked.
    bool anyWindowChecked() const;
    // 1 ticks every entry, 2 clears every entry, 3 reverses every entry; then the first entry,
    // if any, becomes the current one. Other values change nothing.
    void selectWindows(int which);

    // The Ids of the ticked entries, first to last.
    QStringList checkedWindows() const;

    QLabel *lblTop() const { return m_lblTop; }
    QListWidget *lstWindows() const { return m_lstWindows; }
    QLabel *lblSelectTitle() const { return m_lblSelectTitle; }
    // `index` 1 "All", 2 "None", 3 "Invert"; nullptr for any other index.
    QLabel *lblSelect(int index) const;
    QPushButton *cmdCancel() const { return m_cmdCancel; }
    QPushButton *cmdOpen() const { return m_cmdOpen; }
    // `index` 0 to 7; nullptr for any other index.
    SkinPicture *imgWin(int index) const;

    // The select labels' colours at rest and under the pointer.
    static QColor selectRestColour() { return QColor(0, 0, 192); }
    static QColor selectHoverColour() { return QColor(255, 0, 0); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void updateOpenButton();
    void resetSelectLabels();
    void highlightSelectLabel(int index);
    void beginDrag(const QPoint &globalPos);
    void openChosenWindows();

    WindowLoader m_loader;
    QLabel *m_lblTop = nullptr;
    QListWidget *m_lstWindows = nullptr;
    QLabel *m_lblSelectTitle = nullptr;
    std::array<QLabel *, 3> m_lblSelect{};
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdOpen = nullptr;
    SkinPictures m_imgWin{};

    // Moving the window ourselves, where the platform will not move it for us.
    bool m_dragging = false;
    QPoint m_dragOffset; // pointer position relative to the window's top-left corner
};

} // namespace panecraft
