// frmChild: the design window. The surface turns mouse gestures into selection, a creation
// band and placements; the window keeps its record's size and asks to be saved on closing.
#include "designer/design_window.h"

#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "designer/control_layers.h"
#include "designer/control_sizer.h"
#include "designer/design_grid.h"
#include "designer/design_host.h"
#include "designer/drawn_controls.h"
#include "designer/mouse_position.h"
#include "designer/outline_overlay.h"
#include "document/document_commands.h"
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

// The topmost control at `p` on the surface, by its rectangle or, for one of no width or no
// height, by its mark. A press reaches the surface over a control only when the control sits
// in a lower layer (a layer is as large as the surface and takes the presses over all of it)
// or has no area of its own.
QWidget *controlUnder(const WindowModel &model, const QHash<ObjectRef, QPointer<QWidget>> &widgets,
                      QPoint p)
{
    for (auto it = model.controls.rbegin(); it != model.controls.rend(); ++it) {
        QWidget *control = widgets.value(WindowDocument::refOf(*it));
        if (control && !control->isHidden() &&
            (control->geometry().contains(p) || onZeroSizeMarker(control, p)))
            return control;
    }
    return nullptr;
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
    m_layers = std::make_unique<ControlLayers>(m_controlsHost, this);

    m_document = new WindowDocument(m_host.context().state, this);
    connect(m_document->undoStack(), &QUndoStack::cleanChanged, this, [this] { showTitle(); });
    connect(m_document, &WindowDocument::inserted, this, &frmChild::controlsInserted);
    connect(m_document, &WindowDocument::removed, this, &frmChild::controlsRemoved);
    connect(m_document, &WindowDocument::changed, this, &frmChild::controlsChanged);
    connect(m_document, &WindowDocument::reordered, this, &frmChild::controlsReordered);
    connect(m_document, &WindowDocument::windowChanged, this, &frmChild::windowStateChanged);
    connect(m_document, &WindowDocument::placingManyStarted, this, &frmChild::placingManyStarted);
    connect(m_document, &WindowDocument::placingManyFinished, this, &frmChild::placingManyFinished);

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
                    m_host.properties().loadProperties(windowRef(), windowRef(),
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
    // The document and its stack go first: clearing the stack on its way out reports a change
    // of its clean state, which must not reach a window that is half gone.
    disconnect(m_document->undoStack(), nullptr, this, nullptr);
    disconnect(m_document, nullptr, this, nullptr);
    delete m_document;
    m_document = nullptr;
    delete m_guard;
    m_guard = nullptr;
    clsMover.reset();
    m_surface->removeEventFilter(this);
    m_controlsHost->removeEventFilter(this);
    m_layers.reset();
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
    clsMover->dragEnded = [this](QWidget *control, const QRect &before, const QRect &after,
                                 bool moved) { sizerDragEnded(control, before, after, moved); };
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
    const std::optional<ObjectRef> ref = tag.isEmpty() ? std::nullopt : objectRefFromTag(tag);
    m_document->setWindowRecord(ref ? ref->record : 0);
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
    if (m_tag.isEmpty() || !m_document)
        return;
    AppState &state = m_host.context().state;
    const std::int16_t w = pixelsToDlgUnits(width(), state.pixelsPerDlgUnit);
    const std::int16_t h = pixelsToDlgUnits(height(), state.pixelsPerDlgUnit);
    WindowRecord *record = m_document->windowRecord();
    // A resize by the user is a command, whose redo stores the size; the events of one drag
    // on the frame make one command. The reader's resizes, and an undo's own, are not.
    const bool byUser =
        !m_applyingEdit && !bIsLoading && record && before.isValid() && before != size();
    if (byUser) {
        WindowRecord after = *record;
        after.iPosWidth = w;
        after.iPosHeight = h;
        const MergeKey mergeKey = QGuiApplication::mouseButtons() != Qt::NoButton
                                      ? MergeKey::frameDrag(m_framePresses)
                                      : MergeKey{};
        undoStack()->push(new WindowEditCommand(*m_document,
                                                QStringLiteral("Resize ") + record->sId,
                                                {*record, before}, {after, size()}, mergeKey));
        return;
    }
    // The reader's size and an undo's come through the document, which stored the record.
    m_document->noteOuterSize(size());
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
    if (event->type() == QEvent::WindowTitleChange && !m_settingTitle && m_document) {
        m_caption = windowTitle();
        if (!undoStack()->isClean())
            showTitle();
    }
}

void frmChild::showTitle()
{
    if (!m_document)
        return;
    const QScopedValueRollback guard(m_settingTitle, true);
    setWindowTitle(undoStack()->isClean() ? m_caption : m_caption + u'*');
}

void frmChild::markSaved()
{
    if (m_document)
        undoStack()->setClean();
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
        m_host.documents().removeTreeNode(windowRef());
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
        if (m_layers)
            m_layers->fitTo(m_surface->rect());
    }
    // The layers lie over the whole surface: what reaches them is the surface's (they sit at
    // its origin, so their positions are its positions).
    if (watched == m_surface || (m_layers && m_layers->isLayer(watched))) {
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
        if (QWidget *control = controlUnder(model(), m_widgets, wholePixels(event))) {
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
    if (!m_armed && controlUnder(model(), m_widgets, wholePixels(event))) {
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
    m_host.properties().loadProperties(windowRef(), windowRef(), QStringLiteral("MouseUp"));
}

void frmChild::finishRubberBand(QMouseEvent *event)
{
    const Rect band = orderedRect(m_createRect);
    const QRect area(QPoint(band.Left, band.Top), QPoint(band.Right, band.Bottom));
    QList<QWidget *> touched;
    if (band.width() > 0 || band.height() > 0) {
        for (const QPointer<QWidget> &control : controls()) {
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
        m_host.properties().loadProperties(windowRef(), windowRef(), QStringLiteral("MouseUp"));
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
    if (!info || !info->hasCounter || !drawnTemplate(info->type))
        return;
    const QString n = QString::number(nextElementIndex(info->type));
    const QString word = QLatin1StringView(info->word);
    const QString caption = word + u' ' + n;
    // A band dragged up or to the left is put in order first, so it places what it shows.
    const Rect band = orderedRect(m_createRect);
    NewControl control =
        newControl(info->type, clampToInt16(band.Left), clampToInt16(band.Top),
                   clampToInt16(band.width()), clampToInt16(band.height()), caption);
    control.listName = info->spacedListName ? caption : word + n;
    auto *command = new PresenceCommand(*m_document, QStringLiteral("Place"), {control});
    undoStack()->push(command);
    if (command->refs().empty())
        return;
    // The new control, with the handles round it, is the selection the keys work on.
    if (QWidget *placed = controlOf(command->refs().front())) {
        m_selection = {placed};
        noteSelected(placed);
    }
    showSelectionFrames();
}

// ---- placing and deleting ---------------------------------------------------------------

NewControl frmChild::newControl(ControlType type, std::int16_t left, std::int16_t top,
                                std::int16_t width, std::int16_t height,
                                const QString &caption) const
{
    NewControl control;
    control.type = type;
    control.left = clampToInt16(left + iLeft);
    control.top = clampToInt16(top + iTop);
    control.width = width;
    control.height = height == 0 ? std::int16_t(kClickHeight) : height;
    control.caption = caption;
    return control;
}

int frmChild::addControl(const QString &typeName, const QString &listName, std::int16_t left,
                         std::int16_t top, std::int16_t width, std::int16_t height,
                         const QString &caption)
{
    const ControlTypeInfo *info = findByTypeName(typeName);
    if (!info || !info->hasCounter || !drawnTemplate(info->type))
        return -1;
    NewControl control = newControl(info->type, left, top, width, height, caption);
    control.listName = listName;
    const std::vector<ObjectRef> made = m_document->createControls({control});
    if (made.empty())
        return -1;
    return model().controls.back().elementIndex;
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
    std::vector<ObjectRef> refs;
    QStringList ids;
    for (QWidget *control : targets) {
        refs.push_back(refOf(control));
        ids << controlId(refs.back());
    }
    undoStack()->push(
        new PresenceCommand(*m_document, verb + u' ' + describeControls(ids), std::move(refs)));
    selectedControl = nullptr;
    m_selection.clear();
    showSelectionFrames();
    if (clsMover)
        clsMover->HideHandles();
    emit selectionChanged();
}

std::optional<RemovedControl> frmChild::takeControl(const QString &tag)
{
    const std::optional<ObjectRef> ref = objectRefFromTag(tag);
    if (!ref)
        return std::nullopt;
    const std::vector<RemovedControl> taken = m_document->takeControls({*ref});
    if (taken.empty())
        return std::nullopt;
    return taken.front();
}

QWidget *frmChild::restoreControl(const RemovedControl &removed)
{
    const std::vector<ObjectRef> back = m_document->restoreControls({removed});
    return back.empty() ? nullptr : controlOf(back.front());
}

void frmChild::applyControlRecord(const QString &tag, const ControlRecord &record)
{
    if (const std::optional<ObjectRef> ref = objectRefFromTag(tag))
        m_document->setControlRecords({{*ref, record}});
}

WindowState frmChild::designState() const
{
    const WindowRecord *record = m_document->windowRecord();
    return {record ? *record : WindowRecord(), size()};
}

QStringList frmChild::controlTags() const
{
    QStringList tags;
    tags.reserve(qsizetype(model().controls.size()));
    for (const PlacedControl &placed : model().controls)
        tags << tagText(WindowDocument::refOf(placed));
    return tags;
}

void frmChild::applyControlOrder(const QStringList &tags)
{
    std::vector<ObjectRef> order;
    for (const QString &tag : tags) {
        if (const std::optional<ObjectRef> ref = objectRefFromTag(tag))
            order.push_back(*ref);
    }
    m_document->setOrder(order);
}

std::vector<QPointer<QWidget>> frmChild::controls() const
{
    std::vector<QPointer<QWidget>> out;
    out.reserve(model().controls.size());
    for (const PlacedControl &placed : model().controls)
        out.push_back(m_widgets.value(WindowDocument::refOf(placed)));
    return out;
}

ObjectRef frmChild::refOf(const QWidget *control) const
{
    return objectRefFromTag(controlTag(control)).value_or(ObjectRef{});
}

// ---- what the document announces ----------------------------------------------------------

void frmChild::controlsInserted(const std::vector<ObjectRef> &refs, bool made)
{
    const bool placingMany = m_document->isPlacingMany();
    QWidget *last = nullptr;
    for (const ObjectRef &ref : refs) {
        const ControlRecord *record = m_document->controlRecord(ref);
        const std::optional<std::size_t> at = m_document->positionOf(ref);
        if (!record || !at)
            continue;
        // In the stacking order where the creation order puts it: under the control after it;
        // a control made last in the last layer is already on top.
        QWidget *next = *at + 1 < model().controls.size()
                            ? m_widgets.value(WindowDocument::refOf(model().controls[*at + 1]))
                            : nullptr;
        DrawnControl *control = createDrawnControl(ref.type, next ? next->parentWidget()
                                                                  : m_layers->layerForNewControl());
        if (!control)
            continue;
        const QString tag = tagText(ref);
        setElementIndex(control, model().controls[*at].elementIndex);
        setControlTag(control, tag);
        showRecord(control, *record);
        if (next)
            control->stackUnder(next);
        // In a layer that shows at the end of a read, the control shows with it: showing it now
        // would prepare it twice.
        if (!control->parentWidget()->isHidden())
            control->show();
        m_guard->guard(control);
        m_widgets.insert(ref, control);
        m_layers->splitIfFull(control->parentWidget());
        last = control;
    }
    // A control placed now takes the handles and shows in the grid; one brought back by an
    // undo or redo leaves the selection as it is.
    if (!made || !last)
        return;
    if (clsMover && !placingMany)
        clsMover->AttachControl(last);
    if (!bIsLoading)
        m_host.properties().loadProperties(windowRef(), refOf(last), QStringLiteral("addControl"));
}

void frmChild::controlsRemoved(const std::vector<ObjectRef> &refs)
{
    for (const ObjectRef &ref : refs) {
        QWidget *control = m_widgets.take(ref);
        if (!control)
            continue;
        m_selection.removeAll(control);
        // The control may be the one whose event brought us here: it leaves the window now and
        // is deleted once that event is done with it. A focused control gives its focus up
        // first, or hiding it would pass the focus on to the next control, which would select
        // that one.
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
    }
    showSelectionFrames();
}

void frmChild::controlsChanged(const std::vector<ObjectRef> &refs)
{
    constexpr std::size_t kManyRecords = 64;
    if (refs.size() >= kManyRecords) {
        // With many, the controls repaint once, as one area, instead of each working out what
        // its move uncovers among its siblings: until the window next paints, whatever changes
        // inside an area already due for a repaint is not noted again. Growing the host by a
        // pixel and back is the public way to have the whole of it due, as one region.
        const QSize size = m_controlsHost->size();
        m_controlsHost->resize(size.width(), size.height() + 1);
        m_controlsHost->resize(size);
    }
    for (const ObjectRef &ref : refs) {
        const ControlRecord *record = m_document->controlRecord(ref);
        if (QWidget *control = m_widgets.value(ref); control && record)
            showRecord(control, *record);
    }
    if (clsMover)
        clsMover->followControl();
    showSelectionFrames();
}

void frmChild::controlsReordered()
{
    m_layers->restack(controls());
    showSelectionFrames();
}

void frmChild::windowStateChanged()
{
    const QScopedValueRollback guard(m_applyingEdit, true);
    if (const QSize outer = m_document->outerSize(); outer.isValid() && outer != size())
        resize(outer);
    const WindowRecord *record = m_document->windowRecord();
    if (!record)
        return;
    // The title shows the caption, or the Id of a window without one.
    setWindowTitle(record->sCaption.isEmpty() ? record->sId : record->sCaption);
}

void frmChild::placingManyStarted()
{
    m_placedBefore = model().controls.size();
    // The controls placed go into layers of their own, shown once at the end: a control shown
    // on a hidden parent costs nothing until then.
    m_layers->hideNewLayers();
}

void frmChild::placingManyFinished()
{
    m_layers->showHidden();
    if (clsMover && model().controls.size() > m_placedBefore)
        clsMover->AttachControl(m_widgets.value(WindowDocument::refOf(model().controls.back())));
}

QString frmChild::controlId(const ObjectRef &ref) const
{
    const ControlRecord *record = m_document->controlRecord(ref);
    return record ? record->sId : QString();
}

QSet<QString> frmChild::controlIds(const QString &exceptTag) const
{
    return m_document->controlIds(objectRefFromTag(exceptTag).value_or(ObjectRef{}));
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
    for (const QPointer<QWidget> &control : controls()) {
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
    std::vector<ControlChange> changes;
    QStringList ids;
    for (qsizetype i = 0; i < controls.size() && std::size_t(i) < bounds.size(); ++i) {
        const ObjectRef ref = refOf(controls[i]);
        const ControlRecord *record = m_document->controlRecord(ref);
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
            changes.push_back({ref, *record, std::move(after)});
    }
    if (changes.empty())
        return;
    undoStack()->push(new ControlEditCommand(*m_document, text + u' ' + describeControls(ids),
                                             std::move(changes), mergeKey));
    const QRect primary = bounds.front();
    m_host.properties().updateSizeLabels(primary.left(), primary.top(),
                                         primary.left() + primary.width(),
                                         primary.top() + primary.height());
}

void frmChild::sizerDragEnded(QWidget *control, const QRect &before, const QRect &after, bool moved)
{
    QList<QWidget *> changed{control};
    std::vector<QRect> bounds{after};
    if (moved) {
        // The other selected controls go the same way as the one dragged; the drag already kept
        // the selection's outer box on the window (moveBox), so they take the delta unchanged.
        const QPoint delta = after.topLeft() - before.topLeft();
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
    std::vector<std::size_t> chosen;
    for (QWidget *control : selection()) {
        if (const std::optional<std::size_t> at = m_document->positionOf(refOf(control)))
            chosen.push_back(*at);
    }
    if (chosen.empty())
        return;
    const std::vector<ObjectRef> before = m_document->controlRefs();
    const std::vector<std::size_t> order =
        front ? orderToFront(before.size(), chosen) : orderToBack(before.size(), chosen);
    std::vector<ObjectRef> after;
    after.reserve(order.size());
    for (std::size_t i : order)
        after.push_back(before[i]);
    if (after == before)
        return;
    undoStack()->push(new OrderCommand(
        *m_document, front ? QStringLiteral("Bring to Front") : QStringLiteral("Send to Back"),
        before, after));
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
    const std::optional<ObjectRef> ref = objectRefFromTag(tag);
    return ref ? m_widgets.value(*ref) : nullptr;
}

QWidget *frmChild::controlAt(ControlType type, int index) const
{
    const std::optional<ObjectRef> ref = m_document->controlAt(type, index);
    return ref ? m_widgets.value(*ref) : nullptr;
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
    if (control && isDrawnControl(control) && m_widgets.value(refOf(control)) == control)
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
        m_host.properties().loadProperties(windowRef(), refOf(control),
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
    if (m_layers->isRelayering())
        return;
    const DrawnControlTemplate *row = drawnTemplate(drawnControlType(control));
    if (!row || !row->takesFocus)
        return;
    noteSelected(control);
    if (row->focusLoadsGrid)
        m_host.properties().loadProperties(windowRef(), refOf(control), QStringLiteral("GotFocus"));
}

} // namespace panecraft
