// The layers the drawn controls sit in: widgets as large as the surface, each holding a run of
// controls in creation order, stacked in that order. Qt paints a widget's children by recursing
// once per child, so a surface of tens of thousands of direct children would overflow the
// stack; a layer holds a bounded number.
#pragma once

#include "designer/drawn_controls.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <vector>

class QObject;

namespace panecraft {

class ControlLayers
{
public:
    // The layers go on `host` (which lies over the surface), and each sends its events through
    // `filter`.
    ControlLayers(QWidget *host, QObject *filter);
    ~ControlLayers();
    ControlLayers(const ControlLayers &) = delete;
    ControlLayers &operator=(const ControlLayers &) = delete;

    // The host or one of its layers: what reaches it is the surface's.
    bool isLayer(const QObject *object) const;
    // The layer a control made last goes into.
    QWidget *layerForNewControl();
    // A layer that grew past its most is split in two.
    void splitIfFull(QWidget *layer);
    // Puts the controls into the layers in this order, bottom first.
    void restack(const std::vector<QPointer<DrawnControl>> &controls);
    // The surface was resized: the layers follow.
    void fitTo(const QRect &area);
    // While many controls are placed, the layers made meanwhile stay hidden; showHidden shows
    // them at once, the whole area repainted as one. False when none was made.
    void hideNewLayers();
    bool showHidden();
    // Controls are changing layers: focus moves are not the user's.
    bool isRelayering() const { return m_relayering; }

private:
    QWidget *addLayer(std::size_t at);

    QWidget *m_host;
    QObject *m_filter;
    std::vector<QWidget *> m_layers;           // bottom first
    std::size_t m_hiddenLayersFrom = SIZE_MAX; // while placing many: layers shown at the end
    bool m_relayering = false;
};

} // namespace panecraft
