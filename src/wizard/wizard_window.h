// frmWizard: the window wizard. Four pages lead to a template of the chosen type; "Finish >"
// reads the template's first window into a new design window that belongs to no file.
#pragma once

#include "wizard/wizard_flow.h"

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace panecraft {

struct AppContext;
class FileCommands;
class Log;
class Prompter;
class clsCommonDialog;

// Texts the wizard shows and asks.
inline constexpr const char *kWizardExitQuestion = "Are you sure you want to exit the wizard?";
inline constexpr const char *kNoPreviewText = "No preview";

class frmWizard : public QDialog
{
    Q_OBJECT
public:
    // `templatesRoot` holds the folders "Options", "About" and "Update"; `owner` (the main
    // window) lends the wizard its icon. Show it with exec() for the modal wizard.
    frmWizard(const Log &log, Prompter &prompter, clsCommonDialog &cc, FileCommands &files,
              const QString &templatesRoot, QWidget *owner);

    // The page flow the wizard shows.
    const WizardFlow &flow() const { return m_flow; }

    // Closes the wizard without the exit question, as unloading it from code does.
    void unload();

    // Cancel, Escape and the close box: the exit question; Yes closes, No keeps the wizard.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildHeader();
    void buildProgressTree();
    void buildPages();
    void buildButtons();

    void nextStep();
    void previousStep();
    // Shows the flow's page, buttons and progress marks; `entered` pages are prepared first.
    void showFlow(bool entered);
    void enterStep(int step);
    // Where the focus goes when a page shows: "Next >" on the start page, the chosen type, the
    // template list, the caption.
    QWidget *pageFocus() const;
    void markStep();
    void listTemplateFiles();
    void templateReleased(Qt::MouseButton button);
    void showPreview();
    void browsePicture();
    void finish();
    void showTreeIndex();
    QString messageTitle() const;

    const Log &m_log;
    Prompter &m_prompter;
    clsCommonDialog &m_cc;
    FileCommands &m_files;
    WizardFlow m_flow;
    bool m_unloading = false;

    QTreeWidget *m_tvProgress = nullptr;
    std::array<QWidget *, kLastStep> m_picStep{};
    std::array<QRadioButton *, kTemplateTypes.size()> m_typeOptions{};
    QLabel *m_lblSelType = nullptr;
    QTreeWidget *m_lvFiles = nullptr;
    QLabel *m_imgPreview = nullptr;
    QLabel *m_lblNumFiles = nullptr;
    QLabel *m_lblSelFile = nullptr;
    QLineEdit *m_tctCaption = nullptr;
    QLineEdit *m_txtPicture = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdPrevious = nullptr;
    QPushButton *m_cmdNext = nullptr;
};

// Where an installed program keeps its templates: `programFolder`'s share folder.
QString installedTemplatesFolder(const QString &programFolder);

// File > New > Using Wizard: the wizard, modal and centred on `owner`, over the templates beside
// the program (or installed with it).
void showWizard(QWidget *owner, AppContext &context, Prompter &prompter, clsCommonDialog &cc,
                FileCommands &files);

} // namespace panecraft
