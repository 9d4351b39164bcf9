/*
 * Answers each Prompter call from the queues that ScriptedPrompter's answer methods fill, taking
 * the front answer on each call, so answers must be queued in the order the questions come. Each
 * call is recorded before its queue is looked at, so a test can check what was asked even when no
 * answer was waiting. An empty queue adds a non-fatal gtest failure and returns a cancelling
 * answer (Cancel, or no value), and the code under test goes on along its cancel path. The open
 * and save dialogs share one queue through nextFile.
 */
#include "scripted_prompter.h"

#include <gtest/gtest.h>

namespace panecraft::test {

QMessageBox::StandardButton ScriptedPrompter::message(QWidget *, const QString &title,
                                                      const QString &text, QMessageBox::Icon icon,
                                                      QMessageBox::StandardButtons buttons)
{
    // Recorded first, so an unexpected box still shows up in messages().
    m_askedMessages.push_back({title, text, icon, buttons, {}});
    if (m_messages.empty()) {
        ADD_FAILURE() << "unexpected message box: " << title.toStdString() << ": "
                      << text.toStdString();
        return QMessageBox::Cancel;
    }
    const QMessageBox::StandardButton answer = m_messages.front();
    m_messages.pop_front();
    return answer;
}

QMessageBox::StandardButton ScriptedPrompter::ask(QWidget *parent, const QString &title,
                                                  const QString &text, QMessageBox::Icon icon,
                                                  QMessageBox::StandardButtons buttons,
                                                  const ButtonTexts &texts)
{
    const QMessageBox::StandardButton answer = message(parent, title, text, icon, buttons);
    // ask reuses message for queueing and recording, then adds its button labels to the record
    // that message just pushed.
    m_askedMessages.back().buttonTexts = texts;
    return answer;
}

std::optional<FileDialogAnswer> ScriptedPrompter::nextFile(const FileDialogRequest &request)
{
    m_fileRequests.push_back(request);
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    const std::optional<QString> path = m_files.front();
    m_files.pop_front();
    // A queued empty optional scripts a cancelled dialog. That is different from an unscripted
    // dialog, which returns the same nullopt but also fails the test.
    if (!path.has_value())
        return std::nullopt;
    // The chosen filter index is copied back from the request, and the last field is always false
    // here.
    return FileDialogAnswer{path.value(), request.filterIndex, false};
}

std::optional<FileDialogAnswer> ScriptedPrompter::openFile(QWidget *,
                                                           const FileDialogRequest &request)
{
    return nextFile(request);
}

std::optional<FileDialogAnswer> ScriptedPrompter::saveFile(QWidget *,
                                                           const FileDialogRequest &request)
{
    return nextFile(request);
}

std::optional<QColor> ScriptedPrompter::chooseColour(QWidget *, const QColor &initial,
                                                     std::array<QRgb, 16> &)
{
    // Counted before the queue is checked, so an unexpected dialog still counts.
    ++m_colourRequests;
    m_lastColourInitial = initial;
    if (m_colours.empty()) {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }
    const std::optional<QColor> answer = m_colours.front();
    m_colours.pop_front();
    return answer;
}

std::optional<QFont> ScriptedPrompter::chooseFont(QWidget *, const QFont &initial)
{
    ++m_fontRequests;
    m_lastFontInitial = initial;
    if (m_fonts.empty()) {
        ADD_FAILURE() << "unexpected font dialog";
        return std::nullopt;
    }
    std::optional<QFont> answer = m_fonts.front();
    m_fonts.pop_front();
    return answer;
}

} // namespace panecraft::test
