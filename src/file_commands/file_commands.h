// The file commands: Open reads an interface file into design windows (at once, or through the
// window chooser), Save and Save All write design windows to their files. The reader's values
// become a design window here, through the main window's doNew and the window's addControl.
#pragma once

#include "designer/design_host.h"
#include "document/window_document.h"
#include "file_commands/save_rules.h"
#include "interface_file/kept_summary.h"
#include "interface_file/reader.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace panecraft {

struct AppContext;
class AppState;
class DiskWatch;
class Prompter;
class clsCommonDialog;
class frmChild;
class frmOpen;
struct InterfaceFileText;
struct ReadWindow;
class XmlDocument;

// The window documents the commands read into and save from. The main window's documents
// implement it.
class FileDocuments
{
public:
    virtual ~FileDocuments() = default;

    // A new design window, made active; bLoad marks one the reader fills from a file.
    virtual frmChild *doNew(bool bLoad, const QString &sFile, const QString &sId,
                            const QString &sCaption) = 0;
    // Puts a window's tree node under its file's root and returns the node's index; with
    // bReplace the window's old node goes first.
    virtual int addWindowTree(const QString &sFile, const QString &sId, bool bReplace,
                              frmChild *frm) = 0;
    // Open design windows in the order they were loaded.
    virtual QList<frmChild *> designWindows() const = 0;
    // The active design window, or nullptr when none (or another kind of window) is active.
    virtual frmChild *activeDesignWindow() const = 0;
    // Makes a design window the active one.
    virtual void activate(frmChild *window) = 0;
    // The Ids of the other open windows under the same root of the project tree as `window`.
    virtual QSet<QString> windowIdsBeside(const ObjectRef &window) const = 0;
};

// What else the file commands need from the main window: the owner of their dialogs, the
// shared common dialog and the property grid. frmGUI implements it.
class FileCommandsHost
{
public:
    virtual ~FileCommandsHost() = default;

    // Owner of the dialogs and message boxes.
    virtual QWidget *ownerWidget() = 0;
    // The shared common-dialog object.
    virtual clsCommonDialog &cc() = 0;
    // Holds the grid's loads back while a window is read, so the grid is built once at the
    // end instead of once per control.
    virtual void deferPropertyLoads(bool defer) = 0;
    // A line on what a command did ("Saved OptionsWindow to main.xml"); failures have their
    // message boxes instead.
    virtual void showStatusMessage(const QString &text) = 0;
};

// The message Open shows for a file that is not interface XML.
inline constexpr const char *kInvalidWindowFileMessage =
    "This Doesn't Seem to be a Valid Window XML File.";

// Controls read from a file or the clipboard, to be placed on `window` in their order: each
// keeps its Id unless it is empty or in `usedIds` (or taken by one placed before it), else it
// gets the next free Id of its type. Controls of a type the window cannot place are left out.
// Each file Id not kept is added to `renames`, when given, as the control is made.
std::vector<NewControl> readControlsToPlace(const frmChild &window,
                                            const std::vector<ReadControl> &controls,
                                            QSet<QString> usedIds,
                                            std::shared_ptr<std::vector<IdRename>> renames = {});
// Places controls read from a file on `window` at once, outside its undo stack (what a file
// holds is where the window's history begins). Returns the Tags of the controls placed; the
// file Ids that were not kept go to `renames` when it is given.
QStringList placeReadControls(frmChild &window, const std::vector<ReadControl> &controls,
                              std::vector<IdRename> *renames = nullptr);

// The window's record and outer size as `read` gives them: its size in the file (at least what
// the frame needs), the file's Id when it has one, and what its element keeps.
WindowState readWindowShape(const frmChild &window, const WindowRecord &record,
                            const ReadWindow &read, float pixelsPerDlgUnit);

class FileCommands final : public DesignSaver
{
public:
    FileCommands(AppContext &context, Prompter &prompter, FileCommandsHost &host,
                 FileDocuments &documents);
    ~FileCommands() override;

    // File > Open: the open dialog, the text test, then one window at once or the chooser.
    void openInterfaceFile();
    // Opens `path` as File > Open does once its dialog has given the path: the text test, then
    // one window at once or the chooser. Command line, recent entries and the sample come here.
    void openPath(const QString &path);
    // Opens every window of `path` at once, without the chooser (the welcome dialog's sample);
    // otherwise as openPath.
    void openEveryWindow(const QString &path);
    // Opens a recent file's entry as openPath does. A file that is no longer there is reported
    // by its path and taken off both recent lists instead; false then.
    bool openRecentFile(const QString &path);
    // Reads the window `windowId` of `path` (the first window for an empty Id) into a new
    // design window, left active. A text that does not parse gives an empty window; a file
    // that cannot be read at all is reported and gives none (nullptr). Empty path: nullptr.
    frmChild *loadWindow(const QString &path, const QString &windowId);

    // Reads the first window of the template `path` into a new design window, left active,
    // that belongs to no file: it stands under "<unsaved>" and Save asks for a name, so the
    // template is never written over. A non-empty `caption` becomes the window's caption and
    // title. A template that cannot be read, does not parse or holds no window gives no window
    // (nullptr) and the reason; nothing is reported here.
    struct TemplateWindow
    {
        frmChild *window = nullptr;
        QString error; // empty when the window was made
    };
    TemplateWindow newWindowFromTemplate(const QString &path, const QString &caption);

    // Saves one window: the save dialog the first time, then the file again without asking.
    // False when the dialog was cancelled or the write failed; the window
    // is then left as it was (still unsaved, its old file untouched).
    // Save and Save All (the main window's commands) and the close question come here.
    bool saveWindow(frmChild &window) override;
    // File > Save As: always asks for a name with the save dialog, starting at the window's
    // own file when it has one, then saves as Save does. False when cancelled (nothing changes)
    // or the write failed.
    bool saveWindowAs(frmChild &window);
    // Writes `window` to `path` and makes it that file's window: its node moves under the file
    // and the file counts as used. False (window unchanged) when the write failed.
    bool saveWindowTo(frmChild &window, const QString &path);
    // File > Save All over `windows` (in the order they were loaded): each file is written once
    // with every window that belongs to it (read from it or saved into it), without a dialog;
    // the save dialog asks only for windows that belong to no file. Returns the windows saved.
    int saveAll(const QList<frmChild *> &windows);

    // The save dialog owned by the main window, starting in the folder of the last file opened
    // or saved; the chosen path ends in ".xml", or "error" when the user cancelled.
    // A `windowId` goes into the dialog's title (Save All's dialogs, one per window).
    QString showSaveDialog(const QString &initialName, const QString &windowId = {});

    // Runs the chooser modally and returns its result; exec() unless replaced.
    using ChooserRunner = std::function<int(frmOpen &chooser)>;
    void setChooserRunner(ChooserRunner runner) { m_runChooser = std::move(runner); }

    const LastFolder &lastFolder() const { return m_lastFolder; }
    // Follows the files of the open windows on disk.
    DiskWatch &diskWatch() const { return *m_diskWatch; }

    // Runs after every change of the recent lists, so what shows them can follow at once.
    void setRecentFilesChanged(std::function<void()> changed)
    {
        m_recentFilesChanged = std::move(changed);
    }

private:
    // Which windows of a file holding several Open reads.
    enum class WindowChoice { Ask, Every };

    void showError(const QString &text);
    // openPath and openEveryWindow; the status bar says what was opened.
    void openFile(const QString &path, WindowChoice choice);
    // A file read for Open: its path, its parsed text (`parsed` false when it did not parse) and
    // the hash of its bytes, which every window opened from it remembers.
    struct OpenedFile
    {
        const QString &path;
        const XmlDocument &document;
        bool parsed = false;
        const QByteArray &bytesHash;
    };
    // Lists the windows of the file in the chooser and shows it modally; each ticked window is
    // read from that same document. A text that did not parse is reported instead. Returns the
    // number of windows opened.
    int listFileWindows(const OpenedFile &file);
    // "Opened 3 windows from main.xml"; nothing when none was opened. A text that did not
    // parse (`parsed` false) opened as the empty window: the line says so, with `failure`.
    void reportOpened(const QString &path, int opened, bool parsed,
                      const std::optional<ParseFailure> &failure);
    // A window was written to `path`: it counts as saved there.
    void noteSaved(frmChild &window, const QString &path);
    // The same, and a window that was not yet that file's moves under its node in the tree.
    void noteWindowSavedTo(frmChild &window, const QString &path);
    // The window `windowId` of the file (the first for an empty Id) as a new design window of
    // it; the empty window when the text did not parse.
    frmChild *openParsedWindow(const OpenedFile &file, const QString &windowId, int place = -1);
    // The open window that was read from `path` as `read` (the same place and Id), if any.
    frmChild *openWindowOf(const QString &path, const ReadWindow &read) const;
    // A window read from `path` remembers its place there, its Id and the file's bytes.
    void rememberOrigin(frmChild *window, const QString &path, const ReadWindow &read,
                        const QByteArray &bytesHash);
    // The first save dialog of a window: at the file it was read from, else as Save starts it.
    QString showFirstSaveDialog(const frmChild &window);
    // Whose Id a new design window carries: a file's own, as scripts name it, or for a window
    // made from a template one that no window beside it has.
    enum class WindowIdFrom { File, Template };
    // The reader's window as a new design window under `fileText` (the unsaved windows' root
    // when empty), with its size and controls; `caption` as newWindowFromTemplate takes it.
    frmChild *makeDesignWindow(const ReadWindow &read, const QString &fileText,
                               const QString &caption, WindowIdFrom idFrom = WindowIdFrom::File);
    // Writes the window into `path`, asking first where the file holds other windows (planSave)
    // and replacing only its element where it can; the window then belongs to that file.
    bool writeWindow(frmChild &window, const QString &path);
    // The same for several windows into one file, written once; returns the windows saved
    // (a question cancelled passes over its window only). Every open window of the file
    // learns its new bytes.
    QList<frmChild *> writeWindows(const QList<frmChild *> &windows, const QString &path);
    // A file's text as the windows go into it, and whether its bytes began with FF FE.
    struct FileText
    {
        QString text;
        bool utf16Bom = false;
    };
    // Puts the window into `file` as `plan` says: the writer's whole file, or its element
    // replacing one or added. Returns its place there; nullopt when the place cannot be found.
    std::optional<int> spliceWindow(const frmChild &window, const SavePlan &plan,
                                    FileText &file) const;
    // A file was read or written: it becomes the folder dialogs start in and goes on top of
    // the recent lists.
    void noteFileUsed(const QString &path);
    void recentFilesChanged(const std::optional<QString> &saveFailure);

    AppContext &m_context;
    Prompter &m_prompter;
    FileCommandsHost &m_host;
    FileDocuments &m_documents;
    LastFolder m_lastFolder;
    ChooserRunner m_runChooser;
    std::function<void()> m_recentFilesChanged;
    std::unique_ptr<DiskWatch> m_diskWatch;
};

} // namespace panecraft
