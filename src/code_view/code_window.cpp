// The code view window: its controls, the two modes, Expand All and Collapse All.
#include "code_view/code_window.h"

#include "base/app_context.h"
#include "base/dialog_font.h"
#include "base/prompter.h"
#include "base/svg_artwork.h"
#include "code_view/code_editing.h"
#include "code_view/code_tree_model.h"
#include "code_view/code_view_layout.h"
#include "code_view/live_text.h"
#include "code_view/xml_highlighter.h"
#include "designer/design_window.h"

#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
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

frmChild *lastActiveDesignWindow(const QMdiArea &area)
{
    const QList<QMdiSubWindow *> windows = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (auto *window = qobject_cast<frmChild *>(*it); window && !window->isHidden())
            return window;
    }
    return nullptr;
}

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

    // A very large text is laid out lazily by the plain text view.
    m_txtCode->setPlainText(m_text.value_or(QString::fromLatin1(kNoDesignWindowText)));
    connect(m_live, &LiveText::textChanged, this, &frmCode::textChanged);
    connect(m_live, &LiveText::selectionShown, this, &frmCode::showSelectionInTree);
    // The window shown closed: the design window active most recently takes its place.
    connect(m_live, &LiveText::windowClosed, this, [this] {
        if (QMdiArea *area = mdiArea())
            followWindow(lastActiveDesignWindow(*area));
    });
    m_optText->setChecked(true);
    showTextMode();
}

frmCode::~frmCode()
{
    // The live text stops listening before the text box it writes to goes, and the tree view
    // goes before the model it shows.
    delete m_editing;
    delete m_live;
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
    // Monospaced, so the nested elements' columns line up.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(8.25);
    m_txtCode->setFont(mono);
    // A tab stop every eight average characters, as a plain text box sets them; Qt's default
    // of 80 pixels would push the deeper lines out of sight.
    m_txtCode->setTabStopDistance(8 * m_txtCode->fontMetrics().averageCharWidth());
    m_txtCode->setUndoRedoEnabled(false);
    m_txtCode->installEventFilter(new TextKeysStayInTheView(m_txtCode));
    m_highlighter = new XmlHighlighter(m_txtCode->palette(), m_txtCode);
    m_live = new LiveText(*m_txtCode, *m_highlighter, this);
    m_editing = new CodeEditing(*m_txtCode, *client, *m_live);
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
    connect(m_tvCode, &QTreeView::clicked, this, &frmCode::treeNodeChosen);
    connect(m_tvCode, &QTreeView::activated, this, &frmCode::treeNodeChosen);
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
    const std::optional<QString> text = treeSource();
    if (!text)
        return;
    if (m_treeStale && m_tree.bTreeBuilt()) {
        rebuildTree();
        return;
    }
    // Once built, the tree stays as the user left it; a text that does not parse is tried
    // (and reported) again on every switch.
    if (const std::optional<ParseError> error = m_tree.build(*text)) {
        m_prompter.message(this, QStringLiteral("XML Parse Error"), parseErrorText(*error),
                           QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    m_treeStale = false;
    showSelectionInTree();
}

std::optional<QString> frmCode::treeSource() const
{
    if (m_live->window())
        return m_live->text();
    return m_text;
}

void frmCode::followWindow(frmChild *window)
{
    const bool other = window != m_live->window();
    m_editing->setDocument(window ? &window->document() : nullptr);
    m_live->follow(window);
    // Another window's tree starts closed; a window closing empties the tree.
    if (other && m_tree.bTreeBuilt()) {
        m_model->clear();
        m_treeStale = false;
        if (m_tvCode->isVisible())
            showTreeMode();
    }
}

frmChild *frmCode::followedWindow() const
{
    return m_live->window();
}

void frmCode::setFollowing(bool following)
{
    m_live->setFollowing(following);
}

void frmCode::markFaultLine(int line)
{
    m_live->markFaultLine(line);
}

void frmCode::clearFaultLine()
{
    m_live->clearFaultLine();
}

void frmCode::textChanged()
{
    if (!m_tree.bTreeBuilt())
        return;
    m_treeStale = true;
    if (m_tvCode->isVisible())
        rebuildTree();
}

namespace {

// An entry's place as it survives a rebuild: its text and, for an element with an Id, that
// Id, else its count among the earlier siblings of the same text.
QString entrySegment(const CodeTree &tree, int entry, int sameBefore)
{
    const CodeTreeEntry &e = tree.entry(entry);
    QString segment = e.text + QChar(u'\x1f');
    if (e.letter == 'n') {
        if (const std::optional<QString> id = tree.nodeOf(tree.key(entry)).getAttribute(u"Id"))
            return segment + QChar(u'#') + *id;
    }
    return segment + QString::number(sameBefore);
}

// The segments of `parent`'s children, to their entries.
QHash<QString, int> childSegments(const CodeTree &tree, int parent)
{
    QHash<QString, int> segments;
    QHash<QString, int> seen;
    for (const int child : tree.childrenOf(parent)) {
        int &count = seen[tree.entry(child).text];
        segments.insert(entrySegment(tree, child, count), child);
        ++count;
    }
    return segments;
}

} // namespace

void frmCode::rebuildTree()
{
    // The opened entries as paths of segments, parents before children.
    std::vector<QStringList> open;
    const auto collect = [&](const auto &self, int parent, const QStringList &path) -> void {
        QHash<QString, int> seen;
        for (const int child : m_tree.childrenOf(parent)) {
            int &count = seen[m_tree.entry(child).text];
            const QString segment = entrySegment(m_tree, child, count++);
            if (!m_tvCode->isExpanded(m_model->indexOf(child)))
                continue;
            QStringList childPath = path;
            childPath << segment;
            open.push_back(childPath);
            self(self, child, childPath);
        }
    };
    collect(collect, -1, {});
    const int top = m_tvCode->verticalScrollBar()->value();

    m_model->rebuild(*treeSource());
    m_treeStale = false;
    for (const QStringList &path : open) {
        int entry = -1;
        for (const QString &segment : path) {
            entry = childSegments(m_tree, entry).value(segment, -2);
            if (entry < 0)
                break;
        }
        if (entry >= 0)
            m_tvCode->expand(m_model->indexOf(entry));
    }
    m_tvCode->verticalScrollBar()->setValue(top);
    showSelectionInTree();
}

int frmCode::controlEntry(int element)
{
    // Interfaces, Window, Controls, then the element-th Control; each opened on the way, which
    // fills the level below it.
    static constexpr std::array<QStringView, 3> kPath = {u"Interfaces", u"Window", u"Controls"};
    int entry = -1;
    for (const QStringView name : kPath) {
        int found = -1;
        for (const int child : m_tree.childrenOf(entry)) {
            if (m_tree.entry(child).letter == 'n' && m_tree.entry(child).text == name) {
                found = child;
                break;
            }
        }
        if (found < 0)
            return -1;
        entry = found;
        m_tvCode->expand(m_model->indexOf(entry));
    }
    int seen = 0;
    for (const int child : m_tree.childrenOf(entry)) {
        const CodeTreeEntry &e = m_tree.entry(child);
        if (e.letter == 'n' && e.text == u"Control" && seen++ == element)
            return child;
    }
    return -1;
}

void frmCode::showSelectionInTree()
{
    if (!m_tree.bTreeBuilt() || m_treeStale || !m_live->window() || m_treeSelecting)
        return;
    const std::vector<ObjectRef> selected = m_live->window()->selectedRefs();
    if (selected.empty())
        return;
    const std::optional<ElementLines> lines = m_live->linesOf(selected.front());
    if (!lines)
        return;
    const std::vector<ElementLines> &elements = m_live->elements();
    const int element = elementAtLine(elements, lines->first);
    const int entry = controlEntry(element);
    if (entry < 0)
        return;
    m_treeSelecting = true;
    const QModelIndex index = m_model->indexOf(entry);
    m_tvCode->setCurrentIndex(index);
    m_tvCode->scrollTo(index);
    m_treeSelecting = false;
}

void frmCode::treeNodeChosen(const QModelIndex &index)
{
    if (m_treeSelecting || !m_live->window())
        return;
    // The Control element the chosen entry belongs to, and its place among the Controls.
    int entry = m_model->entryAt(index);
    while (entry >= 0) {
        const CodeTreeEntry &e = m_tree.entry(entry);
        const int parent = e.parent;
        if (e.letter == 'n' && e.text == u"Control" && parent >= 0 &&
            m_tree.entry(parent).text == u"Controls")
            break;
        entry = parent;
    }
    if (entry < 0)
        return;
    int element = 0;
    for (const int sibling : m_tree.childrenOf(m_tree.entry(entry).parent)) {
        if (sibling == entry)
            break;
        if (m_tree.entry(sibling).letter == 'n' && m_tree.entry(sibling).text == u"Control")
            ++element;
    }
    const std::vector<ElementLines> &elements = m_live->elements();
    if (element >= int(elements.size()))
        return;
    const std::optional<ObjectRef> ref =
        m_live->controlAtLine(elements[std::size_t(element)].first);
    frmChild *window = m_live->window();
    if (!ref)
        return;
    m_treeSelecting = true;
    window->selectKeepingFocus(window->controlOf(*ref));
    m_treeSelecting = false;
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

namespace {

frmCode *openCodeView(QMdiArea &area)
{
    for (QMdiSubWindow *sub : area.subWindowList()) {
        if (auto *view = qobject_cast<frmCode *>(sub))
            return view;
    }
    return nullptr;
}

} // namespace

frmCode *showCodeView(QMdiArea &area, AppContext &context, Prompter &prompter, frmChild *active)
{
    if (frmCode *view = openCodeView(area)) {
        if (active)
            view->followWindow(active);
        view->show();
        area.setActiveSubWindow(view);
        view->raise();
        return view;
    }
    auto *view = new frmCode(context, prompter, std::nullopt);
    view->followWindow(active);
    area.addSubWindow(view);
    view->show();
    return view;
}

void followActiveWindow(QMdiArea &area, frmChild *active)
{
    if (frmCode *view = openCodeView(area); view && active)
        view->followWindow(active);
}

} // namespace panecraft
