// frmPreview: the active design window shown as a finished window, inside its skin frame, with
// its controls redrawn as ordinary, working controls. Built anew each time it opens.
#pragma once

#include "preview/preview_controls.h"
#include "preview/preview_frame.h"

#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QButtonGroup;
class QLabel;
class QPainter;

namespace panecraft {

class Log;
class SkinPicture;
class frmChild;
class DrawnControl;

// The title bar's caption font: Courier New 9.75 pt bold, or the metric-compatible Liberation
// Mono where Courier New is not installed.
QFont previewCaptionFont();

// What the preview takes from a drawn design control: its type, element index, place and size
// on the design surface, and the text it shows (a button's caption, an edit box's text). None
// for no control or a hidden one.
std::optional<PreviewItem> previewItemOf(const DrawnControl *drawnControl);

// The preview's list box: it never holds items, so it is drawn as an empty list widget draws
// itself (the sunken frame, then the base colour inside it) by one bare frame, without the
// scroll area's viewport, scroll bars, model and delegate that made an empty list widget cost
// as much as the rest of the preview's controls together. It takes the focus as a list does.
class PreviewListBox : public QFrame
{
    Q_OBJECT
public:
    explicit PreviewListBox(QWidget *parent = nullptr);

    // What paintEvent draws, into any painter set up as this list box's own would be.
    void paintOn(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class PreviewLayer;

class frmPreview : public QDialog
{
    Q_OBJECT
public:
    explicit frmPreview(const Log &log, QWidget *owner = nullptr);

    // Opening: the design window's outer size and caption, the frame, then its controls.
    void loadFrom(const frmChild &window);
    // The same from plain values: the outer size, the caption and the design controls.
    void load(QSize outerSize, const QString &caption, const std::vector<PreviewItem> &items);

    // The offsets of the controls inside the frame: the bottom of the title bar and the width
    // of the left edge, read from the pictures once the frame is laid out.
    int iFrameTop = 0;
    int iFrameLeft = 0;

    SkinPicture *picture(PreviewPiece piece) const { return m_pictures[std::size_t(piece)]; }
    QLabel *lblTitleCaption() const { return m_lblTitleCaption; }
    // The frame as drawPreviewFrame last laid it out.
    const PreviewFrameLayout &frameLayout() const { return m_frame; }
    void setFrameLayout(const PreviewFrameLayout &frame) { m_frame = frame; }

    void setVisible(bool visible) override;

    // The working widget of the control of `type` and element index, made now if it was only
    // drawn so far; nullptr when the preview shows no such control.
    QWidget *controlWidget(ControlType type, int elementIndex);
    // Makes the widget of the control at `order` (the place in which the preview lays its
    // controls out), in the focus chain where the order puts it.
    QWidget *realizeControl(int order);
    // How many controls the preview shows, drawn or with their widgets.
    int controlCount() const { return int(m_placed.size()); }
    // The one exclusive group of every radio that has its widget, whichever layer holds it.
    QButtonGroup *radios() const { return m_radios; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void redrawControls(const std::vector<PreviewItem> &items);
    bool isControlLayer(const QWidget *widget) const;
    void maskControlLayers();
    // The control a widget of the preview stands for, by its order; -1 for none.
    int orderOf(const QWidget *widget) const;

    struct Placed
    {
        PreviewLayer *layer = nullptr;
        std::size_t index = 0;
    };

    const Log &m_log;
    std::array<SkinPicture *, kPreviewPieceCount> m_pictures{};
    QLabel *m_lblTitleCaption = nullptr;
    QButtonGroup *m_radios = nullptr;
    PreviewFrameLayout m_frame;
    bool m_layersMasked = false;
    std::vector<PreviewLayer *> m_layers;
    std::vector<Placed> m_placed; // by order
};

// Lays the skin pictures out over `form` (previewFrameLayout), with or without the title bar.
void drawPreviewFrame(frmPreview &form, bool withTitleBar);

// View > Window Preview: the preview of `window`, modal, owned by `owner`; nothing without a
// design window.
void showPreview(QWidget *owner, const frmChild *window, const Log &log);

} // namespace panecraft
