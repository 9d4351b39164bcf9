// clsCommonDialog: the open-file dialog with the arguments and results the Open command and the
// wizard's picture browser expect. The main window owns one, `cc`, created on first use.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QObject;
class QWidget;

namespace panecraft {

class Prompter;

class clsCommonDialog
{
public:
    explicit clsCommonDialog(Prompter &prompter);

    // Shows the open-file dialog. Every in/out argument is written back. True when the user
    // chose a file; after a cancel the name, title and filter are empty, flags 0 and the filter
    // index -1. `owner` may be null (no owner); `hook` and `eventSink` are accepted and unused,
    // no hook is installed. Several files cannot be chosen at once: `multiSelect` only sets its
    // flag bit.
    bool VBGetOpenFileName(QString &fileName, QString &fileTitle, bool fileMustExist,
                           bool multiSelect, bool &readOnly, bool hideReadOnly, QString &filter,
                           std::int32_t &filterIndex, const QString &initDir,
                           const QString &dlgTitle, const QString &defaultExt, QWidget *owner,
                           std::int32_t &flags, [[maybe_unused]] bool hook = false,
                           [[maybe_unused]] QObject *eventSink = nullptr);

    // The values of the last call, cleared when a call starts.
    QString lastFileName() const { return m_fileName; }
    QString lastFileTitle() const { return m_fileTitle; }
    std::int32_t lastFlags() const { return m_flags; }
    std::int32_t lastFilterIndex() const { return m_filterIndex; }

private:
    Prompter &m_prompter;
    QString m_fileName;
    QString m_fileTitle;
    std::int32_t m_flags = 0;
    std::int32_t m_filterIndex = -1;
};

// The open-file dialog of `cc` as the Open command and the wizard's Browse show it: title
// "Choose File", the file must exist, read-only hidden, the explorer-style dialog, the first of
// `filter`'s pairs shown. The chosen path, or nothing when the user cancelled.
std::optional<QString> chooseExistingFile(clsCommonDialog &cc, const QString &filter,
                                          QWidget *owner);

// `cc`: the slot the main window owns; the object is created on first use and then shared.
clsCommonDialog &commonDialog(std::unique_ptr<clsCommonDialog> &slot, Prompter &prompter);

} // namespace panecraft
