// frmChild: the design window. The surface turns mouse gestures into selection, a creation
// band and placements; the window keeps its record's size and asks to be saved on closing.
#include "designer/design_window.h"

#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "designer/caption_editor.h"
#include "designer/control_input_guard.h"
#include "designer/control_layers.h"
#include "designer/control_sizer.h"
#include "designer/design_grid.h"
#include "designer/design_host.h"
#include "designer/design_selection.h"
#include "designer/disk_bar.h"
#include "designer/drawn_control_accessibility.h"
#include "designer/drawn_controls.h"
#include "designer/kept_bar.h"
#include "designer/mouse_position.h"
#include "designer/outline_overlay.h"
#include "designer/surface_gestures.h"
#include "document/document_commands.h"
#include "model/control_ids.h"
#include "model/dialog_units.h"
#include "model/file_rules.h"
#include "model/usual_sizes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSet>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace panecraft {

namespace {

// 185 twips from the main window's client edge, and 8000 x 5000 twips outside.
constexpr int kFirstOffset = 12;
constexpr QSize kOuterSizeAtLoad(533, 333);
constexpr int kClickHeight = 20;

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

QMimeData *toolDragData(ControlType type)
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kToolMimeType), QByteArray(controlInfo(type).typeName));
    return data;
}

std::optional<ControlType> draggedTool(const QMimeData *data)
{
    const QString mime = QString::fromLatin1(kToolMimeType);
    if (!data || !data->hasFormat(mime))
        return std::nullopt;
    const ControlTypeInfo *info = findByTypeName(QString::fromLatin1(data->data(mime)));
    if (!info || !info->toolName || !info->hasCounter || !drawnTemplate(info->type))
        return std::nullopt;
    return info->type;
}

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
    // The surface stands in a column under the kept strip, so the strip never covers a
    // control or a handle; without the strip the surface is all there is.
    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("designColumn"));
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The column asks nothing of the window's size: the design's size is the window's.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    m_surface = new QWidget(m_column);
    m_surface->setObjectName(QStringLiteral("designSurface"));
    m_surface->setMouseTracking(false);
    // The surface takes the focus when pressed, so the design keys reach it.
    m_surface->setFocusPolicy(Qt::ClickFocus);
    m_surface->installEventFilter(this);
    // Tools dragged from the toolbox land here, whatever control lies under the pointer.
    m_surface->setAcceptDrops(true);
    column->addWidget(m_surface);
    m_column->setFocusProxy(m_surface);
    setWidget(m_column);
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
    m_selection = std::make_unique<DesignSelection>(
        m_surface, DesignSelection::Hooks{[this](DrawnControl *control) {
                                              if (clsMover)
                                                  clsMover->AttachControl(control);
                                          },
                                          [this] {
                                              if (clsMover)
                                                  clsMover->HideHandles();
                                          },
                                          [this] { emit selectionChanged(); }});

    m_document = new WindowDocument(m_host.context().state, this);
    m_gestures = std::make_unique<SurfaceGestures>(*this);
    m_edits = std::make_unique<SelectionEdits>(*m_document, m_host.properties());
    connect(m_document->undoStack(), &QUndoStack::cleanChanged, this, [this] { showTitle(); });
    connect(m_document, &WindowDocument::inserted, this, &frmChild::controlsInserted);
    connect(m_document, &WindowDocument::removed, this, &frmChild::controlsRemoved);
    connect(m_document, &WindowDocument::changed, this, &frmChild::controlsChanged);
    connect(m_document, &WindowDocument::reordered, this, &frmChild::controlsReordered);
    connect(m_document, &WindowDocument::windowChanged, this, &frmChild::windowStateChanged);
    connect(m_document, &WindowDocument::placingManyStarted, this, &frmChild::placingManyStarted);
    connect(m_document, &WindowDocument::placingManyFinished, this, &frmChild::placingManyFinished);

    m_guard = new ControlInputGuard(
        {[this](DrawnControl *control, Qt::MouseButton button, QPoint globalPos,
                Qt::KeyboardModifiers modifiers) {
             controlPressed(control, button, modifiers);
             m_gestures->bodyPressed(control, m_surface->mapFromGlobal(globalPos), button,
                                     modifiers);
         },
         [this](DrawnControl *, QPoint globalPos, Qt::MouseButtons buttons) {
             m_gestures->bodyMoved(m_surface->mapFromGlobal(globalPos), buttons);
         },
         [this](DrawnControl *, QPoint globalPos) {
             m_host.controlMenu().popupControlMenu(globalPos);
         },
         [this](DrawnControl *control, Qt::MouseButton button) {
             controlDoubleClicked(control, button);
         },
         [this](DrawnControl *control) { controlFocused(control); },
         [this](QKeyEvent *event) { return designKey(event); }},
        this);

    // The window taking the focus shows its own properties.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!(before & Qt::WindowActive) && (now & Qt::WindowActive) &&
                    windowRef().isValid())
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
    clsMover->dragEnded = [this](DrawnControl *control, const QRect &before, const QRect &after,
                                 bool moved) {
        m_edits->dragEnded(selection(), control, before, after, moved);
    };
    clsMover->moveBox = [this](DrawnControl *control) {
        std::vector<QRect> rects{control->geometry()};
        for (DrawnControl *other : selection())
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

void frmChild::setToolArmed(bool armed)
{
    m_armed = armed;
    m_surface->setCursor(armed ? Qt::CrossCursor : Qt::ArrowCursor);
}

bool frmChild::isToolArmed() const
{
    return m_armed;
}

void frmChild::sayKept(const QStringList &lines, const QStringList &details)
{
    if (!m_keptBar) {
        if (lines.isEmpty())
            return;
        m_keptBar = new KeptBar(m_column);
        static_cast<QVBoxLayout *>(m_column->layout())->insertWidget(0, m_keptBar);
        connect(m_keptBar, &NoticeStrip::roomChanged, this, [this] { fitStrips(true); });
    }
    m_keptBar->say(lines, details);
}

DiskBar &frmChild::diskBarMade()
{
    if (!m_diskBar) {
        m_diskBar = new DiskBar(m_column);
        // Right above the surface, so below the kept strip whenever that is made.
        auto *column = static_cast<QVBoxLayout *>(m_column->layout());
        column->insertWidget(column->indexOf(m_surface), m_diskBar);
        connect(m_diskBar, &NoticeStrip::roomChanged, this, [this] { fitStrips(true); });
    }
    return *m_diskBar;
}

QSize frmChild::designOuterSize() const
{
    return size() - QSize(0, m_barRoom);
}

void frmChild::fitStrips(bool keepDesignSize)
{
    const QSize design = designOuterSize();
    int room = 0;
    bool settled = true;
    for (NoticeStrip *strip :
         {static_cast<NoticeStrip *>(m_keptBar), static_cast<NoticeStrip *>(m_diskBar)}) {
        if (!strip)
            continue;
        const int needed = strip->roomFor(m_column->width());
        settled = settled && strip->height() == needed;
        strip->setFixedHeight(needed);
        room += needed;
    }
    if (room == m_barRoom && settled)
        return;
    m_barRoom = room;
    if (!keepDesignSize)
        return;
    const QScopedValueRollback guard(m_applyingEdit, true);
    resize(design.width(), design.height() + room);
}

void frmChild::resizeDesign(QSize outer)
{
    resize(outer.width(), outer.height() + m_barRoom);
    // At another width the strip may wrap to another height.
    fitStrips(true);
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
    // The strip's height follows the width: a resize by the user leaves the surface what the
    // strip does not take, one of ours keeps the design's size.
    fitStrips(m_applyingEdit || bIsLoading);
    const QSize design = designOuterSize();
    const QSize before = std::exchange(m_normalSize, design);
    if (!windowRef().isValid() || !m_document)
        return;
    AppState &state = m_host.context().state;
    const std::int16_t w = pixelsToDlgUnits(design.width(), state.pixelsPerDlgUnit);
    const std::int16_t h = pixelsToDlgUnits(design.height(), state.pixelsPerDlgUnit);
    WindowRecord *record = m_document->windowRecord();
    // A resize by the user is a command, whose redo stores the size; the events of one drag
    // on the frame make one command. The reader's resizes, and an undo's own, are not.
    const bool byUser =
        !m_applyingEdit && !bIsLoading && record && before.isValid() && before != design;
    if (byUser) {
        WindowRecord after = *record;
        after.iPosWidth = w;
        after.iPosHeight = h;
        const MergeKey mergeKey = QGuiApplication::mouseButtons() != Qt::NoButton
                                      ? MergeKey::frameDrag(m_framePresses)
                                      : MergeKey{};
        undoStack()->push(new WindowEditCommand(*m_document,
                                                QStringLiteral("Resize ") + record->sId,
                                                {*record, before}, {after, design}, mergeKey));
        return;
    }
    // The reader's size and an undo's come through the document, which stored the record.
    m_document->noteOuterSize(design);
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
    const WindowRecord *record = m_document->windowRecord();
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
    if (watched == m_surface &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (draggedTool(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    if (watched == m_surface && event->type() == QEvent::Drop) {
        dropTool(static_cast<QDropEvent *>(event));
        return true;
    }
    // The layers lie over the whole surface: what reaches them is the surface's (they sit at
    // its origin, so their positions are its positions).
    if (watched == m_surface || (m_layers && m_layers->isLayer(watched))) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_gestures->pressed(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseMove:
            m_gestures->moved(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseButtonRelease:
            m_gestures->released(static_cast<QMouseEvent *>(event));
            return true;
        case QEvent::MouseButtonDblClick:
            m_gestures->doubleClicked(static_cast<QMouseEvent *>(event));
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

DrawnControl *frmChild::placeNewControl(ControlType type, const QRect &bounds)
{
    const ControlTypeInfo &info = controlInfo(type);
    if (!info.hasCounter || !drawnTemplate(type))
        return nullptr;
    const QString n = QString::number(nextElementIndex(type));
    const QString word = QLatin1StringView(info.word);
    const QString caption = word + u' ' + n;
    NewControl control =
        newControl(type, clampToInt16(bounds.x()), clampToInt16(bounds.y()),
                   clampToInt16(bounds.width()), clampToInt16(bounds.height()), caption);
    control.listName = info.spacedListName ? caption : word + n;
    auto *command = new PresenceCommand(*m_document, QStringLiteral("Place"), {control});
    undoStack()->push(command);
    DrawnControl *placed = command->refs().empty() ? nullptr : controlOf(command->refs().front());
    // The new control, with the handles round it, is the selection the keys work on.
    if (placed)
        m_selection->selectOnly(placed);
    m_selection->showFrames();
    return placed;
}

void frmChild::dropTool(QDropEvent *event)
{
    const std::optional<ControlType> tool = draggedTool(event->mimeData());
    if (!tool) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const AppState &state = m_host.context().state;
    const QSize units = usualSize(*tool);
    const QSize size(dlgUnitsToPixelsExact(units.width(), state.pixelsPerDlgUnit),
                     dlgUnitsToPixelsExact(units.height(), state.pixelsPerDlgUnit));
    const int g = snapUnit(state.AppSettings);
    const QPoint at = event->position().toPoint();
    const QRect bounds =
        keptInside(QRect(QPoint(snapInt(at.x(), g), snapInt(at.y(), g)), size), usableArea());
    // The window dropped on is the one worked on now.
    if (QMdiArea *area = mdiArea())
        area->setActiveSubWindow(this);
    placeNewControl(*tool, bounds);
}

void frmChild::deleteSelectedControl()
{
    QList<DrawnControl *> targets = selection();
    if (targets.isEmpty() && selectedControl())
        targets << selectedControl();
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
    QList<DrawnControl *> targets = selection();
    if (targets.isEmpty() && selectedControl())
        targets << selectedControl();
    if (targets.isEmpty())
        return;
    std::vector<ObjectRef> refs;
    QStringList ids;
    for (DrawnControl *control : targets) {
        refs.push_back(control->ref());
        ids << controlId(refs.back());
    }
    undoStack()->push(
        new PresenceCommand(*m_document, verb + u' ' + describeControls(ids), std::move(refs)));
    m_selection->clear();
}

WindowState frmChild::designState() const
{
    const WindowRecord *record = m_document->windowRecord();
    return {record ? *record : WindowRecord(), designOuterSize()};
}

std::vector<QPointer<DrawnControl>> frmChild::controls() const
{
    std::vector<QPointer<DrawnControl>> out;
    out.reserve(model().controls.size());
    for (const PlacedControl &placed : model().controls)
        out.push_back(m_widgets.value(WindowDocument::refOf(placed)));
    return out;
}

// ---- what the document announces ----------------------------------------------------------

void frmChild::controlsInserted(const std::vector<ObjectRef> &refs, bool made)
{
    const bool placingMany = m_document->isPlacingMany();
    DrawnControl *last = nullptr;
    for (const ObjectRef &ref : refs) {
        const ControlRecord *record = m_document->controlRecord(ref);
        const std::optional<std::size_t> at = m_document->positionOf(ref);
        if (!record || !at)
            continue;
        // In the stacking order where the creation order puts it: under the control after it;
        // a control made last in the last layer is already on top.
        DrawnControl *next = *at + 1 < model().controls.size()
                                 ? m_widgets.value(WindowDocument::refOf(model().controls[*at + 1]))
                                 : nullptr;
        DrawnControl *control = createDrawnControl(ref.type, next ? next->parentWidget()
                                                                  : m_layers->layerForNewControl());
        if (!control)
            continue;
        control->setElement(model().controls[*at].elementIndex);
        control->setRef(ref);
        control->showRecord(*record);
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
        m_host.properties().loadProperties(windowRef(), last->ref(), QStringLiteral("addControl"));
}

void frmChild::controlsRemoved(const std::vector<ObjectRef> &refs)
{
    for (const ObjectRef &ref : refs) {
        DrawnControl *control = m_widgets.take(ref);
        if (!control)
            continue;
        m_selection->forget(control);
        if (m_captionEditor && m_captionEditor->editedControl() == ref)
            m_captionEditor->cancel();
        // The control may be the one whose event brought us here: it leaves the window now and
        // is deleted once that event is done with it. A focused control gives its focus up
        // first, or hiding it would pass the focus on to the next control, which would select
        // that one.
        if (QWidget *focused = QApplication::focusWidget();
            focused && (focused == control || control->isAncestorOf(focused)))
            focused->clearFocus();
        if (clsMover && clsMover->sizedControl() == control)
            clsMover->HideHandles();
        control->hide();
        control->setParent(nullptr);
        control->deleteLater();
    }
    m_selection->showFrames();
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
        if (DrawnControl *control = m_widgets.value(ref); control && record)
            control->showRecord(*record);
    }
    if (clsMover)
        clsMover->followControl();
    m_selection->showFrames();
}

void frmChild::controlsReordered()
{
    m_layers->restack(controls());
    m_selection->showFrames();
}

void frmChild::windowStateChanged()
{
    const QScopedValueRollback guard(m_applyingEdit, true);
    if (const QSize outer = m_document->outerSize(); outer.isValid() && outer != designOuterSize())
        resizeDesign(outer);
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

QSize frmChild::usableArea() const
{
    const SurfaceLimits limits = SurfaceLimits::fromOuterSize(designOuterSize());
    return {limits.maxW, limits.maxH};
}

bool frmChild::cancelDrag()
{
    if (clsMover && clsMover->cancelDrag())
        return true;
    return m_gestures->cancel();
}

// ---- selection ------------------------------------------------------------------------------

std::vector<ObjectRef> frmChild::selectedRefs() const
{
    std::vector<ObjectRef> refs;
    for (const DrawnControl *control : selection())
        refs.push_back(control->ref());
    return refs;
}

void frmChild::selectAll()
{
    QList<DrawnControl *> all;
    for (const QPointer<DrawnControl> &control : controls()) {
        if (control)
            all << control;
    }
    if (all.isEmpty())
        return;
    setSelection(all, all.contains(selectedControl()) ? selectedControl().data() : all.back());
}

// ---- commands from gestures, menus and keys -------------------------------------------------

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

// The topmost control at `p` on the surface, by its rectangle or, for one of no width or no
// height, by its mark. A press reaches the surface over a control only when the control sits
// in a lower layer (a layer is as large as the surface and takes the presses over all of it)
// or has no area of its own.
DrawnControl *frmChild::controlUnder(QPoint p) const
{
    for (auto it = model().controls.rbegin(); it != model().controls.rend(); ++it) {
        DrawnControl *control = m_widgets.value(WindowDocument::refOf(*it));
        if (control && !control->isHidden() &&
            (control->geometry().contains(p) || onZeroSizeMarker(control, p)))
            return control;
    }
    return nullptr;
}

DrawnControl *frmChild::controlAt(ControlType type, int index) const
{
    const std::optional<ObjectRef> ref = m_document->controlAt(type, index);
    return ref ? m_widgets.value(*ref) : nullptr;
}

// ---- mouse and focus on a control -------------------------------------------------------

void frmChild::selectControl(DrawnControl *control)
{
    // Only this window's own living controls can be selected here.
    if (control && m_widgets.value(control->ref()) == control)
        controlPressed(control, Qt::LeftButton, Qt::NoModifier);
}

void frmChild::selectKeepingFocus(DrawnControl *control)
{
    if (!control || m_widgets.value(control->ref()) != control)
        return;
    m_host.properties().loadProperties(windowRef(), control->ref(), QStringLiteral("MouseDown"));
    m_selection->set({control}, control);
}

void frmChild::controlPressed(DrawnControl *control, Qt::MouseButton button,
                              Qt::KeyboardModifiers modifiers)
{
    const DrawnControlTemplate *row = drawnTemplate(control->type());
    if (!row)
        return;
    if (button == Qt::LeftButton && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))) {
        m_selection->toggle(control);
        return;
    }
    // A left press focuses a control the way a click would, before its press is handled; one
    // that takes no focus gives it to the surface, where the design keys work.
    if (button == Qt::LeftButton && row->takesFocus && !control->hasFocus())
        control->setFocus(Qt::MouseFocusReason);
    else if (!row->takesFocus)
        m_surface->setFocus(Qt::MouseFocusReason);
    if (row->pressLoadsGrid)
        m_host.properties().loadProperties(windowRef(), control->ref(),
                                           QStringLiteral("MouseDown"));
    // A press on a control outside the selection selects it alone; one inside keeps the
    // selection (to drag it, or to delete it from the context menu) and makes it the primary.
    m_selection->pressOn(control);
    // Either button puts the handles round it, so what a context menu's command will act on
    // shows before the menu opens.
    if (clsMover)
        clsMover->AttachControl(control);
    if (button == Qt::RightButton && row->rightPressTakesFocus)
        control->setFocus(Qt::MouseFocusReason);
    m_selection->showFrames();
    emit selectionChanged();
}

void frmChild::controlFocused(DrawnControl *control)
{
    if (m_layers->isRelayering())
        return;
    const DrawnControlTemplate *row = drawnTemplate(control->type());
    if (!row || !row->takesFocus)
        return;
    m_selection->notePrimary(control);
    if (row->focusLoadsGrid)
        m_host.properties().loadProperties(windowRef(), control->ref(), QStringLiteral("GotFocus"));
}

void frmChild::controlDoubleClicked(DrawnControl *control, Qt::MouseButton button)
{
    const ControlRecord *record = m_document->controlRecord(control->ref());
    if (button != Qt::LeftButton || m_armed || !record)
        return;
    // Its first click selected it; a double-click that came without one selects it now.
    if (selectedControl() != control)
        selectControl(control);
    if (!fileKeepsCaption(control->type(), record->bKeepsCaption)) {
        // Save would not write this caption: the grid's row, which says so, edits it.
        m_host.properties().focusPropertyRow(QStringLiteral("Caption"));
        return;
    }
    if (!m_captionEditor)
        m_captionEditor = new CaptionEditor(
            *m_document,
            [this](const QString &text) {
                m_host.prompter().message(this, QLatin1StringView(kMessageTitle), text,
                                          QMessageBox::Warning, QMessageBox::Ok);
            },
            m_surface);
    m_captionEditor->open(control);
}

bool frmChild::isEditingCaption() const
{
    return m_captionEditor && m_captionEditor->isOpen();
}

bool frmChild::applyCaptionEdit()
{
    return !isEditingCaption() || m_captionEditor->commit();
}

std::vector<ObjectRef> frmChild::pasteControls(std::vector<NewControl> controls,
                                               const std::optional<QPoint> &pointer)
{
    const int step = std::max<int>(1, m_host.context().state.AppSettings.GridSize);
    const std::vector<ObjectRef> refs =
        m_edits->paste(std::move(controls), pointer, step, usableArea());
    QList<DrawnControl *> pasted;
    for (const ObjectRef &ref : refs) {
        if (DrawnControl *control = controlOf(ref))
            pasted << control;
    }
    setSelection(pasted, pasted.isEmpty() ? nullptr : pasted.back());
    return refs;
}

} // namespace panecraft
