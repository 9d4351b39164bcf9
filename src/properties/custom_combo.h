// CustomCombo: a flat one-line drop-down that fits into a grid row. A standard combo box whose
// own arrow is clipped away, with our own 13 x 13 drop button at its right end.
#pragma once

#include "model/colour_text.h"

#include <QPixmap>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <utility>
#include <vector>

class QComboBox;

namespace panecraft {

class PictureButton;

class CustomCombo : public QWidget
{
    Q_OBJECT
public:
    explicit CustomCombo(QWidget *parent = nullptr);

    // Colours are 0x00BBGGRR, as everywhere in the records.
    ColourValue ForeColor() const { return m_foreColor; }
    void setForeColor(ColourValue colour);
    ColourValue BackColor() const { return m_backColor; }
    void setBackColor(ColourValue colour);
    bool Enabled() const { return m_enabled; }
    void setEnabledState(bool enabled);
    bool RightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool rightToLeft);
    // A locked combo shows its list text but takes no choice.
    bool Locked() const { return m_locked; }
    void setLocked(bool locked);
    QPixmap ButtonIcon() const;
    void setButtonIcon(const QPixmap &picture);

    QString Text() const;
    // The selected index as decimal text, "-1" with nothing selected. Writing takes decimal text;
    // an index outside the list clears the selection.
    QString ListIndex() const;
    void setListIndex(const QString &index);
    QString ListCount() const;
    QString ListValue(int index) const;
    QString FontName() const;
    QString FontSize() const;

    void AddItem(const QString &item);
    void RemoveItem(std::int16_t index);
    void Clear();
    void Refresh();

    // Properties marked as changed since creation, in the order they were first written.
    const std::vector<QString> &changedProperties() const { return m_changed; }

    // The stored layout: the keys in the order they are written, with their values.
    using LayoutEntries = std::vector<std::pair<QString, QVariant>>;
    LayoutEntries writeProperties() const;
    // Applies each key through its write path; a missing key takes its default.
    void readProperties(const LayoutEntries &entries);

    // Parts, for the grid and for tests.
    QComboBox *combo() const { return m_combo; }
    PictureButton *dropButton() const { return m_pic2; }
    // Opens the list, as a click on the drop button does.
    void dropDown();

signals:
    void Click();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void Resize();
    void LostFocus2();
    void Change();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layOut();
    void markChanged(const QString &property);
    void applyColours();

    QWidget *m_pic1 = nullptr;
    QComboBox *m_combo = nullptr;
    PictureButton *m_pic2 = nullptr;
    ColourValue m_foreColor = 0;
    ColourValue m_backColor = 16777215;
    bool m_enabled = true;
    bool m_rightToLeft = false;
    bool m_locked = false;
    bool m_layingOut = false;
    std::vector<QString> m_changed;
};

} // namespace panecraft
