/*
 * Builds a strip of two rows: the wrapped lines, the "Details" link and the close button on top,
 * and a hidden details label spanning all three columns below. say() fills both labels and shows
 * the link only when there are details. It then folds the details and shows the strip only when
 * there are lines. Every change of what is shown emits roomChanged, so the owner can ask roomFor
 * again and give the strip its new height.
 */
#include "designer/kept_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace panecraft {

namespace {

const QString kShowDetails = QStringLiteral("<a href=\"details\">Details</a>");
const QString kHideDetails = QStringLiteral("<a href=\"details\">Hide details</a>");

} // namespace

KeptBar::KeptBar(QWidget *parent)
    : NoticeStrip(QStringLiteral("keptBar"), parent)
{
    m_lines = new QLabel(this);
    m_lines->setObjectName(QStringLiteral("keptBarLines"));
    m_lines->setWordWrap(true);
    // Plain text, so a '<' or '&' in a line shows as itself and is not read as markup.
    m_lines->setTextFormat(Qt::PlainText);
    m_link = new QLabel(kShowDetails, this);
    m_link->setObjectName(QStringLiteral("keptBarDetailsLink"));
    m_link->setTextFormat(Qt::RichText);
    m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("keptBarDetails"));
    m_details->setWordWrap(true);
    m_details->setTextFormat(Qt::PlainText);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details->hide();
    // Text interaction gives a label click focus; the design keys stay with the surface.
    m_link->setFocusPolicy(Qt::NoFocus);
    m_details->setFocusPolicy(Qt::NoFocus);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    layout->addWidget(m_lines, 0, 0);
    layout->addWidget(m_link, 0, 1, Qt::AlignTop);
    layout->addWidget(closeButton(), 0, 2, Qt::AlignTop);
    layout->addWidget(m_details, 1, 0, 1, 3);
    layout->setColumnStretch(0, 1);

    // The link's href is not looked at: any activation of it flips the details.
    connect(m_link, &QLabel::linkActivated, this, [this] { setDetailsShown(!detailsShown()); });
    // The strip stays hidden until say() is given at least one line.
    hide();
}

void KeptBar::say(const QStringList &lines, const QStringList &details)
{
    m_lines->setText(lines.join(QLatin1Char('\n')));
    m_details->setText(details.join(QLatin1Char('\n')));
    m_link->setVisible(!details.isEmpty());
    // Each new say() starts folded, even if the previous details were unfolded.
    setDetailsShown(false);
    // With no lines the strip hides even when details are given.
    setVisible(!lines.isEmpty());
    emit roomChanged();
}

void KeptBar::setDetailsShown(bool shown)
{
    m_details->setVisible(shown);
    m_link->setText(shown ? kHideDetails : kShowDetails);
    emit roomChanged();
}

bool KeptBar::detailsShown() const
{
    // isHidden() rather than isVisible(): it depends only on this label, so it is true after an
    // unfold even while the strip itself is hidden.
    return !m_details->isHidden();
}

QString KeptBar::text() const
{
    return m_lines->text();
}

QString KeptBar::detailsText() const
{
    return m_details->text();
}

} // namespace panecraft
