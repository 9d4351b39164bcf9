// A prompter for benchmarks: every question gets the same answer and every dialog is
// cancelled, so nothing measured ever waits for a user.
#pragma once

#include "base/prompter.h"

namespace panecraft::bench {

class FixedAnswerPrompter final : public Prompter
{
public:
    explicit FixedAnswerPrompter(QMessageBox::StandardButton answer)
        : m_answer(answer)
    {}
    QMessageBox::StandardButton message(QWidget *, const QString &, const QString &,
                                        QMessageBox::Icon, QMessageBox::StandardButtons) override
    {
        return m_answer;
    }
    std::optional<FileDialogAnswer> openFile(QWidget *, const FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<FileDialogAnswer> saveFile(QWidget *, const FileDialogRequest &) override
    {
        return std::nullopt;
    }
    std::optional<QColor> chooseColour(QWidget *, const QColor &, std::array<QRgb, 16> &) override
    {
        return std::nullopt;
    }
    std::optional<QFont> chooseFont(QWidget *, const QFont &) override { return std::nullopt; }

private:
    QMessageBox::StandardButton m_answer;
};

} // namespace panecraft::bench
