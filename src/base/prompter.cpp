/*
 * Shows modal Qt dialogs (message boxes, file, colour and font dialogs) and turns each answer into
 * a button or an optional value, where nothing means the user cancelled. openFile and saveFile
 * share runFileDialog and differ only in its accept mode. chooseColour loads the caller's sixteen
 * custom colours into the dialog and copies them back once it closes.
 */
#include "base/prompter.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace panecraft {

QMessageBox::StandardButton QtPrompter::message(QWidget *parent, const QString &title,
                                                const QString &text, QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // exec gives the standard button that closed the box.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton QtPrompter::ask(QWidget *parent, const QString &title,
                                            const QString &text, QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons,
                                            const ButtonTexts &texts)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // A label for a button that is not among `buttons` is skipped, as box.button gives null for
    // it.
    for (const auto &[button, label] : texts) {
        if (QAbstractButton *shown = box.button(button))
            shown->setText(label);
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

namespace {

std::optional<FileDialogAnswer> runFileDialog(QWidget *parent, const FileDialogRequest &request,
                                              QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title, request.initialFolder, request.filter);
    dialog.setAcceptMode(mode);
    // Only an open dialog asked for an existing file uses ExistingFile; a save dialog always takes
    // any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen && request.fileMustExist
                           ? QFileDialog::ExistingFile
                           : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // filterIndex counts from 1: with "A (*.a);;B (*.b)", index 2 selects "B (*.b)", and an index
    // out of range keeps the dialog's default filter.
    const QStringList filters = request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogAnswer answer;
    answer.path = dialog.selectedFiles().constFirst();
    // indexOf gives -1 for a filter not in the list, so filterIndex is then 0.
    answer.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

} // namespace

std::optional<FileDialogAnswer> QtPrompter::openFile(QWidget *parent,
                                                     const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<FileDialogAnswer> QtPrompter::saveFile(QWidget *parent,
                                                     const FileDialogRequest &request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtPrompter::chooseColour(QWidget *parent, const QColor &initial,
                                               std::array<QRgb, 16> &customColours)
{
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QColor::fromRgb(customColours[std::size_t(i)]));
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // The colours are copied back even when the dialog was cancelled, so the caller keeps any the
    // user edited.
    for (int i = 0; i < 16; ++i)
        customColours[std::size_t(i)] = QColorDialog::customColor(i).rgb();
    // An invalid colour is how getColor reports a cancelled dialog.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QFont> QtPrompter::chooseFont(QWidget *parent, const QFont &initial)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

} // namespace panecraft
