// The layers of the drawn controls.
#include "designer/control_layers.h"

#include "designer/drawn_controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopedValueRollback>

#include <algorithm>

namespace panecraft {

namespace {

// How many controls a layer is filled with, and the most it may hold before it is split.
constexpr qsizetype kLayerFill = 512;
constexpr qsizetype kLayerMost = 2 * kLayerFill;

// Moving a widget to another parent takes the keyboard focus from it: while controls change
// layers, the focused one gets it back.
class KeepingFocus
{
public:
    KeepingFocus() = default;
    ~KeepingFocus()
    {
        if (m_focused && !m_focused->hasFocus())
            m_focused->setFocus(Qt::OtherFocusReason);
    }
    KeepingFocus(const KeepingFocus &) = delete;
    KeepingFocus &operator=(const KeepingFocus &) = delete;

private:
    QPointer<QWidget> m_focused = QApplication::focusWidget();
};

} // namespace

ControlLayers::ControlLayers(QWidget *host, QObject *filter)
    : m_host(host)
    , m_filter(filter)
{}

ControlLayers::~ControlLayers()
{
    for (QWidget *layer : m_layers)
        layer->removeEventFilter(m_filter);
}

void ControlLayers::fitTo(const QRect &area)
{
    m_host->setGeometry(area);
    for (QWidget *layer : m_layers)
        layer->setGeometry(area);
}

void ControlLayers::hideNewLayers()
{
    m_hiddenLayersFrom = m_layers.size();
}

bool ControlLayers::showHidden()
{
    const std::size_t hiddenFrom = std::exchange(m_hiddenLayersFrom, SIZE_MAX);
    if (hiddenFrom >= m_layers.size())
        return false;
    // Showing a layer notes each of its controls for repainting on its own, and at paint time
    // each noted control works out what its siblings above it cover. The controls' area is
    // noted once instead: the notes already due are delivered first, and those the showing
    // leaves behind are dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    for (std::size_t i = hiddenFrom; i < m_layers.size(); ++i)
        m_layers[i]->show();
    QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
    m_host->update();
    return true;
}

bool ControlLayers::isLayer(const QObject *object) const
{
    return object == m_host ||
           std::find(m_layers.begin(), m_layers.end(), object) != m_layers.end();
}

QWidget *ControlLayers::addLayer(std::size_t at)
{
    auto *layer = new DrawnControlLayer(m_host);
    layer->setObjectName(QStringLiteral("controlLayer"));
    layer->setFocusPolicy(Qt::NoFocus);
    layer->setGeometry(m_host->rect());
    layer->installEventFilter(m_filter);
    at = std::min(at, m_layers.size());
    if (at < m_layers.size())
        layer->stackUnder(m_layers[at]);
    m_layers.insert(m_layers.begin() + std::ptrdiff_t(at), layer);
    // A layer made while many controls are placed waits for the end of the placing.
    if (at < m_hiddenLayersFrom)
        layer->show();
    return layer;
}

QWidget *ControlLayers::layerForNewControl()
{
    const bool placing = m_hiddenLayersFrom != SIZE_MAX;
    if (m_layers.empty() || m_layers.back()->children().size() >= kLayerFill ||
        (placing && m_layers.size() <= m_hiddenLayersFrom))
        return addLayer(m_layers.size());
    return m_layers.back();
}

void ControlLayers::splitIfFull(QWidget *layer)
{
    if (!layer || layer->children().size() <= kLayerMost)
        return;
    const auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it == m_layers.end())
        return;
    const std::size_t index = std::size_t(it - m_layers.begin());
    QWidget *upper = addLayer(index + 1);
    upper->setHidden(layer->isHidden());
    const QScopedValueRollback guard(m_relayering, true);
    const KeepingFocus keep;
    const QObjectList controls = layer->children();
    for (qsizetype i = controls.size() / 2; i < controls.size(); ++i) {
        if (!controls[i]->isWidgetType())
            continue;
        auto *control = static_cast<QWidget *>(controls[i]);
        control->setParent(upper);
        control->show();
    }
}

void ControlLayers::restack(const std::vector<QPointer<DrawnControl>> &controls)
{
    const QScopedValueRollback guard(m_relayering, true);
    const KeepingFocus keep;
    const std::size_t needed =
        (controls.size() + std::size_t(kLayerFill) - 1) / std::size_t(kLayerFill);
    while (m_layers.size() < needed)
        addLayer(m_layers.size());
    for (std::size_t first = 0; first < controls.size(); first += std::size_t(kLayerFill)) {
        QWidget *layer = m_layers[first / std::size_t(kLayerFill)];
        const std::size_t end = std::min(controls.size(), first + std::size_t(kLayerFill));
        // Only a layer whose run changed is stacked again: raising walks its children.
        bool inOrder = layer->children().size() == qsizetype(end - first);
        for (std::size_t i = first; i < end && inOrder; ++i)
            inOrder = layer->children()[qsizetype(i - first)] == controls[i].data();
        if (inOrder)
            continue;
        for (std::size_t i = first; i < end; ++i) {
            QWidget *control = controls[i];
            if (!control)
                continue;
            if (control->parentWidget() != layer) {
                control->setParent(layer);
                control->show();
            } else {
                control->raise();
            }
        }
    }
    // Layers left empty go.
    for (std::size_t i = m_layers.size(); i-- > needed;) {
        if (m_layers[i]->children().isEmpty()) {
            m_layers[i]->removeEventFilter(m_filter);
            m_layers[i]->deleteLater();
            m_layers.erase(m_layers.begin() + std::ptrdiff_t(i));
        }
    }
}

} // namespace panecraft
