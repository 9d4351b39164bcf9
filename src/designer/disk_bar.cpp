#include "designer/disk_bar.h"

#include "designer/kept_bar.h"

#include <QChildEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace panecraft {

DiskBar *DiskBar::of(QWidget *surface)
{
    if (DiskBar *bar = find(surface))
        return bar;
    return new DiskBar(surface);
}

DiskBar *DiskBar::find(const QWidget *surface)
{
    return surface ? surface->findChild<DiskBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

DiskBar::DiskBar(QWidget *parent)
    : NoticeStrip(QStringLiteral("diskBar"), parent)
{
    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("diskBarLine"));
    m_line->setWordWrap(true);
    m_line->setTextFormat(Qt::PlainText);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(2);
    m_actions->addStretch();

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(0);
    // The actions on a line of their own, so that a narrow window clips neither them nor the
    // notice.
    layout->addWidget(m_line, 0, 0);
    layout->addWidget(closeButton(), 0, 1, Qt::AlignTop);
    layout->addLayout(m_actions, 1, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    if (parent)
        parent->installEventFilter(this);
    if (QWidget *above = stripAbove())
        above->installEventFilter(this);
    hide();
}

void DiskBar::say(const QString &line, const QList<Action> &actions)
{
    m_line->setText(line);
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (const Action &action : actions) {
        auto *button = new QToolButton(this);
        button->setText(action.text);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        // Underlined in the link colour, as the kept strip's links are.
        QFont font = button->font();
        font.setUnderline(true);
        button->setFont(font);
        QPalette colours = button->palette();
        colours.setColor(QPalette::ButtonText, colours.color(QPalette::Link));
        button->setPalette(colours);
        connect(button, &QToolButton::clicked, this, [this, run = action.run] {
            hide();
            if (run)
                run();
        });
        m_actions->insertWidget(m_buttons.size(), button);
        m_buttons << button;
    }
    show();
    raise();
    fitToParent();
}

QString DiskBar::text() const
{
    return m_line->text();
}

QList<QToolButton *> DiskBar::actionButtons() const
{
    return m_buttons;
}

QWidget *DiskBar::stripAbove() const
{
    const QWidget *parent = parentWidget();
    return parent ? parent->findChild<KeptBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void DiskBar::fitToParent()
{
    const QWidget *above = stripAbove();
    placeAt(above && above->isVisible() ? above->geometry().bottom() + 1 : 0);
}

bool DiskBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            fitToParent();
        // A kept-content strip made after this one: this strip follows its height. (Polished,
        // not added: a child is added while it is still being made, before it is a KeptBar.)
        if (event->type() == QEvent::ChildPolished) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (qobject_cast<KeptBar *>(child))
                child->installEventFilter(this);
        }
    } else if (qobject_cast<KeptBar *>(watched)) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Resize:
        case QEvent::Move:
            fitToParent();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace panecraft
