// What the file commands ask the open and save dialogs, and what they make of the answer.
#pragma once

#include "base/prompter.h"
#include "interface_file/file_splice.h"

#include <QString>

#include <optional>

class QWidget;

namespace panecraft {

// Two names of one file (a link, "..", another spelling of the folder) count as the same.
bool sameFile(const QString &a, const QString &b);

// The result of showSaveDialog when the user cancels.
inline constexpr const char *kSaveDialogCancelled = "error";

// The open dialog's filter in the common-dialog wrapper's "name|pattern" form.
inline constexpr const char *kOpenDialogFilter = "Tattlewick Window Files (*.xml)|*.xml";

// The save dialog's request: "Save File...", "Window XML Files (*.xml)", default suffix "xml";
// it does not ask before an existing file is replaced (showSaveDialog and the save do). With a
// `windowId` the title names the window the name is for: "Save File... (Options)".
FileDialogRequest saveDialogRequest(const QString &initialName, const QString &initialFolder,
                                    const QString &windowId = {});

// `path` with ".xml" appended unless it already ends in ".xml" (in any letter case, so that
// "Main.XML" is not turned into "Main.XML.xml").
QString withXmlSuffix(const QString &path);

// Shows the save dialog owned by `parent` and returns the chosen path, ending in ".xml", or
// kSaveDialogCancelled. When that path names a file that exists and holds no window, the user
// is asked before it is replaced (a file with windows is the save's own question); declining
// shows the dialog again.
QString showSaveDialog(Prompter &prompter, QWidget *parent, const QString &initialName,
                       const QString &initialFolder, const QString &windowId = {});

// True when `path` is a file whose text holds at least one window under Interfaces: saving
// into it is the save's own question, not the dialog's "replace?".
bool holdsWindows(const QString &path);

// Why a window of the file `path`, at `place` among its windows, may not take the Id `id`:
// another window of that file has it, and saving would leave the file with one name for two
// windows. Nothing when none has it, or when the file cannot be read or walked.
std::optional<QString> fileWindowIdClash(const QString &path, int place, const QString &id);

// A save into a file that holds windows, as far as the file and the window tell it.
struct SaveInto
{
    QString fileName; // for the questions, "main.xml"
    QString windowId; // the Id the window carries now
    // The window's place in the file, when the file is the one it belongs to and the window
    // found at that place carries the Id it was read or saved with there.
    std::optional<int> ownPlace;
    bool changedSince = false; // its own file no longer holds the bytes last read or written
    const WindowLayout *layout = nullptr; // the file's windows; nullptr: it holds none
};

// What the save writes.
struct SavePlan
{
    enum class Kind { WholeFile, ReplaceWindow, AddWindow, Cancel };
    Kind kind = Kind::WholeFile;
    int place = 0;    // ReplaceWindow: the window replaced
    QString windowId; // the Id the window is saved under
};

// The questions a save into a file may need, through `prompter`: a file changed on disk since
// the window was read from it or saved into it; a file that holds other windows ("Keep the
// others" / "Replace the whole file" / Cancel); a file that already holds a window with this
// Id ("Replace it" / "Add as Options2" / Cancel). Saving into the window's own file replaces
// its element without any other question; a file without windows is written whole.
SavePlan planSave(Prompter &prompter, QWidget *parent, const SaveInto &into);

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
                       LastFolder &folders, const QString &windowId = {});

} // namespace panecraft
