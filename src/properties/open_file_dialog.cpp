// The open-file dialog wrapper over the Prompter.
#include "properties/open_file_dialog.h"

#include "base/prompter.h"
#include "properties/open_file_filter.h"

#include <QFileInfo>

namespace panecraft {

// The object keeps a reference to `prompter`, so the prompter must outlive every use of this
// object.
clsCommonDialog::clsCommonDialog(Prompter &prompter)
    : m_prompter(prompter)
{}

bool clsCommonDialog::VBGetOpenFileName(QString &fileName, QString &fileTitle, bool fileMustExist,
                                        bool multiSelect, bool &readOnly, bool hideReadOnly,
                                        QString &filter, std::int32_t &filterIndex,
                                        const QString &initDir, const QString &dlgTitle,
                                        const QString &defaultExt, QWidget *owner,
                                        std::int32_t &flags, [[maybe_unused]] bool hook,
                                        [[maybe_unused]] QObject *eventSink)
{
    // The last-call values are cleared first, so after a cancel the getters report empty text,
    // flags 0 and index -1, the same as the in/out arguments.
    m_fileName.clear();
    m_fileTitle.clear();
    m_flags = 0;
    m_filterIndex = -1;

    // The flags are worked out before the dialog runs. The read-only bit here comes from the
    // caller's `readOnly`, and a read-only answer from the dialog can add it again below.
    const std::int32_t dialogFlags =
        openFileDialogFlags(flags, fileMustExist, multiSelect, readOnly, hideReadOnly);
    // The pairs are kept so that the index the dialog returns can be mapped back to its
    // description and pattern.
    const QList<FilterPair> pairs = splitFilterPairs(filter);

    FileDialogRequest request;
    request.title = dlgTitle;
    request.filter = qtNameFilters(pairs);
    request.filterIndex = filterIndex;
    request.initialFolder = initDir;
    request.initialName = fileName;
    // ".txt" becomes "txt" and "txt" stays as it is.
    request.defaultSuffix = defaultExt.startsWith(u'.') ? defaultExt.mid(1) : defaultExt;
    request.fileMustExist = fileMustExist;
    request.hideReadOnly = hideReadOnly;

    const std::optional<FileDialogAnswer> answer = m_prompter.openFile(owner, request);
    // An absent answer and an empty path both count as a cancel, and every in/out argument is
    // reset.
    if (!answer || answer->path.isEmpty()) {
        fileName.clear();
        fileTitle.clear();
        filter.clear();
        flags = 0;
        filterIndex = -1;
        return false;
    }

    // The whole path, however deep the folder: a shortened one names another file or none.
    fileName = answer->path;
    // Only the last component is kept, so "/home/u/pic.gif" gives "pic.gif".
    fileTitle = QFileInfo(fileName).fileName();
    flags = dialogFlags;
    if (answer->readOnly)
        flags |= OpenFileFlag::ReadOnly;
    readOnly = (flags & OpenFileFlag::ReadOnly) != 0;
    filterIndex = answer->filterIndex;
    // The index is one-based. With two pairs, index 2 picks `pairs.at(1)` and writes back
    // "description|pattern", while 0 or 3 clears the filter.
    if (filterIndex >= 1 && filterIndex <= pairs.size()) {
        const FilterPair &chosen = pairs.at(filterIndex - 1);
        filter = chosen.description + u'|' + chosen.pattern;
    } else {
        filter.clear();
    }
    m_fileName = fileName;
    m_fileTitle = fileTitle;
    m_flags = flags;
    m_filterIndex = filterIndex;
    return true;
}

// An index of 1 shows the first pair, and the flags start with only the explorer-style bit.
std::optional<QString> chooseExistingFile(clsCommonDialog &cc, const QString &filter,
                                          QWidget *owner)
{
    QString fileName;
    QString fileTitle;
    bool readOnly = false;
    QString filterText = filter;
    std::int32_t filterIndex = 1;
    std::int32_t flags = OpenFileFlag::Explorer;
    if (!cc.VBGetOpenFileName(fileName, fileTitle, true, false, readOnly, true, filterText,
                              filterIndex, QString(), QStringLiteral("Choose File"), QString(),
                              owner, flags))
        return std::nullopt;
    return fileName;
}

clsCommonDialog &commonDialog(std::unique_ptr<clsCommonDialog> &slot, Prompter &prompter)
{
    // The object is created on the first call only; later calls return it and ignore `prompter`.
    if (!slot)
        slot = std::make_unique<clsCommonDialog>(prompter);
    return *slot;
}

} // namespace panecraft
