// The toolbox tbLeft: a column of toggle buttons, exactly one pressed, that chooses what the next
// drag on the active design window draws. The control type chosen last is currentTool.
#pragma once

#include "designer/design_host.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QActionGroup;
class QToolButton;
class QWidget;

namespace panecraft {

class frmChild;

class Toolbox final : public QObject, public DesignToolbox
{
    Q_OBJECT
public:
    // The design window a chosen tool arms; nullptr when none is active.
    using ActiveWindow = std::function<frmChild *()>;

    // Builds the buttons (the widget tbLeft) into `pane`.
    Toolbox(QWidget &pane, ActiveWindow activeWindow);

    // The toolbox takes no clicks while disabled.
    void setEnabled(bool enabled);

    // DesignToolbox
    std::optional<ControlType> currentTool() const override { return m_currentTool; }
    // The tool name of currentTool ("Button", "DateTime"...); empty before a tool was chosen.
    QString currentToolName() const;
    void resetToolboxToSelect() override;
    // Chooses Select as a click on it does: the active window's tool is put down too.
    void chooseSelectTool();

protected:
    // A tool's button dragged onto a design window places its control there.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addTool(const QString &key, const QString &caption, const QString &tooltip);
    void chooseTool(const QString &key);
    void dragTool(QToolButton &button, ControlType type);

    ActiveWindow m_activeWindow;
    QWidget *m_tbLeft = nullptr;
    QActionGroup *m_toolGroup = nullptr;
    QAction *m_selectTool = nullptr;
    std::optional<ControlType> m_currentTool;
    QPoint m_pressedAt; // where a tool's button was pressed, to tell a drag from a click
};

} // namespace panecraft
