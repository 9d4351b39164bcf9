// The window wizard's page flow without widgets: which page shows, which node of the progress
// tree is marked, the state of "< Prev" and "Next >", the template type and the templates of
// the layout page. frmWizard shows this state and forwards the user's actions to it.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace panecraft {

enum class TemplateKind : std::int16_t { None = 0, Options = 1, About = 2, Update = 3 };

// The types in the order of their option buttons; the name is also the folder's name.
struct TemplateType
{
    TemplateKind kind;
    const char *name;
};
inline constexpr std::array<TemplateType, 3> kTemplateTypes = {{
    {TemplateKind::Options, "Options"},
    {TemplateKind::About, "About"},
    {TemplateKind::Update, "Update"},
}};

// "Options", "About" or "Update"; empty for None.
QString templateTypeName(TemplateKind kind);

// Images of the progress tree's image list, by the index the nodes name.
enum class ProgressImage { Root = 1, Current = 2, Step = 3 };

inline constexpr int kFirstStep = 1;
inline constexpr int kLastStep = 4;
// The root "Wizard" is node 1; "Start" to "Finish" are nodes 2 to 6.
inline constexpr int kProgressNodeCount = 6;
inline constexpr int kFinishNode = 6;

inline constexpr const char *kNextCaption = "Next >";
inline constexpr const char *kFinishCaption = "Finish >";

class WizardFlow
{
public:
    // `templatesRoot` holds the folders "Options", "About" and "Update".
    explicit WizardFlow(QString templatesRoot);

    enum class NextResult { Moved, Finish };
    // "Next >": the next page (entered, its node marked, "< Prev" enabled); on the last page
    // nothing moves and the caller finishes.
    NextResult next();
    // "< Prev": the page before (entered, its node marked); false on the first page.
    bool previous();

    // The option button chosen on the type page.
    void chooseType(TemplateKind kind) { m_chosenType = kind; }
    TemplateKind chosenType() const { return m_chosenType; }

    // A mouse button released over the template list on `row` (-1 when no template is
    // selected). The left button chooses the template, enables "Next >" and returns true; any
    // other button changes nothing. On an empty list "Next >" is disabled.
    bool clickTemplate(int row, bool leftButton);

    // The wizard has made its window: the "Finish" node is marked.
    void markFinished() { m_markedNode = kFinishNode; }

    int currentStep() const { return m_currentStep; }
    // None until the layout page is first entered, then the type it was entered with.
    TemplateKind templateKind() const { return m_templateKind; }
    QString templateFolder() const { return m_templateFolder; }
    // The templates listed on the layout page and the files counted in their folder.
    const QStringList &templates() const { return m_templates; }
    int fileCount() const { return m_fileCount; }
    // "6 files in folder."
    QString fileCountText() const;

    // The template last chosen by a click, its file's full path and its preview picture's;
    // empty while none is chosen.
    QString chosenTemplate() const;
    QString chosenTemplatePath() const;
    QString previewPath() const;

    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    QString nextCaption() const;
    // The node with image 2; every other node but the root has image 3.
    int markedNode() const { return m_markedNode; }
    ProgressImage nodeImage(int node) const;

private:
    void enterStep(int step);
    // The node of page n is node n + 1.
    void markStep(int node) { m_markedNode = node; }

    QString m_templatesRoot;
    int m_currentStep = kFirstStep;
    int m_markedNode = kFirstStep + 1;
    TemplateKind m_chosenType = TemplateKind::Options;
    TemplateKind m_templateKind = TemplateKind::None;
    QString m_templateFolder;
    QStringList m_templates;
    int m_fileCount = 0;
    int m_chosenRow = -1;
    bool m_previousEnabled = false;
    bool m_nextEnabled = true;
    bool m_finishCaption = false;
};

} // namespace panecraft
