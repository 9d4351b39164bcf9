// What the file commands ask the open and save dialogs, and what they make of the answer.
#pragma once

#include "base/prompter.h"

#include <QString>

class QWidget;

namespace panecraft {

// The result of showSaveDialog when the user cancels.
inline constexpr const char *kSaveDialogCancelled = "error";

// The open dialog's filter in the common-dialog wrapper's "name|pattern" form.
inline constexpr const char *kOpenDialogFilter = "Tattlewick Window Files (*.xml)|*.xml";

// The save dialog's request: "Save File...", "Window XML Files (*.xml)", default suffix "xml",
// asking before an existing file is replaced.
FileDialogRequest saveDialogRequest(const QString &initialName, const QString &initialFolder);

// `path` with ".xml" appended unless it already ends in ".xml" (in any letter case, so that
// "Main.XML" is not turned into "Main.XML.xml").
QString withXmlSuffix(const QString &path);

// Shows the save dialog owned by `parent` and returns the chosen path, ending in ".xml", or
// kSaveDialogCancelled. When appending ".xml" names a different file that already exists, the
// user is asked before it is replaced (the dialog itself only asked about the name as typed);
// declining shows the dialog again.
QString showSaveDialog(Prompter &prompter, QWidget *parent, const QString &initialName,
                       const QString &initialFolder);

// Where the open and save dialogs start: the folder of the last file opened or saved, else
// the user's documents folder. The file commands own one.
class LastFolder
{
public:
    // `fallback` empty: the user's documents folder (the home folder where there is none).
    explicit LastFolder(QString fallback = {});

    // Remembers the folder of `filePath`; an empty path changes nothing.
    void remember(const QString &filePath);
    // The last remembered folder while it still exists, else the fallback.
    QString folder() const;

    static QString documentsFolder();

private:
    QString m_fallback;
    QString m_last;
};

// showSaveDialog starting in `folders.folder()`; a chosen path is remembered there.
QString showSaveDialog(Prompter &prompter, QWidget *parent, const QString &initialName,
                       LastFolder &folders);

} // namespace panecraft
