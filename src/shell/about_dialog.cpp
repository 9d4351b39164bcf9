/*
 * Builds the About box at fixed positions and sizes, and gives its website label a hover look. An
 * event filter on the label turns the link red and underlined when the mouse moves over it. The
 * dialog's own mouse moves turn it blue and plain again. Mouse tracking on both widgets lets these
 * moves arrive without a button held, and the label's underline doubles as the hover state both
 * handlers test. A click on the label runs the callback given to the constructor.
 */
#include "shell/about_dialog.h"

#include "base/dialog_font.h"
#include "base/program_version.h"
#include "base/prompter.h"
#include "shell/click_label.h"
#include "shell/dialog_frame.h"
#include "shell/main_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace panecraft {

namespace {

const QColor kBackground(242, 246, 241);
const QColor kVersionGrey(128, 128, 128);
const QColor kTextGrey(64, 64, 64);
const QColor kLinkBlue(0, 0, 255);
const QColor kLinkRed(255, 0, 0);

// The palette is copied, changed and set back, so the widget's other colours stay as they were.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Every text block is centred, wrapped within `geometry` and grey; the label belongs to `parent`.
QLabel *addText(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    setTextColour(label, kTextGrey);
    return label;
}

} // namespace

// All positions are pixels inside a 370 by 304 dialog.
frmAbout::frmAbout(std::function<void()> visitWebsite, QWidget *parent)
    : QDialog(parent)
{
    setUpToolDialog(*this, QStringLiteral("frmAbout"), QStringLiteral("Panecraft"), 370, 304);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    // The link's hover look follows the mouse over the background as well as over the link.
    setMouseTracking(true);

    addPicture(this, QStringLiteral("imgBanner"), QStringLiteral("about_banner"),
               QRect(4, 6, 362, 80));
    addPicture(this, QStringLiteral("imgLogo"), QStringLiteral("about_logo"),
               QRect(11, 86, 175, 37));

    auto *version = new QLabel(programVersionCaption(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->move(199, 97);
    version->adjustSize();
    setTextColour(version, kVersionGrey);

    addText(this, QStringLiteral("lblText1"),
            QStringLiteral("Panecraft is a tool to aid in the creation of windows for Tattlewick "
                           "scripts."),
            QRect(13, 138, 344, 30));
    addText(this, QStringLiteral("lblText2"),
            QStringLiteral("For more information or for help on using the program, vist the "
                           "website."),
            QRect(10, 174, 351, 18));

    m_lblWebsite = new ClickLabel(QString::fromLatin1(kWebsiteCaption), this);
    m_lblWebsite->setObjectName(QStringLiteral("lblWebsite"));
    m_lblWebsite->move(82, 209);
    m_lblWebsite->setCursor(Qt::PointingHandCursor);
    m_lblWebsite->setMouseTracking(true);
    m_lblWebsite->installEventFilter(this);
    // The plain blue look is set before adjustSize(), so the label is sized with the font it first
    // shows.
    setLinkHovered(false);
    m_lblWebsite->adjustSize();
    // The callback is moved into the slot; when it is empty, a click does nothing.
    connect(m_lblWebsite, &ClickLabel::clicked, this, [visitWebsite = std::move(visitWebsite)] {
        if (visitWebsite)
            visitWebsite();
    });

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(142, 267, 87, 26);
    // As the default button, OK also closes the dialog when Enter is pressed.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void frmAbout::setLinkHovered(bool hovered)
{
    // The underline is the only record of the hover state: eventFilter and mouseMoveEvent read it
    // back from the font.
    QFont font = m_lblWebsite->font();
    font.setUnderline(hovered);
    m_lblWebsite->setFont(font);
    setTextColour(m_lblWebsite, hovered ? kLinkRed : kLinkBlue);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Over the link it turns red and underlined, unless it already is. The move stops at the
    // link: passed on to the dialog it would count as a move over the background.
    if (watched == m_lblWebsite && event->type() == QEvent::MouseMove) {
        // Testing the underline first keeps each move from setting the font and palette again.
        if (!m_lblWebsite->font().underline())
            setLinkHovered(true);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    // Only the first move off the link resets it; moves after that find it plain and leave it
    // alone.
    if (m_lblWebsite->font().underline())
        setLinkHovered(false);
    QDialog::mouseMoveEvent(event);
}

void showAboutDialog(frmGUI &gui)
{
    // The dialog lives on the stack and exec() blocks until it closes, so the callback's reference
    // to `gui` is used only while `gui` stands.
    frmAbout about([&gui] { gui.visitWebsite(); }, &gui);
    centreOnOwner(about);
    about.exec();
}

void showUpdateMessage(QWidget *owner, Prompter &prompter)
{
    // The caption gives the version, as the About box does.
    prompter.message(owner, QString::fromLatin1(kMessageTitle),
                     QStringLiteral("This is Panecraft %1.\n\nThis build does not look for "
                                    "updates: it has no network access.")
                         .arg(programVersionCaption()),
                     QMessageBox::Information, QMessageBox::Ok);
}

} // namespace panecraft
