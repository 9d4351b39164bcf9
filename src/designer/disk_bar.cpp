/*
 * Shows a notice strip: a wrapping plain-text line with the close button beside it, and a row of
 * action buttons beneath. say() replaces the line and buttons, shows the strip and emits
 * roomChanged; an action's click hides the strip, emits roomChanged, then runs the action.
 */
#include "designer/disk_bar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace panecraft {

DiskBar::DiskBar(QWidget *parent)
    : NoticeStrip(QStringLiteral("diskBar"), parent)
{
    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("diskBarLine"));
    m_line->setWordWrap(true);
    // Plain text, so markup in the line is shown as written.
    m_line->setTextFormat(Qt::PlainText);
    m_actions = new QHBoxLayout;
    m_actions->setSpacing(2);
    // The stretch stays last: buttons go in before it, left-packed.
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

    // Hidden until say() gives it something to show.
    hide();
}

void DiskBar::say(const QString &line, const QList<Action> &actions)
{
    m_line->setText(line);
    // The previous notice's buttons go before new ones are made.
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
        // Hiding comes before run, so run can call say() and show the strip again.
        connect(button, &QToolButton::clicked, this, [this, run = action.run] {
            hide();
            emit roomChanged();
            if (run)
                run();
        });
        // Index m_buttons.size() puts each button after the earlier ones and before the stretch.
        m_actions->insertWidget(m_buttons.size(), button);
        m_buttons << button;
    }
    show();
    emit roomChanged();
}

QString DiskBar::text() const
{
    return m_line->text();
}

QList<QToolButton *> DiskBar::actionButtons() const
{
    return m_buttons;
}

} // namespace panecraft
