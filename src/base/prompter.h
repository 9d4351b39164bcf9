// Every message box and file, colour or font dialog goes through this one interface, so tests
// can answer them without a dialog ever blocking.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QString>

#include <array>
#include <optional>

class QWidget;

namespace panecraft {

// Message-box titles: the short one of most boxes, and the application title that the save
// question of a design window (among others) carries.
inline constexpr const char *kMessageTitle = "Panecraft";
inline constexpr const char *kApplicationTitle = "Quilloria Panecraft";

struct FileDialogRequest
{
    QString title;
    QString filter;        // Qt form, "Window XML Files (*.xml)"; several joined by ";;"
    int filterIndex = 1;   // 1-based filter shown first
    QString initialFolder; // empty: the dialog decides
    QString initialName;
    QString defaultSuffix; // "xml"
    bool fileMustExist = false;
    bool confirmOverwrite = false;
    bool hideReadOnly = true;
};

// Labels a question puts on standard buttons when its answers are not yes or no ("Keep the
// others"); the button pressed is still returned as the standard one.
using ButtonTexts = QList<QPair<QMessageBox::StandardButton, QString>>;

struct FileDialogAnswer
{
    QString path;
    int filterIndex = 1; // 1-based filter the user ended on
    bool readOnly = false;
};

class Prompter
{
public:
    virtual ~Prompter() = default;

    // A message box; returns the button pressed (NoButton when closed some other way).
    virtual QMessageBox::StandardButton message(QWidget *parent, const QString &title,
                                                const QString &text, QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons) = 0;
    // The same with buttons labelled by `texts`. Unless replaced, the labels are not shown and
    // this is message().
    virtual QMessageBox::StandardButton ask(QWidget *parent, const QString &title,
                                            const QString &text, QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons,
                                            const ButtonTexts &texts)
    {
        Q_UNUSED(texts);
        return message(parent, title, text, icon, buttons);
    }

    // File dialogs: nullopt when cancelled.
    virtual std::optional<FileDialogAnswer> openFile(QWidget *parent,
                                                     const FileDialogRequest &request) = 0;
    virtual std::optional<FileDialogAnswer> saveFile(QWidget *parent,
                                                     const FileDialogRequest &request) = 0;

    // Colour dialog starting on `initial`, showing and updating the 16 custom colours.
    virtual std::optional<QColor> chooseColour(QWidget *parent, const QColor &initial,
                                               std::array<QRgb, 16> &customColours) = 0;
    // Font dialog; nullopt when cancelled.
    virtual std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) = 0;
};

// The real dialogs.
class QtPrompter final : public Prompter
{
public:
    QMessageBox::StandardButton message(QWidget *parent, const QString &title, const QString &text,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons) override;
    QMessageBox::StandardButton ask(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                    const ButtonTexts &texts) override;
    std::optional<FileDialogAnswer> openFile(QWidget *parent,
                                             const FileDialogRequest &request) override;
    std::optional<FileDialogAnswer> saveFile(QWidget *parent,
                                             const FileDialogRequest &request) override;
    std::optional<QColor> chooseColour(QWidget *parent, const QColor &initial,
                                       std::array<QRgb, 16> &customColours) override;
    std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial) override;
};

} // namespace panecraft
