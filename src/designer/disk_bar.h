// A strip above a design window's surface, below the kept-content strip when that shows, that
// says what happened to the window's file on disk (changed, gone) and offers what
// can be done about it, without stopping the user. × closes it.
#pragma once

#include "designer/notice_strip.h"

#include <QList>
#include <QString>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace panecraft {

class DiskBar : public NoticeStrip
{
    Q_OBJECT
public:
    // One of the strip's actions: its text, and what it does (the strip closes first).
    struct Action
    {
        QString text;
        std::function<void()> run;
    };

    explicit DiskBar(QWidget *parent = nullptr);

    // Shows `line` with `actions` as buttons after it.
    void say(const QString &line, const QList<Action> &actions = {});
    QString text() const;
    // The buttons of the actions now offered, in order.
    QList<QToolButton *> actionButtons() const;

private:
    QLabel *m_line = nullptr;
    QHBoxLayout *m_actions = nullptr;
    QList<QToolButton *> m_buttons;
};

} // namespace panecraft
