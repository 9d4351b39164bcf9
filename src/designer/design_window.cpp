// frmChild: the design window. The surface turns mouse gestures into selection, a creation
// band and placements; the window keeps its record's size and asks to be saved on closing.
#include "designer/design_window.h"

#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "designer/control_sizer.h"
#include "designer/design_grid.h"
#include "designer/design_host.h"
#include "designer/drawn_controls.h"
#include "designer/outline_overlay.h"
#include "model/dialog_units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QSet>

#include <algorithm>

namespace panecraft {

namespace {

// 185 twips from the main window's client edge, and 8000 x 5000 twips outside.
constexpr int kFirstOffset = 12;
constexpr QSize kOuterSizeAtLoad(533, 333);
constexpr int kClickHeight = 20;

QPoint wholePixels(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return {qRound(p.x()), qRound(p.y())};
}

quint32 elementKey(ControlType type, int index)
{
    return (quint32(type) << 16) | quint32(index & 0xffff);
}

} // namespace

frmChild::frmChild(const DesignHost &host, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("frmChild"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool-window frame: caption and close box, no minimise or maximise.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(tahoma(6.75));
    // Tool windows carry no icon in their caption.
    QPixmap noIcon(16, 16);
    noIcon.fill(Qt::transparent);
    setWindowIcon(QIcon(noIcon));

    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("designSurface"));
    m_surface->setMouseTracking(false);
    m_surface->installEventFilter(this);
    setWidget(m_surface);

    m_guard = new ControlInputGuard(
        {[this](QWidget *control, Qt::MouseButton button, QPoint globalPos) {
             controlPressed(control, button, globalPos);
         },
         [this](QWidget *, QPoint globalPos) { m_host.controlMenu().popupControlMenu(globalPos); },
         [this](QWidget *control) { controlFocused(control); }},
        this);

    // The window taking the focus shows its own properties.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!(before & Qt::WindowActive) && (now & Qt::WindowActive) && !m_tag.isEmpty())
                    m_host.properties().loadProperties(m_tag, QStringLiteral("GotFocus"));
            });

    // Painted before the window loads, so the first paint already shows the dots.
    const Settings &settings = m_host.context().state.AppSettings;
    if (settings.GridShow != 0)
        drawGrid(m_surface, false, settings.GridSize);
    load();
}

frmChild::~frmChild()
{
    // The controls and handles go while this window's members still stand: nothing they do
    // on their way out (a focus change, a state change) may reach a half-destroyed window.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
    delete m_guard;
    m_guard = nullptr;
    clsMover.reset();
    m_surface->removeEventFilter(this);
    delete m_surface;
    m_surface = nullptr;
}

void frmChild::load()
{
    const Log &log = m_host.context().log;
    log.writeLog(QStringLiteral("Form Load:  frmChild"));
    moveOffTheEdges();
    resize(kOuterSizeAtLoad);
    clsMover = std::make_unique<clsControlSizer>(m_host);
    clsMover->AttachForm(this, m_surface);
    log.writeLog(QStringLiteral("Form Load End:  frmChild"));
}

void frmChild::moveOffTheEdges()
{
    QPoint place = pos();
    if (place.x() == 0)
        place.setX(kFirstOffset);
    if (place.y() == 0)
        place.setY(kFirstOffset);
    move(place);
}

void frmChild::showEvent(QShowEvent *event)
{
    // The main window's area places a new child when it first shows; an edge it put at 0
    // moves in the same way as at load.
    QMdiSubWindow::showEvent(event);
    if (!m_placedOnce) {
        m_placedOnce = true;
        moveOffTheEdges();
    }
}

void frmChild::setTag(const QString &tag)
{
    m_tag = tag;
    m_model.recordIndex = tag.isEmpty() ? 0 : getTagIndex(tag);
}

void frmChild::setToolArmed(bool armed)
{
    m_armed = armed;
    m_surface->setCursor(armed ? Qt::CrossCursor : Qt::ArrowCursor);
}

bool frmChild::isToolArmed() const
{
    return m_armed;
}

// ---- size and closing -------------------------------------------------------------------

void frmChild::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    if (m_tag.isEmpty())
        return;
    // A minimised, maximised or shaded window shows a size that is not the design's: only a
    // window in its normal state changes what Save writes.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen) ||
        isShaded())
        return;
    AppState &state = m_host.context().state;
    const std::int16_t w = pixelsToDlgUnits(width(), state.pixelsPerDlgUnit);
    const std::int16_t h = pixelsToDlgUnits(height(), state.pixelsPerDlgUnit);
    if (WindowRecord *record = state.windowRecord(m_tag)) {
        record->iPosWidth = w;
        record->iPosHeight = h;
    }
    m_host.properties().windowSizeChanged(m_tag, w, h);
}

bool frmChild::confirmClose()
{
    raise();
    const WindowRecord *record = m_host.context().state.windowRecord(m_tag);
    const QString id = record ? record->sId : QString();
    const QMessageBox::StandardButton answer = m_host.prompter().message(
        this, QLatin1StringView(kApplicationTitle),
        QStringLiteral("Save Window '") + id + QStringLiteral("' Before Closing?"),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    switch (answer) {
    case QMessageBox::Yes:
        // A save that failed or was cancelled keeps the window, so no work is lost.
        return m_host.saver().saveWindow(*this);
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void frmChild::closeWithoutAsking()
{
    m_closingWithoutAsking = true;
    if (!close())
        m_closingWithoutAsking = false;
}

void frmChild::closeEvent(QCloseEvent *event)
{
    if (!m_closingWithoutAsking) {
        if (!confirmClose()) {
            event->ignore();
            return;
        }
        m_host.documents().removeTreeNode(m_tag);
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted())
        clsMover.reset();
}

// ---- mouse on the surface ---------------------------------------------------------------

bool frmChild::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            surfacePressed(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseMove:
            surfaceMoved(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseButtonRelease:
            surfaceReleased(static_cast<QMouseEvent *>(event));
            return true;
        default:
            break;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void frmChild::surfacePressed(QMouseEvent *event)
{
    if (clsMover)
        clsMover->HideHandles();
    OutlineOverlay::forSurface(m_surface)->clearOutline();
    m_surface->update();
    const QPoint p = wholePixels(event);
    m_createRect = {p.x(), p.y(), p.x(), p.y()};
}

void frmChild::surfaceMoved(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_armed)
        return;
    const QPoint p = wholePixels(event);
    followBandMouse(m_createRect, p.x(), p.y(), snapUnit(m_host.context().state.AppSettings));
    drawCreateBand();
}

void frmChild::drawCreateBand()
{
    clampCreateBand(m_createRect, SurfaceLimits::fromOuterSize(size()),
                    snapUnit(m_host.context().state.AppSettings));
    m_host.properties().updateSizeLabels(m_createRect.Left, m_createRect.Top, m_createRect.Right,
                                         m_createRect.Bottom);
    OutlineOverlay::forSurface(m_surface)->showOutline(m_createRect);
}

void frmChild::surfaceReleased(QMouseEvent *event)
{
    OutlineOverlay::forSurface(m_surface)->clearOutline();
    if (event->button() == Qt::LeftButton && m_armed) {
        setToolArmed(false);
        placeFromBand();
        m_host.toolbox().resetToolboxToSelect();
        return;
    }
    m_host.properties().loadProperties(m_tag, QStringLiteral("MouseUp"));
}

void frmChild::placeFromBand()
{
    const ControlTypeInfo *info = findByToolName(m_host.toolbox().currentTool());
    if (!info || !info->hasCounter)
        return;
    const QString n = QString::number(nextElementIndex(info->type));
    const QString word = QLatin1StringView(info->word);
    const QString caption = word + u' ' + n;
    const QString listName = info->spacedListName ? caption : word + n;
    // A band dragged up or to the left is put in order first, so it places what it shows.
    const Rect band = orderedRect(m_createRect);
    addControl(QLatin1StringView(info->typeName), listName, clampToInt16(band.Left),
               clampToInt16(band.Top), clampToInt16(band.width()), clampToInt16(band.height()),
               caption);
}

// ---- placing and deleting ---------------------------------------------------------------

bool frmChild::elementInUse(ControlType type, int index) const
{
    return m_liveElements.contains(elementKey(type, index));
}

int frmChild::nextElementIndex(ControlType type) const
{
    const AppState &state = m_host.context().state;
    const QString word = QLatin1StringView(controlInfo(type).word ? controlInfo(type).word : "");
    int index = state.counters.of(type) + 1;
    // Deleting an older control lowers the counter below elements still alive: step past them
    // and past Ids the window's controls already carry (the grid may have renamed one).
    const auto idInUse = [&](int k) {
        const QString id = word + QString::number(k);
        for (const PlacedControl &placed : m_model.controls) {
            if (placed.recordIndex > 0 &&
                placed.recordIndex < int(state.ControlProperties.size()) &&
                state.ControlProperties[placed.recordIndex].sId == id)
                return true;
        }
        return false;
    };
    while (index < INT16_MAX && (elementInUse(type, index) || idInUse(index)))
        ++index;
    return index;
}

int frmChild::addControl(const QString &typeName, const QString &listName, std::int16_t left,
                         std::int16_t top, std::int16_t width, std::int16_t height,
                         const QString &caption)
{
    const ControlTypeInfo *info = findByTypeName(typeName);
    if (!info || !info->hasCounter || !drawnTemplate(info->type))
        return -1;
    AppState &state = m_host.context().state;
    left = clampToInt16(left + iLeft);
    top = clampToInt16(top + iTop);
    if (height == 0)
        height = kClickHeight;

    const int k = nextElementIndex(info->type);
    state.counters.of(info->type) = static_cast<std::int16_t>(k);
    const int recordIndex = state.nextControlIndex();
    const QString tag = makeTag(typeName, recordIndex);

    QWidget *control = createDrawnControl(info->type, m_surface);
    if (!control)
        return -1;
    setElementIndex(control, k);
    addControlRecord(state, left, top, width, height, tag, caption);
    // A size the control cannot take (negative) leaves it at its template size; the record
    // keeps what it was given.
    control->setGeometry(left, top, width >= 0 ? width : control->width(),
                         height >= 0 ? height : control->height());
    setControlTag(control, tag);
    control->raise();
    setDrawnCaption(control, caption);
    control->show();
    m_guard->guard(control);

    m_model.controls.push_back({info->type, k, recordIndex, true});
    m_controls.emplace_back(control);
    m_liveElements.insert(elementKey(info->type, k));

    if (clsMover)
        clsMover->AttachControl(control);
    m_host.documents().addObjectListEntry(listName + QStringLiteral("    (") + typeName + u')', tag,
                                          m_tag);
    if (!bIsLoading)
        m_host.properties().loadProperties(tag, QStringLiteral("addControl"));
    return k;
}

void frmChild::deleteSelectedControl()
{
    QWidget *control = selectedControl;
    if (!control)
        return;
    const QMessageBox::StandardButton answer = m_host.prompter().message(
        this, QLatin1StringView(kMessageTitle), QStringLiteral("Are You Sure?"),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    if (const ControlTypeInfo *info = findByTypeName(getTagType(selectedTag));
        info && info->hasCounter)
        --m_host.context().state.counters.of(info->type);

    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it != m_controls.end()) {
        const auto placed = m_model.controls.begin() + (it - m_controls.begin());
        m_liveElements.remove(elementKey(placed->type, placed->elementIndex));
        m_model.controls.erase(placed);
        m_controls.erase(it);
    }
    // The control may be the one whose event brought us here: it leaves the window now and is
    // deleted once that event is done with it. A focused control gives its focus up first, or
    // hiding it would pass the focus on to the next control, which would select that one.
    if (QWidget *focused = QApplication::focusWidget();
        focused && (focused == control || control->isAncestorOf(focused)))
        focused->clearFocus();
    control->hide();
    control->setParent(nullptr);
    control->deleteLater();
    selectedControl = nullptr;
    if (clsMover)
        clsMover->HideHandles();
    m_host.documents().removeObjectListEntry(selectedTag);
}

QWidget *frmChild::controlByTag(const QString &tag) const
{
    // The record number in the Tag finds the control; reading every control's Tag instead
    // took milliseconds in a window of thousands.
    const int recordIndex = getTagIndex(tag);
    for (std::size_t i = 0; i < m_model.controls.size(); ++i) {
        const QPointer<QWidget> &control = m_controls[i];
        if (m_model.controls[i].recordIndex == recordIndex && control && controlTag(control) == tag)
            return control;
    }
    return nullptr;
}

QWidget *frmChild::controlAt(ControlType type, int index) const
{
    for (std::size_t i = 0; i < m_model.controls.size(); ++i) {
        if (m_model.controls[i].type == type && m_model.controls[i].elementIndex == index)
            return m_controls[i];
    }
    return nullptr;
}

// ---- mouse and focus on a control -------------------------------------------------------

void frmChild::markSelected(QWidget *control)
{
    selectedControl = control;
    selectedTag = controlTag(control);
}

void frmChild::selectControl(QWidget *control)
{
    // Only this window's own living controls can be selected here.
    if (control && std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end())
        controlPressed(control, Qt::LeftButton, QPoint());
}

void frmChild::controlPressed(QWidget *control, Qt::MouseButton button, QPoint)
{
    const DrawnControlTemplate *row = drawnTemplate(drawnControlType(control));
    if (!row)
        return;
    // A left press focuses a control the way a click would, before its press is handled.
    if (button == Qt::LeftButton && row->takesFocus && !control->hasFocus())
        control->setFocus(Qt::MouseFocusReason);
    const QString tag = controlTag(control);
    if (row->pressLoadsGrid)
        m_host.properties().loadProperties(tag, QStringLiteral("MouseDown"));
    markSelected(control);
    if (button == Qt::LeftButton && clsMover)
        clsMover->AttachControl(control);
    if (button == Qt::RightButton && row->rightPressTakesFocus)
        control->setFocus(Qt::MouseFocusReason);
}

void frmChild::controlFocused(QWidget *control)
{
    const DrawnControlTemplate *row = drawnTemplate(drawnControlType(control));
    if (!row || !row->takesFocus)
        return;
    markSelected(control);
    if (row->focusLoadsGrid)
        m_host.properties().loadProperties(controlTag(control), QStringLiteral("GotFocus"));
}

} // namespace panecraft
