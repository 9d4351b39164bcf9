// frmAbout: the program's name, version and purpose, and a link to the maker's web site.
#pragma once

#include <QDialog>

#include <functional>

class QMouseEvent;

namespace panecraft {

class ClickLabel;
class Prompter;
class frmGUI;

// The address the About box shows for the program's web page.
inline constexpr const char *kWebsiteCaption = "panecraft.quilloria.example";

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    // A click on the link runs `visitWebsite`.
    explicit frmAbout(std::function<void()> visitWebsite, QWidget *parent = nullptr);

protected:
    // Moving over the dialog's background takes the link's hover look off again.
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setLinkHovered(bool hovered);

    ClickLabel *m_lblWebsite = nullptr;
};

// Help > About: the About box, modal over the main window.
void showAboutDialog(frmGUI &gui);
// Help > Check for Updates...: says which version this is and that this build looks for none.
void showUpdateMessage(QWidget *owner, Prompter &prompter);

} // namespace panecraft
