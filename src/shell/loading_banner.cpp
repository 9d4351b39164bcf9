/*
 * Builds the start-up banner: a frameless, always-on-top splash window of fixed size with a white
 * background, a black border, an icon and a bold caption, centred on the primary screen. It also
 * holds a hidden list box, reachable through lsbListBox(). The constructor and destructor each
 * write a line to the log.
 */
#include "shell/loading_banner.h"

#include "base/dialog_font.h"
#include "base/log.h"
#include "shell/artwork.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace panecraft {

frmLoading::frmLoading(const Log &log, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_log(log)
{
    m_log.writeLog(QStringLiteral("Form Load:  frmLoading"));
    setObjectName(QStringLiteral("frmLoading"));
    setFixedSize(376, 121);
    setFont(tahoma());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_shpBorder = new QFrame(this);
    m_shpBorder->setObjectName(QStringLiteral("shpBorder"));
    // The border frame takes its size from width() and height(), so it has to come after
    // setFixedSize.
    m_shpBorder->setGeometry(0, 0, width(), height());
    m_shpBorder->setStyleSheet(
        QStringLiteral("#shpBorder { border: 3px solid black; background: transparent; }"));

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgLoading"));
    m_picture->setGeometry(24, 32, 48, 48);
    m_picture->setPixmap(artwork(QStringLiteral("panecraft")).pixmap(48, 48));

    m_text = new QLabel(QStringLiteral("Loading Panecraft..."), this);
    m_text->setObjectName(QStringLiteral("lblLoading"));
    m_text->setFont(tahoma(12, true));
    m_text->move(88, 48);
    m_text->adjustSize();

    m_lsbListBox = new QListWidget(this);
    m_lsbListBox->setObjectName(QStringLiteral("lsbListBox"));
    m_lsbListBox->addItems({QStringLiteral("hello"), QStringLiteral("test")});
    m_lsbListBox->setFont(tahoma());
    m_lsbListBox->hide();

    // With no primary screen the banner stays where it was placed; otherwise its centre (187, 60)
    // for 376 × 121 goes to the centre of the screen's free area.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmLoading::~frmLoading()
{
    // m_log is a reference, so the log has to outlive the banner.
    m_log.writeLog(QStringLiteral("Form unload:  frmLoading"));
}

} // namespace panecraft
