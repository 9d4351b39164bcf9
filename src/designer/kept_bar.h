// A strip above a design window's surface that says, without stopping the user, what the
// window's file holds that the designer keeps but does not let them edit, and which Ids the
// reading changed. "Details" unfolds the full list below the lines; × closes the strip.
#pragma once

#include "designer/notice_strip.h"

#include <QStringList>

class QLabel;

namespace panecraft {

class KeptBar : public NoticeStrip
{
    Q_OBJECT
public:
    explicit KeptBar(QWidget *parent = nullptr);

    // Shows `lines` (hidden again when there are none) with `details` behind the link.
    void say(const QStringList &lines, const QStringList &details);
    // Unfolds or folds the details, as the link does.
    void setDetailsShown(bool shown);
    bool detailsShown() const;

    QString text() const;        // the lines shown
    QString detailsText() const; // the details, shown or not

private:
    QLabel *m_lines = nullptr;
    QLabel *m_link = nullptr;
    QLabel *m_details = nullptr;
};

} // namespace panecraft
