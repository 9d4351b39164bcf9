#include "shell/toolbox.h"

#include "base/dialog_font.h"
#include "designer/design_window.h"
#include "model/catalogue.h"
#include "shell/artwork.h"
#include "shell/latin1_text.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QToolButton>
#include <QWidget>

namespace panecraft {

namespace {

constexpr const char *kSelectKey = "select";
// The buttons span the left pane, one row each.
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 22;

} // namespace

Toolbox::Toolbox(QWidget &pane, ActiveWindow activeWindow)
    : m_activeWindow(std::move(activeWindow))
{
    // The toolbox is a column of toggle buttons of 22 pixels each, placed exactly so that all
    // eleven fill its 242 pixels (a toolbar's own margins would push the last ones into an
    // overflow menu). The buttons carry the actions, so tbLeft->actions() lists them in order.
    m_tbLeft = new QWidget(&pane);
    m_tbLeft->setObjectName(QStringLiteral("tbLeft"));
    m_tbLeft->setGeometry(0, 1, 89, 242);
    m_tbLeft->setFont(tahoma());
    m_toolGroup = new QActionGroup(m_tbLeft);
    m_toolGroup->setExclusive(true);

    m_selectTool = addTool(text(kSelectKey), QStringLiteral("Select"), QStringLiteral("Select"));
    m_selectTool->setStatusTip(QStringLiteral("Select, move and size the controls of a window"));
    for (const ControlTypeInfo &info : controlCatalogue()) {
        if (!info.toolboxKey)
            continue;
        const QString caption = text(info.toolboxCaption);
        addTool(text(info.toolboxKey), caption, text(info.toolboxTooltip))
            ->setStatusTip(QStringLiteral("%1: drag on a window to draw one, or drag this button "
                                          "onto a window to place one of the usual size")
                               .arg(caption));
    }
    m_selectTool->setChecked(true);
}

QAction *Toolbox::addTool(const QString &key, const QString &caption, const QString &tooltip)
{
    auto *action = new QAction(artwork(QStringLiteral("tool_") + key), caption, m_tbLeft);
    action->setObjectName(key);
    action->setToolTip(tooltip);
    action->setCheckable(true);
    m_tbLeft->addAction(action);
    m_toolGroup->addAction(action);
    connect(action, &QAction::triggered, this, [this, key] { chooseTool(key); });
    auto *button = new QToolButton(m_tbLeft);
    button->setObjectName(key);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setAutoRaise(true);
    const int row = int(m_tbLeft->actions().size()) - 1;
    button->setGeometry(0, row * kButtonHeight, kButtonWidth, kButtonHeight);
    button->installEventFilter(this);
    return action;
}

bool Toolbox::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    const ControlTypeInfo *info = button ? findByToolboxKey(button->objectName()) : nullptr;
    if (!info || !info->toolName)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressedAt = static_cast<QMouseEvent *>(event)->position().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if ((move->buttons() & Qt::LeftButton) &&
            (move->position().toPoint() - m_pressedAt).manhattanLength() >=
                QApplication::startDragDistance()) {
            dragTool(*button, info->type);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void Toolbox::dragTool(QToolButton &button, ControlType type)
{
    // The press that began the drag chooses nothing: the button goes up again as it was.
    button.setDown(false);
    auto *drag = new QDrag(&button);
    drag->setMimeData(toolDragData(type));
    drag->setPixmap(button.icon().pixmap(16, 16));
    drag->exec(Qt::CopyAction);
}

void Toolbox::setEnabled(bool enabled)
{
    m_tbLeft->setEnabled(enabled);
}

void Toolbox::chooseTool(const QString &key)
{
    // The action group has already pressed this button and released the others.
    frmChild *window = m_activeWindow();
    if (key == QLatin1StringView(kSelectKey)) {
        if (window)
            window->setToolArmed(false);
        return;
    }
    if (!window)
        return;
    const ControlTypeInfo *info = findByToolboxKey(key);
    if (!info || !info->toolName)
        return;
    window->setToolArmed(true);
    m_currentTool = info->type;
}

QString Toolbox::currentToolName() const
{
    return m_currentTool ? text(controlInfo(*m_currentTool).toolName) : QString();
}

void Toolbox::chooseSelectTool()
{
    m_selectTool->trigger();
}

void Toolbox::resetToolboxToSelect()
{
    // setChecked does not emit triggered, so chooseTool does not run and currentTool stays.
    m_selectTool->setChecked(true);
}

} // namespace panecraft
