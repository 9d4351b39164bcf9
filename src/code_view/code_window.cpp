// The code view window: its controls, the two modes, Expand All and Collapse All.
#include "code_view/code_window.h"

#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "base/svg_artwork.h"
#include "code_view/code_editing.h"
#include "code_view/code_tree_model.h"
#include "code_view/code_view_layout.h"
#include "code_view/xml_highlighter.h"
#include "designer/design_window.h"
#include "interface_file/writer.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace panecraft {

namespace {

constexpr int kEditToggleWidth = 60;

QString parseErrorText(const ParseError &error)
{
    return QStringLiteral("Error occured when parsing the XML file\n\n"
                          "Error Code: %1\nLine Number: %2\nLine Position: %3\nReason: %4\n")
        .arg(error.errorCode)
        .arg(error.line)
        .arg(error.linepos)
        .arg(error.reason);
}

// A read-only text view leaves its Ctrl+C and Ctrl+A to the shortcuts of the window around it:
// the main window's Edit > Copy (which copies controls) would take them and leave the
// clipboard untouched. The view keeps the keys that copy and select its text.
class TextKeysStayInTheView : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
                key->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

frmCode::frmCode(AppContext &context, Prompter &prompter, std::optional<QString> text,
                 QWidget *parent)
    : QMdiSubWindow(parent)
    , m_prompter(prompter)
    , m_text(std::move(text))
    , m_model(std::make_unique<CodeTreeModel>(m_tree))
{
    context.log.writeLog(QStringLiteral("Form Load:  frmCode"));
    setObjectName(QStringLiteral("frmCode"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("XML Code"));
    // Caption, system menu, maximise and close; no minimise.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(svgIcon(QStringLiteral(":/icons/tb_codeview.svg")));
    setFont(tahoma());
    buildControls();
    resize(kCodeViewSize);

    // The text is made once; a very large one is laid out lazily by the plain text view.
    m_txtCode->setPlainText(m_text.value_or(QString::fromLatin1(kNoDesignWindowText)));
    m_optText->setChecked(true);
    showTextMode();
}

frmCode::~frmCode()
{
    // The view goes before the model it shows.
    delete m_tvCode;
}

void frmCode::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmCodeClient"));
    setWidget(client);

    m_optText = new QRadioButton(QStringLiteral("Text Mode"), client);
    m_optText->setObjectName(QStringLiteral("optView0"));
    m_optText->setGeometry(12, 10, 99, 13);
    m_optTree = new QRadioButton(QStringLiteral("Tree Mode"), client);
    m_optTree->setObjectName(QStringLiteral("optView1"));
    m_optTree->setGeometry(114, 10, 127, 13);
    connect(m_optText, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showTextMode();
    });
    connect(m_optTree, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showTreeMode();
    });

    m_cmdExpand = new QPushButton(QStringLiteral("Expand All Nodes"), client);
    m_cmdExpand->setObjectName(QStringLiteral("cmdExpand"));
    connect(m_cmdExpand, &QPushButton::clicked, this, &frmCode::askExpandAll);
    m_cmdCollapse = new QPushButton(QStringLiteral("Collapse All Nodes"), client);
    m_cmdCollapse->setObjectName(QStringLiteral("cmdCollapse"));
    for (QPushButton *button : {m_cmdExpand, m_cmdCollapse})
        button->resize(kTreeButtonSize);

    m_txtCode = new QPlainTextEdit(client);
    m_txtCode->setObjectName(QStringLiteral("txtCode"));
    m_txtCode->setReadOnly(true);
    m_txtCode->setFrameShape(QFrame::NoFrame);
    m_txtCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtCode->setFont(tahoma(6.75));
    // A tab stop every eight average characters, as a plain text box sets them; Qt's default
    // of 80 pixels would push the deeper lines out of sight.
    m_txtCode->setTabStopDistance(8 * m_txtCode->fontMetrics().averageCharWidth());
    m_txtCode->setUndoRedoEnabled(false);
    m_txtCode->installEventFilter(new TextKeysStayInTheView(m_txtCode));
    m_highlighter = new XmlHighlighter(m_txtCode->palette(), m_txtCode);
    m_editing = new CodeEditing(*m_txtCode, *client);
    m_editing->editToggle()->resize(kEditToggleWidth, kTreeButtonSize.height());
    connect(m_editing, &CodeEditing::layoutChanged, this, &frmCode::placeControls);

    m_tvCode = new QTreeView(client);
    m_tvCode->setObjectName(QStringLiteral("tvCode"));
    m_tvCode->setHeaderHidden(true);
    // One line per entry lets the view skip measuring each row of a very large tree.
    m_tvCode->setUniformRowHeights(true);
    m_tvCode->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tvCode->setModel(m_model.get());
    connect(m_tvCode, &QTreeView::expanded, this,
            [this](const QModelIndex &index) { m_tree.expand(m_model->entryAt(index)); });
    connect(m_cmdCollapse, &QPushButton::clicked, m_tvCode, &QTreeView::collapseAll);
}

void frmCode::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    placeControls();
}

void frmCode::placeControls()
{
    if (!m_txtCode)
        return;
    const CodeViewLayout layout = codeViewLayout(size());
    m_tvCode->setGeometry(layout.code);
    // The text gives room to the bar above it and the fault's line below it while they show.
    QRect code = layout.code;
    if (QWidget *bar = m_editing->bar(); !bar->isHidden()) {
        bar->setGeometry(code.left(), code.top(), code.width(), bar->sizeHint().height());
        code.setTop(bar->geometry().bottom() + 1);
    }
    if (QLabel *fault = m_editing->faultLabel(); !fault->isHidden()) {
        const int height = fault->heightForWidth(code.width() - 8) + 6;
        fault->setGeometry(code.left() + 4, code.bottom() - height + 1, code.width() - 8, height);
        code.setBottom(code.bottom() - height);
    }
    m_txtCode->setGeometry(code);
    m_editing->editToggle()->move(layout.code.right() + 1 - kEditToggleWidth, kTreeButtonTop);
    m_cmdCollapse->move(layout.collapseLeft, kTreeButtonTop);
    m_cmdExpand->move(layout.expandLeft, kTreeButtonTop);
}

void frmCode::showTextMode()
{
    m_txtCode->show();
    m_editing->editToggle()->show();
    m_tvCode->hide();
    m_cmdExpand->hide();
    m_cmdCollapse->hide();
}

void frmCode::showTreeMode()
{
    m_tvCode->show();
    m_cmdExpand->show();
    m_cmdCollapse->show();
    m_txtCode->hide();
    m_editing->editToggle()->hide();
    // Without a design window there is nothing to build: the tree stays empty, unasked.
    if (!m_text)
        return;
    // Once built, the tree stays as the user left it; a text that does not parse is tried
    // (and reported) again on every switch.
    if (const std::optional<ParseError> error = m_tree.build(*m_text)) {
        m_prompter.message(this, QStringLiteral("XML Parse Error"), parseErrorText(*error),
                           QMessageBox::Warning, QMessageBox::Ok);
    }
}

void frmCode::askExpandAll()
{
    const QMessageBox::StandardButton answer = m_prompter.message(
        this, QString::fromLatin1(kApplicationTitle),
        QStringLiteral("This could take a while, are you sure you want to expand all nodes?"),
        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    expandAllNodes();
}

int frmCode::expandAllNodes()
{
    m_tvCode->setUpdatesEnabled(false);
    const int passes = m_model->expandAll();
    m_tvCode->expandAll();
    m_tvCode->setUpdatesEnabled(true);
    return passes;
}

frmCode *showCodeView(QMdiArea &area, AppContext &context, Prompter &prompter,
                      const frmChild *active)
{
    for (QMdiSubWindow *sub : area.subWindowList()) {
        if (auto *view = qobject_cast<frmCode *>(sub)) {
            view->show();
            area.setActiveSubWindow(view);
            view->raise();
            return view;
        }
    }
    std::optional<QString> text;
    if (active)
        text = buildWindowXml(context.state, active->model());
    auto *view = new frmCode(context, prompter, std::move(text));
    view->editing().setDocument(active ? &active->document() : nullptr);
    area.addSubWindow(view);
    view->show();
    return view;
}

} // namespace panecraft
