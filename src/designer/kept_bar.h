// A strip above a design window's surface that says, without stopping the user, what the
// window's file holds that the designer keeps but does not let them edit, and which Ids the
// reading changed. "Details" unfolds the full list below the lines; × closes the strip.
#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QMouseEvent;
class QToolButton;

namespace panecraft {

class KeptBar : public QFrame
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

    // The height the strip needs at `width`; 0 while it is closed or has nothing to say.
    int roomFor(int width) const;

signals:
    // Shown, closed, or its details unfolded or folded: the room it needs changed.
    void roomChanged();

protected:
    // A click on the strip is the strip's: it starts no band or selection on the surface below.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_lines = nullptr;
    QLabel *m_link = nullptr;
    QLabel *m_details = nullptr;
    QToolButton *m_close = nullptr;
};

} // namespace panecraft
