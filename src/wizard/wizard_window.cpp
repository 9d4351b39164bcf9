#include "wizard/wizard_window.h"

#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/log.h"
#include "base/prompter.h"
#include "base/svg_artwork.h"
#include "designer/design_window.h"
#include "file_commands/file_commands.h"
#include "properties/open_file_dialog.h"
#include "wizard/template_files.h"

#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>

namespace panecraft {

namespace {

constexpr QSize kWizardSize(597, 385);
constexpr QPoint kPagePlace(128, 64);
constexpr QSize kPageSize(465, 273);
constexpr QSize kButtonSize(83, 26);
constexpr const char *kPageFontFamily = "MS Sans Serif";
constexpr double kPageFontSize = 8.25;
constexpr const char *kPictureFilter = "Images (*.gif)|*.gif";
constexpr const char *kPictureToolTip =
    "An interface file has no place for a picture: the new window is made without it.";

QIcon wizardArtwork(const char *name)
{
    return svgIcon(QStringLiteral(":/icons/") + QLatin1StringView(name) + QStringLiteral(".svg"));
}

// Where a progress node keeps the index of its image beside the picture.
constexpr int kProgressImageRole = Qt::UserRole;

QIcon progressImage(ProgressImage image)
{
    switch (image) {
    case ProgressImage::Root:
        return wizardArtwork("wizard_root");
    case ProgressImage::Current:
        return wizardArtwork("wizard_current");
    case ProgressImage::Step:
        return wizardArtwork("wizard_step");
    }
    return {};
}

void setProgressImage(QTreeWidgetItem *node, ProgressImage image)
{
    node->setIcon(0, progressImage(image));
    node->setData(0, kProgressImageRole, int(image));
}

// The page face may come as pictures of one weight only (the wine copy does), which Qt cannot
// make bold: bold texts then take the bold dialog font.
bool pageFaceHasBold()
{
    const QString family = QString::fromLatin1(kPageFontFamily);
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString &style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}

QFont pageFont(bool bold = false)
{
    if (bold && !pageFaceHasBold())
        return tahoma(kPageFontSize, true);
    QFont font(QString::fromLatin1(kPageFontFamily));
    font.setPointSizeF(kPageFontSize);
    font.setBold(bold);
    return font;
}

QLabel *pageLabel(const QString &text, QPoint place, QWidget *parent, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setFont(pageFont(bold));
    label->move(place);
    label->adjustSize();
    return label;
}

// The heading and the line below it that every page starts with.
void pageHeading(QWidget *page, const char *heading, const char *text, bool bold)
{
    pageLabel(QString::fromLatin1(heading), {0, 0}, page, bold);
    auto *line = new QLabel(QString::fromLatin1(text), page);
    line->setFont(pageFont());
    line->setWordWrap(true);
    line->setGeometry(0, 20, kPageSize.width(), 28);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QPushButton *makeButton(const char *name, const char *caption, QPoint place, QWidget *parent)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(QRect(place, kButtonSize));
    return button;
}

QFrame *horizontalLine(int y, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, y, kWizardSize.width(), 2);
    return line;
}

// The progress tree's nodes below the root, one per page and "Finish".
constexpr std::array<const char *, kProgressNodeCount - 1> kProgressSteps = {
    "Start", "Select Type", "Select Layout", "Customize", "Finish"};

} // namespace

frmWizard::frmWizard(const Log &log, Prompter &prompter, clsCommonDialog &cc, FileCommands &files,
                     const QString &templatesRoot, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_log(log)
    , m_prompter(prompter)
    , m_cc(cc)
    , m_files(files)
    , m_flow(templatesRoot)
{
    m_log.writeLog(QStringLiteral("Form Load:  frmWizard"));
    setObjectName(QStringLiteral("frmWizard"));
    setWindowTitle(QStringLiteral("Wizard"));
    if (owner)
        setWindowIcon(owner->windowIcon());
    setFixedSize(kWizardSize);

    ensureDialogFont();
    const QString pageFamily =
        ensureWineFont(QString::fromLatin1(kPageFontFamily), {"ms_sans_serif.ttf"});
    // Without it every page is laid out in another face, and texts may not fit their places.
    if (pageFamily != QLatin1StringView(kPageFontFamily))
        m_log.writeLog(QStringLiteral("    Wizard font:  ") + pageFamily);
    else if (!pageFaceHasBold())
        m_log.writeLog(QStringLiteral("    Wizard bold font:  ") + QFontInfo(tahoma()).family());
    setFont(pageFont());

    buildHeader();
    buildProgressTree();
    buildPages();
    buildButtons();
    // Enter leads on from the start: showing page 1 puts the focus on "Next >".
    showFlow(false);
}

void frmWizard::buildHeader()
{
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgHeader"));
    picture->setGeometry(0, 0, 48, 48);
    picture->setPixmap(wizardArtwork("wizard_header").pixmap(48, 48));

    auto *title = new QLabel(QStringLiteral("Window Wizard"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(tahoma(24));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    title->setPalette(palette);
    title->move(48, 16);
    title->adjustSize();

    horizontalLine(56, this)->setObjectName(QStringLiteral("lineTop"));
    horizontalLine(344, this)->setObjectName(QStringLiteral("lineBottom"));
}

void frmWizard::buildProgressTree()
{
    m_tvProgress = new QTreeWidget(this);
    m_tvProgress->setObjectName(QStringLiteral("tvProgress"));
    m_tvProgress->setGeometry(0, 56, 121, 289);
    m_tvProgress->setHeaderHidden(true);
    m_tvProgress->setColumnCount(1);
    m_tvProgress->setIconSize(QSize(16, 16));
    m_tvProgress->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The root stays open and nothing is highlighted: the images show where the user is. A
    // click still makes a node the current one, which a right click reports.
    m_tvProgress->setRootIsDecorated(false);
    m_tvProgress->setIndentation(14);
    m_tvProgress->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab passes it by: taking the focus it would hand it straight back to "Next >", and the
    // Tab key could never leave that button.
    m_tvProgress->setFocusPolicy(Qt::ClickFocus);
    auto *root = new QTreeWidgetItem(QStringList{QStringLiteral("Wizard")});
    setProgressImage(root, ProgressImage::Root);
    m_tvProgress->addTopLevelItem(root);
    for (const char *step : kProgressSteps)
        root->addChild(new QTreeWidgetItem(QStringList{QString::fromLatin1(step)}));
    root->setExpanded(true);
    m_tvProgress->setCurrentItem(root);
    // Only a display: the focus goes on to the buttons, a right click reports the node.
    m_tvProgress->installEventFilter(this);
    m_tvProgress->viewport()->installEventFilter(this);
}

void frmWizard::buildPages()
{
    for (int i = 0; i < kLastStep; ++i) {
        auto *page = new QWidget(this);
        page->setObjectName(QStringLiteral("picStep%1").arg(i + 1));
        page->setGeometry(QRect(kPagePlace, kPageSize));
        m_picStep[std::size_t(i)] = page;
    }

    QWidget *start = m_picStep[0];
    pageHeading(start, "Start",
                "Through this wizard you can create new windows based on templates. Click "
                "'Next >' to continue. ",
                true);

    QWidget *type = m_picStep[1];
    pageHeading(type, "Select a type", "Here you can choose the type of the window.", true);
    pageLabel(QStringLiteral("Type:"), {0, 64}, type, true);
    static constexpr std::array<const char *, kTemplateTypes.size()> kOptionNames = {
        "optOptions", "optAbout", "optUpdate"};
    for (std::size_t i = 0; i < kTemplateTypes.size(); ++i) {
        auto *option = new QRadioButton(QString::fromLatin1(kTemplateTypes[i].name), type);
        option->setObjectName(QString::fromLatin1(kOptionNames[i]));
        option->setGeometry(40, 64 + 16 * int(i), 120, 16);
        const TemplateKind kind = kTemplateTypes[i].kind;
        connect(option, &QRadioButton::toggled, this, [this, kind](bool on) {
            if (on)
                m_flow.chooseType(kind);
        });
        m_typeOptions[i] = option;
    }
    m_typeOptions[0]->setChecked(true);

    QWidget *layout = m_picStep[2];
    pageHeading(layout, "Select a layout", "Here you can select a template for your window.", true);
    pageLabel(QStringLiteral("Selected type:"), {0, 48}, layout, true);
    m_lblSelType = pageLabel(QString(), {88, 48}, layout);
    m_lblSelType->setObjectName(QStringLiteral("lblSelType"));
    m_lblSelType->resize(200, m_lblSelType->height());
    pageLabel(QStringLiteral("Template file"), {0, 72}, layout, true);
    m_lvFiles = new QTreeWidget(layout);
    m_lvFiles->setObjectName(QStringLiteral("lvFiles"));
    m_lvFiles->setGeometry(0, 88, 201, 169);
    m_lvFiles->setColumnCount(1);
    m_lvFiles->setHeaderLabels({QStringLiteral("Files")});
    m_lvFiles->setRootIsDecorated(false);
    m_lvFiles->setIconSize(QSize(16, 16));
    m_lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lvFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lvFiles->viewport()->installEventFilter(this);
    // Choosing with the keys counts as a click, so the preview always shows the chosen template.
    connect(m_lvFiles, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_lvFiles->selectedItems().isEmpty())
            templateReleased(Qt::LeftButton);
    });
    pageLabel(QStringLiteral("Preview"), {208, 72}, layout, true);
    m_imgPreview = new QLabel(layout);
    m_imgPreview->setObjectName(QStringLiteral("imgPreview"));
    m_imgPreview->setGeometry(208, 88, 209, 169);
    m_imgPreview->setAlignment(Qt::AlignCenter);
    m_imgPreview->setFrameShape(QFrame::StyledPanel);
    m_lblNumFiles = pageLabel(QString(), {0, 256}, layout);
    m_lblNumFiles->setObjectName(QStringLiteral("lblNumFiles"));
    m_lblNumFiles->resize(201, m_lblNumFiles->height());

    QWidget *customise = m_picStep[3];
    pageHeading(customise, "Customize the layout", "Here you can customize the selected layout.",
                false);
    pageLabel(QStringLiteral("Selected template file:"), {0, 48}, customise);
    m_lblSelFile = pageLabel(QStringLiteral("N/A"), {136, 48}, customise);
    m_lblSelFile->setObjectName(QStringLiteral("lblSelFile"));
    m_lblSelFile->resize(320, m_lblSelFile->height());
    pageLabel(QStringLiteral("Caption:"), {0, 75}, customise);
    m_tctCaption = new QLineEdit(customise);
    m_tctCaption->setObjectName(QStringLiteral("tctCaption"));
    m_tctCaption->setGeometry(56, 72, 241, 19);
    pageLabel(QStringLiteral("Picture:"), {0, 99}, customise);
    m_txtPicture = new QLineEdit(customise);
    m_txtPicture->setObjectName(QStringLiteral("txtPicture"));
    m_txtPicture->setGeometry(56, 96, 241, 19);
    m_txtPicture->setToolTip(QString::fromLatin1(kPictureToolTip));
    auto *browse = new QPushButton(QStringLiteral("Browse"), customise);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    browse->setGeometry(302, 97, 68, 17);
    browse->setToolTip(QString::fromLatin1(kPictureToolTip));
    connect(browse, &QPushButton::clicked, this, &frmWizard::browsePicture);
}

void frmWizard::buildButtons()
{
    m_cmdCancel = makeButton("cmdCancel", "Cancel", {8, 352}, this);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmWizard::reject);
    m_cmdPrevious = makeButton("cmdPrevious", "< Prev", {419, 352}, this);
    connect(m_cmdPrevious, &QPushButton::clicked, this, &frmWizard::previousStep);
    m_cmdNext = makeButton("cmdNext", kNextCaption, {508, 352}, this);
    m_cmdNext->setDefault(true);
    connect(m_cmdNext, &QPushButton::clicked, this, &frmWizard::nextStep);
}

// ---- the page flow ---------------------------------------------------------------------------

void frmWizard::nextStep()
{
    m_log.writeLog(QStringLiteral("Function Called:  nextStep"));
    if (m_flow.next() == WizardFlow::NextResult::Finish) {
        finish();
        return;
    }
    showFlow(true);
}

void frmWizard::previousStep()
{
    m_log.writeLog(QStringLiteral("Function Called:  previousStep"));
    if (m_flow.previous())
        showFlow(true);
}

void frmWizard::showFlow(bool entered)
{
    const int step = m_flow.currentStep();
    if (entered)
        enterStep(step);
    // The new page shows and takes the focus before the old one hides and "Next >" may be
    // disabled: a focused widget that hides or is disabled hands the focus on down the tab
    // order, which from the last page's fields or "Next >" is Cancel, and a focused Cancel takes
    // Enter from the default button.
    m_picStep[std::size_t(step - 1)]->setVisible(true);
    pageFocus()->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < kLastStep; ++i)
        m_picStep[std::size_t(i)]->setVisible(i + 1 == step);
    m_cmdPrevious->setEnabled(m_flow.previousEnabled());
    m_cmdNext->setEnabled(m_flow.nextEnabled());
    m_cmdNext->setText(m_flow.nextCaption());
    m_cmdNext->setDefault(true);
    markStep();
}

QWidget *frmWizard::pageFocus() const
{
    switch (m_flow.currentStep()) {
    case 2:
        for (QRadioButton *option : m_typeOptions) {
            if (option->isChecked())
                return option;
        }
        return m_typeOptions.front();
    case 3:
        // The arrow keys choose a template there, and Enter goes on to "Next >".
        return m_lvFiles;
    case 4:
        return m_tctCaption;
    default:
        return m_cmdNext;
    }
}

void frmWizard::enterStep(int step)
{
    m_log.writeLog(QStringLiteral("Function Called:  enterStep:  %1").arg(step));
    if (step == 3) {
        m_imgPreview->clear();
        m_lblSelType->setText(templateTypeName(m_flow.templateKind()));
        listTemplateFiles();
        m_lblNumFiles->setText(m_flow.fileCountText());
    } else if (step == 4) {
        m_lblSelFile->setText(m_flow.chosenTemplate());
    }
}

void frmWizard::markStep()
{
    QTreeWidgetItem *root = m_tvProgress->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        setProgressImage(root->child(i), m_flow.nodeImage(i + 2));
}

void frmWizard::listTemplateFiles()
{
    m_log.writeLog(QStringLiteral("Function Called:  listTemplateFiles:  ") +
                   m_flow.templateFolder());
    // Filling the list selects nothing, so no template counts as chosen until one is clicked.
    const QSignalBlocker quiet(m_lvFiles);
    m_lvFiles->clear();
    const QIcon icon = wizardArtwork("wizard_template");
    for (const QString &name : m_flow.templates()) {
        auto *item = new QTreeWidgetItem(QStringList{name});
        item->setIcon(0, icon);
        m_lvFiles->addTopLevelItem(item);
    }
    m_lvFiles->header()->setStretchLastSection(false);
    m_lvFiles->setColumnWidth(0, m_lvFiles->viewport()->width());
}

void frmWizard::templateReleased(Qt::MouseButton button)
{
    const QList<QTreeWidgetItem *> selected = m_lvFiles->selectedItems();
    const int row = selected.isEmpty() ? -1 : m_lvFiles->indexOfTopLevelItem(selected.first());
    if (m_flow.clickTemplate(row, button == Qt::LeftButton))
        showPreview();
    m_cmdNext->setEnabled(m_flow.nextEnabled());
}

void frmWizard::showPreview()
{
    // A missing or unreadable picture must not leave the picture of another template in view.
    QImageReader reader(m_flow.previewPath());
    QImage image = reader.read();
    if (image.isNull()) {
        m_imgPreview->setPixmap(QPixmap());
        m_imgPreview->setText(QString::fromLatin1(kNoPreviewText));
        return;
    }
    const QSize room = m_imgPreview->contentsRect().size();
    if (image.width() > room.width() || image.height() > room.height())
        image = image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_imgPreview->setPixmap(QPixmap::fromImage(image));
}

void frmWizard::browsePicture()
{
    if (const std::optional<QString> path =
            chooseExistingFile(m_cc, QString::fromLatin1(kPictureFilter), this))
        m_txtPicture->setText(*path);
}

void frmWizard::finish()
{
    const QString path = m_flow.chosenTemplatePath();
    m_log.writeLog(QStringLiteral("Function Called:  finishWizard:  ") + path);
    const FileCommands::TemplateWindow made =
        m_files.newWindowFromTemplate(path, m_tctCaption->text());
    if (!made.window) {
        m_prompter.message(this, messageTitle(),
                           QStringLiteral("The template \"%1\" could not be read: %2")
                               .arg(QDir::toNativeSeparators(path), made.error),
                           QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    m_flow.markFinished();
    markStep();
    m_unloading = true;
    accept();
}

// ---- closing ---------------------------------------------------------------------------------

QString frmWizard::messageTitle() const
{
    return QString::fromLatin1(kApplicationTitle) + QStringLiteral(" - Wizard");
}

void frmWizard::reject()
{
    // QDialog routes the close box through here as well.
    if (!m_unloading &&
        m_prompter.message(this, messageTitle(), QString::fromLatin1(kWizardExitQuestion),
                           QMessageBox::Question,
                           QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    m_unloading = true;
    QDialog::reject();
}

void frmWizard::showEvent(QShowEvent *event)
{
    // Shown again after it was closed, the wizard asks again before it goes.
    m_unloading = false;
    QDialog::showEvent(event);
}

void frmWizard::unload()
{
    m_unloading = true;
    QDialog::reject();
}

// ---- the progress tree and the template list -------------------------------------------------

bool frmWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tvProgress && event->type() == QEvent::FocusIn) {
        // "Next >" may be disabled (no template chosen yet): the page's own field takes the
        // focus then, never Cancel, which would take Enter from the default button.
        QWidget *next = m_cmdNext->isEnabled() ? m_cmdNext : pageFocus();
        next->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (watched == m_tvProgress->viewport() && release &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        showTreeIndex();
        return true;
    }
    if (watched == m_lvFiles->viewport() && (press || release)) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (release)
            templateReleased(button);
        // Only the left button selects: any other leaves the list as it was.
        return button != Qt::LeftButton;
    }
    return QDialog::eventFilter(watched, event);
}

void frmWizard::showTreeIndex()
{
    // The node's index in the order the nodes were added: the root is 1, "Finish" 6.
    int index = 0;
    if (QTreeWidgetItem *item = m_tvProgress->currentItem()) {
        QTreeWidgetItem *parent = item->parent();
        index = parent ? parent->indexOfChild(item) + 2 : 1;
    }
    m_prompter.message(this, QString::fromLatin1(kMessageTitle), QString::number(index),
                       QMessageBox::NoIcon, QMessageBox::Ok);
}

// ---- opening ---------------------------------------------------------------------------------

QString installedTemplatesFolder(const QString &programFolder)
{
    // The build gives the path from the installed program's folder to its templates.
    return QDir::cleanPath(
        QDir(programFolder).filePath(QStringLiteral(PANECRAFT_TEMPLATES_FROM_BIN)));
}

void showWizard(QWidget *owner, AppContext &context, Prompter &prompter, clsCommonDialog &cc,
                FileCommands &files)
{
    const QString programFolder = context.log.programFolder();
    frmWizard wizard(context.log, prompter, cc, files,
                     templatesRoot(programFolder, installedTemplatesFolder(programFolder)), owner);
    // A dialog that was never moved opens centred on its owner.
    wizard.exec();
}

} // namespace panecraft
