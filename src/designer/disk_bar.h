// A strip across the top of a design window's surface, below the kept-content strip when that
// shows, that says what happened to the window's file on disk (changed, gone) and offers what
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

    // The window's strip on `surface`, made there when it has none yet.
    static DiskBar *of(QWidget *surface);
    // The window's strip on `surface`, if one was ever made.
    static DiskBar *find(const QWidget *surface);

    explicit DiskBar(QWidget *parent = nullptr);

    // Shows `line` with `actions` as buttons after it.
    void say(const QString &line, const QList<Action> &actions = {});
    QString text() const;
    // The buttons of the actions now offered, in order.
    QList<QToolButton *> actionButtons() const;

    // Keeps the strip across the top of its parent, under a kept-content strip that shows.
    void fitToParent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The kept-content strip showing on the same surface, if any.
    QWidget *stripAbove() const;

    QLabel *m_line = nullptr;
    QHBoxLayout *m_actions = nullptr;
    QList<QToolButton *> m_buttons;
};

} // namespace panecraft
