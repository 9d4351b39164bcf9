// frmChild: the design window. The surface turns mouse gestures into selection, a creation
// band and placements; the window keeps its record's size and asks to be saved on closing.
#include "designer/design_window.h"

#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "designer/control_sizer.h"
#include "designer/design_commands.h"
#include "designer/design_grid.h"
#include "designer/design_host.h"
#include "designer/drawn_controls.h"
#include "designer/outline_overlay.h"
#include "model/colour_text.h"
#include "model/control_ids.h"
#include "model/dialog_units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSet>
#include <QUndoStack>

#include <algorithm>
#include <limits>

namespace panecraft {

namespace {

// 185 twips from the main window's client edge, and 8000 x 5000 twips outside.
constexpr int kFirstOffset = 12;
constexpr QSize kOuterSizeAtLoad(533, 333);
constexpr int kClickHeight = 20;
// How many controls a layer is filled with, and the most it may hold before it is split.
constexpr qsizetype kLayerFill = 512;
constexpr qsizetype kLayerMost = 2 * kLayerFill;

QPoint wholePixels(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return {qRound(p.x()), qRound(p.y())};
}

// The topmost control at `p` on the surface, by its rectangle or, for one of no width or no
// height, by its mark. A press reaches the surface over a control only when the control sits
// in a lower layer (a layer is as large as the surface and takes the presses over all of it)
// or has no area of its own.
QWidget *controlUnder(const std::vector<QPointer<QWidget>> &controls, QPoint p)
{
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        QWidget *control = *it;
        if (control && !control->isHidden() &&
            (control->geometry().contains(p) || onZeroSizeMarker(control, p)))
            return control;
    }
    return nullptr;
}

// Element indices follow the counters past 16 bits: the key keeps all of the index.
quint64 elementKey(ControlType type, int index)
{
    return (quint64(type) << 32) | quint32(index);
}

QRect recordBounds(const ControlRecord &record)
{
    return {record.iPosLeft, record.iPosTop, record.iPosWidth, record.iPosHeight};
}

const ControlRecord kNewControl = defaultControlRecord();

// A colour row's text as a colour to draw, when it is one and differs from a new control's (a
// new control keeps its template's colours, a link its blue).
std::optional<QColor> recordColour(const QString &text, const QString &newControlText)
{
    if (text == newControlText)
        return std::nullopt;
    const std::optional<ColourValue> colour = parseColourText(text);
    if (!colour)
        return std::nullopt;
    return QColor(int(*colour & 255), int((*colour >> 8) & 255), int((*colour >> 16) & 255));
}

// A drawn control showing its record: bounds (a size it cannot take keeps the one it has),
// caption and look.
void showRecord(QWidget *control, const ControlRecord &record)
{
    const QRect bounds = recordBounds(record);
    control->setGeometry(bounds.x(), bounds.y(),
                         bounds.width() >= 0 ? bounds.width() : control->width(),
                         bounds.height() >= 0 ? bounds.height() : control->height());
    setDrawnCaption(control, record.sCaption);
    // A static shows the size and weight of the Font element its file gave it; other kinds
    // keep their look and only write the element back.
    const bool fileFont = record.fileFont && drawnControlType(control) == ControlType::Static;
    setDrawnLook(control, {record.bEnabled != 0, record.bVisible != 0, record.sFont,
                           fileFont ? std::max<int>(record.fileFont->size.value_or(0), 0) : 0,
                           fileFont && record.fileFont->bold.value_or(false), record.iAlign,
                           recordColour(record.sTextColor, kNewControl.sTextColor),
                           recordColour(record.sBackColor, kNewControl.sBackColor)});
}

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

std::optional<NudgeKey> nudgeKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return NudgeKey::Left;
    case Qt::Key_Right:
        return NudgeKey::Right;
    case Qt::Key_Up:
        return NudgeKey::Up;
    case Qt::Key_Down:
        return NudgeKey::Down;
    default:
        return std::nullopt;
    }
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

    installDrawnControlAccessibility();
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("designSurface"));
    m_surface->setMouseTracking(false);
    // The surface takes the focus when pressed, so the design keys reach it.
    m_surface->setFocusPolicy(Qt::ClickFocus);
    m_surface->installEventFilter(this);
    setWidget(m_surface);
    // Made first, so the handles and outlines made later stay over every control. The
    // controls take the dialog font from here, once for all of them.
    m_controlsHost = new QWidget(m_surface);
    m_controlsHost->setObjectName(QStringLiteral("designControls"));
    m_controlsHost->setFont(tahoma(8.25));
    m_controlsHost->setFocusPolicy(Qt::NoFocus);
    m_controlsHost->installEventFilter(this);
    m_controlsHost->setGeometry(m_surface->rect());
    m_controlsHost->show();

    m_undoStack = new QUndoStack(this);
    connect(m_undoStack, &QUndoStack::cleanChanged, this, [this] { showTitle(); });

    m_guard = new ControlInputGuard(
        {[this](QWidget *control, Qt::MouseButton button, QPoint, Qt::KeyboardModifiers modifiers) {
             controlPressed(control, button, modifiers);
         },
         [this](QWidget *, QPoint globalPos) { m_host.controlMenu().popupControlMenu(globalPos); },
         [this](QWidget *control) { controlFocused(control); },
         [this](QKeyEvent *event) { return designKey(event); }},
        this);

    // The window taking the focus shows its own properties.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!(before & Qt::WindowActive) && (now & Qt::WindowActive) && !m_tag.isEmpty())
                    m_host.properties().loadProperties(refOfTag(m_tag), refOfTag(m_tag),
                                                       QStringLiteral("GotFocus"));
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
    // The stack goes first: clearing it on its way out reports a change of its clean state,
    // which must not reach a window that is half gone.
    disconnect(m_undoStack, nullptr, this, nullptr);
    delete m_undoStack;
    m_undoStack = nullptr;
    delete m_guard;
    m_guard = nullptr;
    clsMover.reset();
    m_surface->removeEventFilter(this);
    m_controlsHost->removeEventFilter(this);
    for (QWidget *layer : m_layers)
        layer->removeEventFilter(this);
    m_layers.clear();
    m_controlsHost = nullptr;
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
    clsMover->dragEnded = [this](QWidget *control, const QRect &before, bool moved) {
        sizerDragEnded(control, before, moved);
    };
    clsMover->moveBox = [this](QWidget *control) {
        std::vector<QRect> rects{control->geometry()};
        for (QWidget *other : selection())
            rects.push_back(other->geometry());
        return outerBox(rects);
    };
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
    // A minimised, maximised or shaded window shows a size that is not the design's: only a
    // window in its normal state changes what Save writes.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen) ||
        isShaded())
        return;
    const QSize before = std::exchange(m_normalSize, size());
    if (m_tag.isEmpty())
        return;
    AppState &state = m_host.context().state;
    const std::int16_t w = pixelsToDlgUnits(width(), state.pixelsPerDlgUnit);
    const std::int16_t h = pixelsToDlgUnits(height(), state.pixelsPerDlgUnit);
    WindowRecord *record = state.windowRecord(m_tag);
    const std::optional<WindowRecord> was =
        record ? std::optional<WindowRecord>(*record) : std::nullopt;
    if (record) {
        record->iPosWidth = w;
        record->iPosHeight = h;
    }
    m_host.properties().windowSizeChanged(refOfTag(m_tag), w, h);
    // A resize by the user is a command; the reader's, and an undo's own, are not. The events
    // of one drag on the frame make one command.
    if (m_applyingEdit || bIsLoading || !record || !m_undoStack || !before.isValid() ||
        before == size())
        return;
    const MergeKey mergeKey = QGuiApplication::mouseButtons() != Qt::NoButton
                                  ? MergeKey::frameDrag(m_framePresses)
                                  : MergeKey{};
    m_undoStack->push(new WindowEditCommand(*this, QStringLiteral("Resize ") + record->sId,
                                            {*was, before}, {*record, size()}, mergeKey));
}

void frmChild::mousePressEvent(QMouseEvent *event)
{
    ++m_framePresses;
    QMdiSubWindow::mousePressEvent(event);
}

void frmChild::changeEvent(QEvent *event)
{
    QMdiSubWindow::changeEvent(event);
    // A caption set from outside (doNew, an edit) is the caption; the "*" is ours to add.
    if (event->type() == QEvent::WindowTitleChange && !m_settingTitle && m_undoStack) {
        m_caption = windowTitle();
        if (!m_undoStack->isClean())
            showTitle();
    }
}

void frmChild::showTitle()
{
    if (!m_undoStack)
        return;
    const QScopedValueRollback guard(m_settingTitle, true);
    setWindowTitle(m_undoStack->isClean() ? m_caption : m_caption + u'*');
}

void frmChild::markSaved()
{
    if (m_undoStack)
        m_undoStack->setClean();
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
        m_host.documents().removeTreeNode(refOfTag(m_tag));
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted())
        clsMover.reset();
}

// ---- mouse on the surface ---------------------------------------------------------------

bool frmChild::eventFilter(QObject *watched, QEvent *event)
{
    // A widget repaints itself whole when it gains or loses the focus; the surface shows
    // nothing of its focus, and repainting it would repaint every control on it at each click.
    if (watched == m_surface &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        return true;
    if (watched == m_surface && event->type() == QEvent::Resize) {
        m_controlsHost->setGeometry(m_surface->rect());
        for (QWidget *layer : m_layers)
            layer->setGeometry(m_surface->rect());
    }
    // The layers lie over the whole surface: what reaches them is the surface's (they sit at
    // its origin, so their positions are its positions).
    if (watched == m_surface || isControlLayer(watched)) {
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
        case QEvent::KeyPress:
            if (designKey(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        default:
            break;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void frmChild::surfacePressed(QMouseEvent *event)
{
    // A control under a higher layer, or of no width or no height, takes no presses itself:
    // they come here, and are its presses.
    if (!m_armed) {
        if (QWidget *control = controlUnder(m_controls, wholePixels(event))) {
            controlPressed(control, event->button(), event->modifiers());
            return;
        }
    }
    if (clsMover)
        clsMover->HideHandles();
    OutlineOverlay::forSurface(m_surface)->clearOutline();
    m_surface->update();
    m_surface->setFocus(Qt::MouseFocusReason);
    const QPoint p = wholePixels(event);
    m_createRect = {p.x(), p.y(), p.x(), p.y()};
    // With the select tool a left drag is a rubber band; without Ctrl it starts afresh. The
    // selected control itself stays what it was until something else is selected.
    m_banding = event->button() == Qt::LeftButton && !m_armed;
    m_creating = event->button() == Qt::LeftButton && m_armed;
    if (m_banding && !(event->modifiers() & Qt::ControlModifier)) {
        m_selection.clear();
        showSelectionFrames();
        emit selectionChanged();
    }
}

bool frmChild::cancelDrag()
{
    if (clsMover && clsMover->cancelDrag())
        return true;
    if (!m_banding && !m_creating)
        return false;
    m_banding = false;
    m_creating = false;
    OutlineOverlay::forSurface(m_surface)->clearOutline();
    return true;
}

void frmChild::surfaceMoved(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = wholePixels(event);
    if (m_banding) {
        m_createRect.Right = p.x();
        m_createRect.Bottom = p.y();
        OutlineOverlay::forSurface(m_surface)->showOutline(m_createRect);
        return;
    }
    if (!m_armed || !m_creating)
        return;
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
    if (std::exchange(m_banding, false) && event->button() == Qt::LeftButton) {
        finishRubberBand(event);
        return;
    }
    // The release of a press on a control that came here is the control's.
    if (!m_armed && controlUnder(m_controls, wholePixels(event))) {
        if (event->button() == Qt::RightButton)
            m_host.controlMenu().popupControlMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton && m_armed && std::exchange(m_creating, false)) {
        setToolArmed(false);
        placeFromBand();
        m_host.toolbox().resetToolboxToSelect();
        return;
    }
    m_host.properties().loadProperties(refOfTag(m_tag), refOfTag(m_tag), QStringLiteral("MouseUp"));
}

void frmChild::finishRubberBand(QMouseEvent *event)
{
    const Rect band = orderedRect(m_createRect);
    const QRect area(QPoint(band.Left, band.Top), QPoint(band.Right, band.Bottom));
    QList<QWidget *> touched;
    if (band.width() > 0 || band.height() > 0) {
        for (const QPointer<QWidget> &control : m_controls) {
            if (!control)
                continue;
            // A control of no width or no height is touched through its mark.
            const QRect geometry = control->geometry();
            if ((geometry.isEmpty() ? zeroSizeMarker(geometry) : geometry).intersects(area))
                touched << control;
        }
    }
    if (touched.isEmpty()) {
        // A click on the empty surface: the grid shows the window.
        m_host.properties().loadProperties(refOfTag(m_tag), refOfTag(m_tag),
                                           QStringLiteral("MouseUp"));
        return;
    }
    QList<QWidget *> chosen = selection();
    if (!(event->modifiers() & Qt::ControlModifier))
        chosen.clear();
    for (QWidget *control : touched) {
        if (!chosen.contains(control))
            chosen << control;
    }
    setSelection(chosen, touched.front());
}

void frmChild::placeFromBand()
{
    const std::optional<ControlType> tool = m_host.toolbox().currentTool();
    const ControlTypeInfo *info = tool ? &controlInfo(*tool) : nullptr;
    if (!info || !info->hasCounter)
        return;
    const QString n = QString::number(nextElementIndex(info->type));
    const QString word = QLatin1StringView(info->word);
    const QString caption = word + u' ' + n;
    const QString listName = info->spacedListName ? caption : word + n;
    // A band dragged up or to the left is put in order first, so it places what it shows.
    const Rect band = orderedRect(m_createRect);
    if (addControl(QLatin1StringView(info->typeName), listName, clampToInt16(band.Left),
                   clampToInt16(band.Top), clampToInt16(band.width()), clampToInt16(band.height()),
                   caption) < 0)
        return;
    const QString tag =
        makeTag(QString::fromLatin1(info->typeName), m_model.controls.back().recordIndex);
    // The new control, with the handles round it, is the selection the keys work on.
    if (QWidget *placed = m_byTag.value(tag)) {
        m_selection = {placed};
        noteSelected(placed);
    }
    showSelectionFrames();
    m_undoStack->push(new PresenceCommand(*this, QStringLiteral("Place ") + controlId(tag), {tag},
                                          PresenceCommand::Direction::Added));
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
    constexpr int kLast = std::numeric_limits<int>::max();
    const int counter = state.counters.of(type);
    int index = counter < kLast ? counter + 1 : kLast;
    // Deleting an older control lowers the counter below elements still alive: step past them
    // and past Ids the window's controls already carry (the grid may have renamed one).
    const auto idInUse = [&](int k) {
        const QString id = word + QString::number(k);
        if (m_placingIds)
            return m_placingIds->contains(id);
        for (const PlacedControl &placed : m_model.controls) {
            if (placed.recordIndex > 0 &&
                placed.recordIndex < int(state.ControlProperties.size()) &&
                state.ControlProperties[placed.recordIndex].sId == id)
                return true;
        }
        return false;
    };
    while (index < kLast && (elementInUse(type, index) || idInUse(index)))
        ++index;
    return index;
}

frmChild::PlacingMany::PlacingMany(frmChild &window)
    : m_window(window)
{
    if (m_window.m_placingIds)
        return;
    const AppState &state = m_window.m_host.context().state;
    QHash<QString, int> ids;
    for (const PlacedControl &placed : m_window.m_model.controls) {
        if (placed.recordIndex > 0 && placed.recordIndex < int(state.ControlProperties.size()))
            ++ids[state.ControlProperties[std::size_t(placed.recordIndex)].sId];
    }
    m_window.m_placingIds = std::move(ids);
    m_engaged = true;
    m_placedBefore = m_window.m_controls.size();
    // The controls placed go into layers of their own, shown once at the end: a control shown
    // on a hidden parent costs nothing until then.
    m_window.m_hiddenLayersFrom = m_window.m_layers.size();
}

frmChild::PlacingMany::~PlacingMany()
{
    if (!m_engaged)
        return;
    m_window.m_placingIds.reset();
    m_window.m_host.documents().addObjectListEntries(std::exchange(m_window.m_pendingEntries, {}));
    const std::size_t hiddenFrom = std::exchange(m_window.m_hiddenLayersFrom, SIZE_MAX);
    // Showing a layer notes each of its controls for repainting on its own, and at paint time
    // each noted control works out what its siblings above it cover. The controls' area is
    // noted once instead: the notes already due are delivered first, and those the showing
    // leaves behind are dropped.
    if (hiddenFrom < m_window.m_layers.size()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        for (std::size_t i = hiddenFrom; i < m_window.m_layers.size(); ++i)
            m_window.m_layers[i]->show();
        QCoreApplication::removePostedEvents(nullptr, QEvent::UpdateLater);
        m_window.m_controlsHost->update();
    }
    if (m_window.clsMover && m_window.m_controls.size() > m_placedBefore)
        m_window.clsMover->AttachControl(m_window.m_controls.back());
}

void frmChild::aboutToApplyRecords(std::size_t records)
{
    constexpr std::size_t kManyRecords = 64;
    if (records < kManyRecords)
        return;
    // Until the window next paints, whatever changes inside an area already due for a repaint
    // is not noted again: a control moved, shown or restyled costs next to nothing. Growing the
    // host by a pixel and back is the public way to have the whole of it due, as one region.
    const QSize size = m_controlsHost->size();
    m_controlsHost->resize(size.width(), size.height() + 1);
    m_controlsHost->resize(size);
}

void frmChild::setPlacedControlId(int recordIndex, const QString &id)
{
    AppState &state = m_host.context().state;
    if (recordIndex <= 0 || recordIndex >= int(state.ControlProperties.size()))
        return;
    QString &stored = state.ControlProperties[std::size_t(recordIndex)].sId;
    if (m_placingIds) {
        if (--(*m_placingIds)[stored] <= 0)
            m_placingIds->remove(stored);
        ++(*m_placingIds)[id];
    }
    stored = id;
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
    state.counters.of(info->type) = k;
    const int recordIndex = state.nextControlIndex();
    const QString tag = makeTag(typeName, recordIndex);

    QWidget *control = createDrawnControl(info->type, layerForNewControl());
    if (!control)
        return -1;
    setElementIndex(control, k);
    const int stored = addControlRecord(state, left, top, width, height, tag, caption);
    if (m_placingIds && stored > 0) // as nextElementIndex reads records: from 1
        ++(*m_placingIds)[state.ControlProperties[std::size_t(stored)].sId];
    // A size the control cannot take (negative) leaves it at its template size; the record
    // keeps what it was given.
    control->setGeometry(left, top, width >= 0 ? width : control->width(),
                         height >= 0 ? height : control->height());
    setControlTag(control, tag);
    // Made last in the last layer, the control is already on top: a raise() would look for it
    // among every sibling.
    setDrawnCaption(control, caption);
    // In a layer that shows at the end of a read, the control shows with it: showing it now
    // would prepare it twice.
    if (!control->parentWidget()->isHidden())
        control->show();
    m_guard->guard(control);

    m_model.controls.push_back({info->type, k, recordIndex, true});
    m_controls.emplace_back(control);
    m_byTag.insert(tag, control);
    m_liveElements.insert(elementKey(info->type, k));

    if (clsMover && !m_placingIds)
        clsMover->AttachControl(control);
    QString entry = listName + QStringLiteral("    (") + typeName + u')';
    if (m_placingIds)
        m_pendingEntries.push_back({std::move(entry), refOfTag(tag), refOfTag(m_tag)});
    else
        m_host.documents().addObjectListEntry(entry, refOfTag(tag), refOfTag(m_tag));
    if (!bIsLoading)
        m_host.properties().loadProperties(refOfTag(m_tag), refOfTag(tag),
                                           QStringLiteral("addControl"));
    return k;
}

void frmChild::deleteSelectedControl()
{
    QList<QWidget *> targets = selection();
    if (targets.isEmpty() && selectedControl)
        targets << selectedControl;
    if (targets.isEmpty())
        return;
    const QMessageBox::StandardButton answer = m_host.prompter().message(
        this, QLatin1StringView(kMessageTitle), QStringLiteral("Are You Sure?"),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    removeSelectedControls(QStringLiteral("Delete"));
}

void frmChild::removeSelectedControls(const QString &verb)
{
    QList<QWidget *> targets = selection();
    if (targets.isEmpty() && selectedControl)
        targets << selectedControl;
    if (targets.isEmpty())
        return;
    QStringList tags;
    QStringList ids;
    for (QWidget *control : targets) {
        tags << controlTag(control);
        ids << controlId(tags.back());
    }
    m_undoStack->push(new PresenceCommand(*this, verb + u' ' + describeControls(ids), tags,
                                          PresenceCommand::Direction::Removed));
    selectedControl = nullptr;
    m_selection.clear();
    showSelectionFrames();
    if (clsMover)
        clsMover->HideHandles();
    emit selectionChanged();
}

std::optional<std::size_t> frmChild::positionOf(const QString &tag) const
{
    const int recordIndex = getTagIndex(tag);
    for (std::size_t i = 0; i < m_model.controls.size(); ++i) {
        if (m_model.controls[i].recordIndex == recordIndex && controlTag(m_controls[i]) == tag)
            return i;
    }
    return std::nullopt;
}

std::optional<RemovedControl> frmChild::takeControl(const QString &tag)
{
    const std::optional<std::size_t> at = positionOf(tag);
    if (!at)
        return std::nullopt;
    QWidget *control = m_controls[*at];
    const RemovedControl removed{m_model.controls[*at], *at};
    if (controlInfo(removed.placed.type).hasCounter)
        --m_host.context().state.counters.of(removed.placed.type);
    m_liveElements.remove(elementKey(removed.placed.type, removed.placed.elementIndex));
    m_model.controls.erase(m_model.controls.begin() + std::ptrdiff_t(*at));
    m_controls.erase(m_controls.begin() + std::ptrdiff_t(*at));
    m_byTag.remove(tag);
    m_selection.removeAll(control);
    m_host.documents().removeObjectListEntry(refOfTag(tag));
    if (!control)
        return removed;
    // The control may be the one whose event brought us here: it leaves the window now and is
    // deleted once that event is done with it. A focused control gives its focus up first, or
    // hiding it would pass the focus on to the next control, which would select that one.
    if (QWidget *focused = QApplication::focusWidget();
        focused && (focused == control || control->isAncestorOf(focused)))
        focused->clearFocus();
    if (clsMover && clsMover->sizedControl() == control)
        clsMover->HideHandles();
    if (selectedControl == control)
        selectedControl = nullptr;
    control->hide();
    control->setParent(nullptr);
    control->deleteLater();
    showSelectionFrames();
    return removed;
}

QWidget *frmChild::restoreControl(const RemovedControl &removed)
{
    const PlacedControl &placed = removed.placed;
    const ControlTypeInfo &info = controlInfo(placed.type);
    const QString tag = makeTag(QString::fromLatin1(info.typeName), placed.recordIndex);
    const ControlRecord *record = m_host.context().state.controlRecord(tag);
    if (!record)
        return nullptr;
    const std::size_t at = std::min(removed.position, m_model.controls.size());
    QWidget *control = createDrawnControl(placed.type, layerForControlAt(at));
    if (!control)
        return nullptr;
    if (info.hasCounter)
        ++m_host.context().state.counters.of(placed.type);
    setElementIndex(control, placed.elementIndex);
    setControlTag(control, tag);
    showRecord(control, *record);
    // In the stacking order where the creation order puts it: under the control after it.
    if (at < m_controls.size() && m_controls[at])
        control->stackUnder(m_controls[at]);
    control->show();
    m_guard->guard(control);
    m_model.controls.insert(m_model.controls.begin() + std::ptrdiff_t(at), placed);
    m_controls.insert(m_controls.begin() + std::ptrdiff_t(at), control);
    m_liveElements.insert(elementKey(placed.type, placed.elementIndex));
    m_byTag.insert(tag, control);
    m_host.documents().addObjectListEntry(record->sId + QStringLiteral("    (") +
                                              QLatin1StringView(info.typeName) + u')',
                                          refOfTag(tag), refOfTag(m_tag));
    if (QWidget *layer = control->parentWidget(); layer->children().size() > kLayerMost)
        splitFullLayer(layer);
    return control;
}

void frmChild::applyControlRecord(const QString &tag, const ControlRecord &record)
{
    ControlRecord *stored = m_host.context().state.controlRecord(tag);
    if (!stored)
        return;
    const bool renamed = stored->sId != record.sId;
    *stored = record;
    if (renamed)
        m_host.documents().renameObjectListEntry(refOfTag(tag), record.sId);
    if (QWidget *control = m_byTag.value(tag))
        showRecord(control, record);
    m_host.properties().objectChanged(refOfTag(tag));
}

void frmChild::controlRecordsApplied()
{
    if (clsMover)
        clsMover->followControl();
    showSelectionFrames();
}

WindowState frmChild::designState() const
{
    const WindowRecord *record = m_host.context().state.windowRecord(m_tag);
    return {record ? *record : WindowRecord(), size()};
}

void frmChild::applyWindowState(const WindowState &state)
{
    const QScopedValueRollback guard(m_applyingEdit, true);
    if (state.outer.isValid() && state.outer != size())
        resize(state.outer);
    WindowRecord *record = m_host.context().state.windowRecord(m_tag);
    if (!record)
        return;
    const int node = record->iNodeIndex; // the tree keeps its own count
    *record = state.record;
    record->iNodeIndex = node;
    // The title and the object list show the caption, or the Id of a window without one.
    const QString shownCaption = record->sCaption.isEmpty() ? record->sId : record->sCaption;
    setWindowTitle(shownCaption);
    m_host.documents().renameObjectListEntry(refOfTag(m_tag), shownCaption);
    m_host.properties().windowSizeChanged(refOfTag(m_tag), record->iPosWidth, record->iPosHeight);
    m_host.properties().objectChanged(refOfTag(m_tag));
}

QStringList frmChild::controlTags() const
{
    QStringList tags;
    tags.reserve(qsizetype(m_controls.size()));
    for (const QPointer<QWidget> &control : m_controls)
        tags << controlTag(control);
    return tags;
}

void frmChild::applyControlOrder(const QStringList &tags)
{
    std::vector<PlacedControl> placed;
    std::vector<QPointer<QWidget>> controls;
    for (const QString &tag : tags) {
        const std::optional<std::size_t> at = positionOf(tag);
        if (!at)
            continue;
        placed.push_back(m_model.controls[*at]);
        controls.push_back(m_controls[*at]);
    }
    if (placed.size() != m_model.controls.size())
        return; // not the same controls: nothing is reordered
    m_model.controls = std::move(placed);
    m_controls = std::move(controls);
    restackLayers();
    showSelectionFrames();
}

// ---- layers ---------------------------------------------------------------------------------

bool frmChild::isControlLayer(const QObject *object) const
{
    return object == m_controlsHost ||
           std::find(m_layers.begin(), m_layers.end(), object) != m_layers.end();
}

QWidget *frmChild::addLayer(std::size_t at)
{
    auto *layer = new DrawnControlLayer(m_controlsHost);
    layer->setObjectName(QStringLiteral("controlLayer"));
    layer->setFocusPolicy(Qt::NoFocus);
    layer->setGeometry(m_surface->rect());
    layer->installEventFilter(this);
    at = std::min(at, m_layers.size());
    if (at < m_layers.size())
        layer->stackUnder(m_layers[at]);
    m_layers.insert(m_layers.begin() + std::ptrdiff_t(at), layer);
    // A layer made while many controls are placed waits for the end of the placing.
    if (at < m_hiddenLayersFrom)
        layer->show();
    return layer;
}

QWidget *frmChild::layerForNewControl()
{
    const bool placing = m_hiddenLayersFrom != SIZE_MAX;
    if (m_layers.empty() || m_layers.back()->children().size() >= kLayerFill ||
        (placing && m_layers.size() <= m_hiddenLayersFrom))
        return addLayer(m_layers.size());
    return m_layers.back();
}

QWidget *frmChild::layerForControlAt(std::size_t at)
{
    // With the control now at `at`, so it goes under it; at the end, on top of the last.
    if (at < m_controls.size() && m_controls[at])
        return m_controls[at]->parentWidget();
    return layerForNewControl();
}

void frmChild::splitFullLayer(QWidget *layer)
{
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

void frmChild::restackLayers()
{
    const QScopedValueRollback guard(m_relayering, true);
    const KeepingFocus keep;
    const std::size_t needed =
        (m_controls.size() + std::size_t(kLayerFill) - 1) / std::size_t(kLayerFill);
    while (m_layers.size() < needed)
        addLayer(m_layers.size());
    for (std::size_t first = 0; first < m_controls.size(); first += std::size_t(kLayerFill)) {
        QWidget *layer = m_layers[first / std::size_t(kLayerFill)];
        const std::size_t end = std::min(m_controls.size(), first + std::size_t(kLayerFill));
        // Only a layer whose run changed is stacked again: raising walks its children.
        bool inOrder = layer->children().size() == qsizetype(end - first);
        for (std::size_t i = first; i < end && inOrder; ++i)
            inOrder = layer->children()[qsizetype(i - first)] == m_controls[i].data();
        if (inOrder)
            continue;
        for (std::size_t i = first; i < end; ++i) {
            QWidget *control = m_controls[i];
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
            m_layers[i]->removeEventFilter(this);
            m_layers[i]->deleteLater();
            m_layers.erase(m_layers.begin() + std::ptrdiff_t(i));
        }
    }
}

QString frmChild::controlId(const QString &tag) const
{
    const ControlRecord *record = m_host.context().state.controlRecord(tag);
    return record ? record->sId : QString();
}

QSet<QString> frmChild::controlIds(const QString &exceptTag) const
{
    QSet<QString> ids;
    for (const QPointer<QWidget> &control : m_controls) {
        const QString tag = controlTag(control);
        if (tag != exceptTag)
            ids.insert(controlId(tag));
    }
    return ids;
}

QSize frmChild::usableArea() const
{
    const SurfaceLimits limits = SurfaceLimits::fromOuterSize(size());
    return {limits.maxW, limits.maxH};
}

// ---- selection ------------------------------------------------------------------------------

QList<QWidget *> frmChild::selection() const
{
    QList<QWidget *> out;
    if (selectedControl && m_selection.contains(selectedControl))
        out << selectedControl;
    for (const QPointer<QWidget> &control : m_selection) {
        if (control && control != selectedControl)
            out << control;
    }
    return out;
}

QStringList frmChild::selectedTags() const
{
    QStringList tags;
    for (QWidget *control : selection())
        tags << controlTag(control);
    return tags;
}

void frmChild::setSelection(const QList<QWidget *> &controls, QWidget *primary)
{
    m_selection.clear();
    for (QWidget *control : controls)
        m_selection << control;
    if (primary && controls.contains(primary)) {
        noteSelected(primary);
        if (clsMover)
            clsMover->AttachControl(primary);
    } else if (clsMover) {
        clsMover->HideHandles();
    }
    showSelectionFrames();
    emit selectionChanged();
}

void frmChild::toggleSelected(QWidget *control)
{
    QList<QWidget *> chosen = selection();
    if (chosen.contains(control)) {
        chosen.removeAll(control);
        // The primary goes to the control selected before it, if any is left.
        QWidget *primary = control == selectedControl ? (chosen.isEmpty() ? nullptr : chosen.back())
                                                      : selectedControl.data();
        setSelection(chosen, primary);
        return;
    }
    chosen << control;
    setSelection(chosen, control);
}

void frmChild::selectAll()
{
    QList<QWidget *> all;
    for (const QPointer<QWidget> &control : m_controls) {
        if (control)
            all << control;
    }
    if (all.isEmpty())
        return;
    setSelection(all, all.contains(selectedControl) ? selectedControl.data() : all.back());
}

void frmChild::clearSelection()
{
    m_selection.clear();
    selectedControl = nullptr;
    if (clsMover)
        clsMover->HideHandles();
    showSelectionFrames();
    emit selectionChanged();
}

void frmChild::showSelectionFrames()
{
    std::vector<QRect> frames;
    for (const QPointer<QWidget> &control : m_selection) {
        if (control && control != selectedControl)
            frames.push_back(control->geometry());
    }
    OutlineOverlay::forSurface(m_surface)->showFrames(frames);
}

// ---- commands from gestures, menus and keys -------------------------------------------------

void frmChild::pushBoundsChange(const QList<QWidget *> &controls, const std::vector<QRect> &bounds,
                                const QString &text, const MergeKey &mergeKey)
{
    AppState &state = m_host.context().state;
    std::vector<ControlChange> changes;
    QStringList ids;
    for (qsizetype i = 0; i < controls.size() && std::size_t(i) < bounds.size(); ++i) {
        const QString tag = controlTag(controls[i]);
        const ControlRecord *record = state.controlRecord(tag);
        if (!record)
            continue;
        ControlRecord after = *record;
        const QRect &r = bounds[std::size_t(i)];
        after.iPosLeft = clampToInt16(r.x());
        after.iPosTop = clampToInt16(r.y());
        after.iPosWidth = clampToInt16(r.width());
        after.iPosHeight = clampToInt16(r.height());
        ids << record->sId;
        if (recordBounds(after) != recordBounds(*record))
            changes.push_back({tag, *record, std::move(after)});
    }
    if (changes.empty())
        return;
    m_undoStack->push(new ControlEditCommand(*this, text + u' ' + describeControls(ids),
                                             std::move(changes), mergeKey));
    const QRect primary = bounds.front();
    m_host.properties().updateSizeLabels(primary.left(), primary.top(),
                                         primary.left() + primary.width(),
                                         primary.top() + primary.height());
}

void frmChild::sizerDragEnded(QWidget *control, const QRect &before, bool moved)
{
    QList<QWidget *> changed{control};
    std::vector<QRect> bounds{control->geometry()};
    if (moved) {
        // The other selected controls go the same way as the one dragged; the drag already kept
        // the selection's outer box on the window (moveBox), so they take the delta unchanged.
        const QPoint delta = control->geometry().topLeft() - before.topLeft();
        for (QWidget *other : selection()) {
            if (other == control)
                continue;
            changed << other;
            bounds.push_back(other->geometry().translated(delta));
        }
    }
    pushBoundsChange(changed, bounds, moved ? QStringLiteral("Move") : QStringLiteral("Resize"));
}

void frmChild::arrangeSelection(ArrangeKind kind, const QString &text)
{
    const QList<QWidget *> chosen = selection();
    if (chosen.isEmpty())
        return;
    std::vector<QRect> rects;
    for (QWidget *control : chosen)
        rects.push_back(control->geometry());
    pushBoundsChange(chosen, arrangeRects(kind, rects, 0, usableArea()), text);
}

void frmChild::nudgeSelection(NudgeKey key, int step, bool resize)
{
    const QList<QWidget *> chosen = selection();
    if (chosen.isEmpty())
        return;
    std::vector<QRect> rects;
    for (QWidget *control : chosen)
        rects.push_back(control->geometry());
    // A run of arrow keys on the same controls is one command.
    pushBoundsChange(chosen, nudgedRects(rects, key, step, resize, usableArea()),
                     resize ? QStringLiteral("Resize") : QStringLiteral("Move"),
                     MergeKey::nudge(resize));
}

void frmChild::bringSelectionToFront(bool front)
{
    const QStringList tags = selectedTags();
    if (tags.isEmpty())
        return;
    const QStringList before = controlTags();
    std::vector<std::size_t> chosen;
    for (const QString &tag : tags) {
        if (const qsizetype at = before.indexOf(tag); at >= 0)
            chosen.push_back(std::size_t(at));
    }
    const std::vector<std::size_t> order = front ? orderToFront(std::size_t(before.size()), chosen)
                                                 : orderToBack(std::size_t(before.size()), chosen);
    QStringList after;
    for (std::size_t i : order)
        after << before[qsizetype(i)];
    if (after == before)
        return;
    m_undoStack->push(new OrderCommand(
        *this, front ? QStringLiteral("Bring to Front") : QStringLiteral("Send to Back"), before,
        after));
}

bool frmChild::designKey(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (const std::optional<NudgeKey> key = nudgeKey(event->key())) {
        const int grid = std::max<int>(1, m_host.context().state.AppSettings.GridSize);
        nudgeSelection(*key, ctrl ? 1 : grid, shift);
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
        // Only what shows as selected: a click on the empty surface hid the handles, and the
        // key must not remove a control the user no longer sees chosen.
        if (!selection().isEmpty())
            deleteSelectedControl();
        return true;
    case Qt::Key_Escape:
        // What is under way ends first: a drag goes back to where it began, a band goes.
        if (cancelDrag())
            return true;
        if (m_armed) {
            setToolArmed(false);
            m_host.toolbox().resetToolboxToSelect();
        } else {
            clearSelection();
        }
        return true;
    case Qt::Key_A:
        if (!ctrl)
            return false;
        selectAll();
        return true;
    default:
        return false;
    }
}

QWidget *frmChild::controlByTag(const QString &tag) const
{
    return m_byTag.value(tag);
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

void frmChild::noteSelected(QWidget *control)
{
    selectedControl = control;
    selectedTag = controlTag(control);
}

void frmChild::selectControl(QWidget *control)
{
    // Only this window's own living controls can be selected here.
    if (control && isDrawnControl(control) && m_byTag.value(controlTag(control)) == control)
        controlPressed(control, Qt::LeftButton, Qt::NoModifier);
}

void frmChild::controlPressed(QWidget *control, Qt::MouseButton button,
                              Qt::KeyboardModifiers modifiers)
{
    const DrawnControlTemplate *row = drawnTemplate(drawnControlType(control));
    if (!row)
        return;
    if (button == Qt::LeftButton && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))) {
        toggleSelected(control);
        return;
    }
    // A left press focuses a control the way a click would, before its press is handled; one
    // that takes no focus gives it to the surface, where the design keys work.
    if (button == Qt::LeftButton && row->takesFocus && !control->hasFocus())
        control->setFocus(Qt::MouseFocusReason);
    else if (!row->takesFocus)
        m_surface->setFocus(Qt::MouseFocusReason);
    const QString tag = controlTag(control);
    if (row->pressLoadsGrid)
        m_host.properties().loadProperties(refOfTag(m_tag), refOfTag(tag),
                                           QStringLiteral("MouseDown"));
    noteSelected(control);
    // A press on a control outside the selection selects it alone; one inside keeps the
    // selection (to drag it, or to delete it from the context menu) and makes it the primary.
    if (!m_selection.contains(control)) {
        m_selection.clear();
        m_selection << control;
    }
    if (button == Qt::LeftButton && clsMover)
        clsMover->AttachControl(control);
    if (button == Qt::RightButton && row->rightPressTakesFocus)
        control->setFocus(Qt::MouseFocusReason);
    showSelectionFrames();
    emit selectionChanged();
}

void frmChild::controlFocused(QWidget *control)
{
    if (m_relayering)
        return;
    const DrawnControlTemplate *row = drawnTemplate(drawnControlType(control));
    if (!row || !row->takesFocus)
        return;
    noteSelected(control);
    if (row->focusLoadsGrid)
        m_host.properties().loadProperties(refOfTag(m_tag), refOfTag(controlTag(control)),
                                           QStringLiteral("GotFocus"));
}

} // namespace panecraft
