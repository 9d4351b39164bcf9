// frmLoading: the banner shown while start-up runs. Its hidden list box carries the dialog
// font that pixelsPerDlgUnit is measured in.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;

namespace panecraft {

class Log;

class frmLoading : public QWidget
{
    Q_OBJECT
public:
    explicit frmLoading(const Log &log, QWidget *parent = nullptr);
    ~frmLoading() override;

    QListWidget *lsbListBox() const { return m_lsbListBox; }

private:
    const Log &m_log;
    QFrame *m_shpBorder = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_text = nullptr;
    QListWidget *m_lsbListBox = nullptr;
};

} // namespace panecraft
