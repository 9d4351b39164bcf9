// A Prompter that answers from a script and records what it was asked. A question nobody
// scripted fails the test and is answered with Cancel (or a cancelled dialog).
#pragma once

#include "base/prompter.h"

#include <deque>
#include <variant>
#include <vector>

namespace panecraft::test {

// One message or question as the code under test put it, kept in the order asked. buttonTexts
// stays empty for plain message calls.
struct AskedMessage
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    ButtonTexts buttonTexts; // the labels a question put on its buttons
};

// Holds one answer queue for each kind of prompt, plus a record of what was asked. message and ask
// share the message queue, and openFile and saveFile share the file queue.
class ScriptedPrompter final : public Prompter
{
public:
    // Queue answers in the order the questions will come.
    void answerMessage(QMessageBox::StandardButton button) { m_messages.push_back(button); }
    // An empty optional scripts a cancelled file dialog.
    void answerFile(std::optional<QString> path) { m_files.push_back(std::move(path)); }
    void answerColour(std::optional<QColor> colour) { m_colours.push_back(colour); }
    void answerFont(std::optional<QFont> font) { m_fonts.push_back(std::move(font)); }

    // Every message and question in order, including those asked when no answer was queued.
    const std::vector<AskedMessage> &messages() const { return m_askedMessages; }
    const std::vector<FileDialogRequest> &fileRequests() const { return m_fileRequests; }
    int colourRequests() const { return m_colourRequests; }
    // The initial colour of the latest colour dialog; default-constructed until one is asked for.
    QColor lastColourInitial() const { return m_lastColourInitial; }
    int fontRequests() const { return m_fontRequests; }
    QFont lastFontInitial() const { return m_lastFontInitial; }
    // True once every queued answer has been taken. AnsweredMainWindowFixture checks this at
    // teardown to catch a prompt that never came.
    bool allAnswersUsed() const
    {
        return m_messages.empty() && m_files.empty() && m_colours.empty() && m_fonts.empty();
    }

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

private:
    // Shared by openFile and saveFile: records the request and takes the next file answer.
    std::optional<FileDialogAnswer> nextFile(const FileDialogRequest &request);

    std::deque<QMessageBox::StandardButton> m_messages;
    std::deque<std::optional<QString>> m_files;
    std::deque<std::optional<QColor>> m_colours;
    std::deque<std::optional<QFont>> m_fonts;
    std::vector<AskedMessage> m_askedMessages;
    std::vector<FileDialogRequest> m_fileRequests;
    // Counted even when no answer was queued.
    int m_colourRequests = 0;
    QColor m_lastColourInitial;
    int m_fontRequests = 0;
    QFont m_lastFontInitial;
};

} // namespace panecraft::test
