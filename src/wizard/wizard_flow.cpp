/*
 * These functions track the wizard's pages. next and previous move m_currentStep between
 * kFirstStep and kLastStep, call enterStep for the page entered, and set the flags the dialog
 * reads: Next and Previous enabled, the button caption and the marked progress node. Entering step
 * 3 loads the folder of the chosen template type. clickTemplate records a row, and the chosen*
 * accessors build their names and paths from that row and the folder.
 */
#include "wizard/wizard_flow.h"

#include "wizard/template_files.h"

#include <QDir>

namespace panecraft {

QString templateTypeName(TemplateKind kind)
{
    // A kind with no entry in kTemplateTypes gives an empty name.
    for (const TemplateType &type : kTemplateTypes) {
        if (type.kind == kind)
            return QString::fromLatin1(type.name);
    }
    return {};
}

WizardFlow::WizardFlow(QString templatesRoot)
    : m_templatesRoot(std::move(templatesRoot))
{}

WizardFlow::NextResult WizardFlow::next()
{
    // From the last step Next does not move; the caller finishes instead.
    if (m_currentStep >= kLastStep)
        return NextResult::Finish;
    ++m_currentStep;
    enterStep(m_currentStep);
    // Both next and previous mark one more than the step that is current afterwards: going back
    // from step 4 to 3 marks 4.
    markStep(m_currentStep + 1);
    m_previousEnabled = true;
    return NextResult::Moved;
}

bool WizardFlow::previous()
{
    if (m_currentStep <= kFirstStep)
        return false;
    markStep(m_currentStep);
    // Going back lands on the first step, which has no earlier page.
    if (m_currentStep == kFirstStep + 1)
        m_previousEnabled = false;
    --m_currentStep;
    enterStep(m_currentStep);
    return true;
}

void WizardFlow::enterStep(int step)
{
    switch (step) {
    case 2:
        // Back from the layout page without a template clicked: the type page still leads on.
        m_nextEnabled = true;
        break;
    case 3:
        // Step 3 is also entered on the way back from step 4, so the earlier pick is dropped, Next
        // stays off until a template is clicked, and the caption returns to Next.
        m_nextEnabled = false;
        m_finishCaption = false;
        m_chosenRow = -1;
        m_templateKind = m_chosenType;
        m_templateFolder = QDir(m_templatesRoot).filePath(templateTypeName(m_templateKind));
        m_templates = listTemplateFiles(m_templateFolder);
        m_fileCount = countFiles(m_templateFolder);
        break;
    case 4:
        m_finishCaption = true;
        break;
    default:
        break;
    }
}

bool WizardFlow::clickTemplate(int row, bool leftButton)
{
    // With no templates Next stays disabled, whatever was clicked.
    if (m_templates.isEmpty()) {
        m_nextEnabled = false;
        return false;
    }
    // A right click or a row out of range keeps the earlier pick and Next's state.
    if (!leftButton || row < 0 || row >= m_templates.size())
        return false;
    m_chosenRow = row;
    m_nextEnabled = true;
    return true;
}

QString WizardFlow::fileCountText() const
{
    return QStringLiteral("%1 files in folder.").arg(m_fileCount);
}

QString WizardFlow::chosenTemplate() const
{
    // m_chosenRow is -1 until clickTemplate sets a row within the list loaded on entering step 3.
    return m_chosenRow >= 0 ? m_templates.at(m_chosenRow) : QString();
}

QString WizardFlow::chosenTemplatePath() const
{
    return m_chosenRow >= 0 ? QDir(m_templateFolder).filePath(chosenTemplate()) : QString();
}

QString WizardFlow::previewPath() const
{
    return m_chosenRow >= 0 ? QDir(m_templateFolder).filePath(previewFileName(chosenTemplate()))
                            : QString();
}

QString WizardFlow::nextCaption() const
{
    return QString::fromLatin1(m_finishCaption ? kFinishCaption : kNextCaption);
}

ProgressImage WizardFlow::nodeImage(int node) const
{
    // Nodes 0 and 1 always show the root image, whichever node is marked.
    if (node <= 1)
        return ProgressImage::Root;
    return node == m_markedNode ? ProgressImage::Current : ProgressImage::Step;
}

} // namespace panecraft
