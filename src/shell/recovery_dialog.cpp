/*
 * Shows the windows left over by an unclean exit as tickable rows, in the order of the vector it
 * is given. Each of its three buttons ends the dialog with its Answer as exec()'s result.
 * tickedRows reads the check marks back as indexes into that same vector, which holds only while
 * the rows keep the order they were added in.
 */
#include "shell/recovery_dialog.h"

#include "base/dialog_font.h"
#include "shell/dialog_frame.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

namespace panecraft {

namespace {

// One answer button: its object name, caption, the Answer that exec() returns when it is clicked,
// and its x position. All share y 224 and a size of 77 x 26.
struct AnswerButton
{
    const char *name;
    const char *caption;
    frmRecover::Answer answer;
    int left;
};

const AnswerButton kAnswerButtons[] = {
    {"cmdRecover", "Recover", frmRecover::Recover, 308},
    {"cmdDiscard", "Discard", frmRecover::Discard, 391},
    {"cmdLater", "Decide later", frmRecover::Later, 474},
};

// The path shown for a snapshot: where it is to be saved, else the file it came from, else "(not
// saved)".
QString fileText(const RecoverySnapshot &snapshot)
{
    if (!snapshot.savePath.isEmpty())
        return QDir::toNativeSeparators(snapshot.savePath);
    if (snapshot.origin)
        return QDir::toNativeSeparators(snapshot.origin->path);
    return QStringLiteral("(not saved)");
}

} // namespace

frmRecover::frmRecover(const std::vector<LeftOverWindow> &windows, QWidget *parent)
    : QDialog(parent)
{
    setUpToolDialog(*this, QStringLiteral("frmRecover"), QStringLiteral("Recover Windows"), 560,
                    260);
    auto *intro = new QLabel(
        QStringLiteral("Panecraft did not end cleanly last time. These windows had changes that "
                       "were not saved:"),
        this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);
    intro->setGeometry(12, 8, 536, 32);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstWindows"));
    m_list->setGeometry(12, 44, 536, 170);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Id"), QStringLiteral("Caption"),
                             QStringLiteral("File"), QStringLiteral("Last written")});
    const QLocale locale;
    // One item is appended per window, so row i is windows[i].
    for (const LeftOverWindow &window : windows) {
        const RecoverySnapshot &snapshot = window.snapshot;
        auto *item = new QTreeWidgetItem(
            m_list, {snapshot.window.sId, snapshot.window.sCaption, fileText(snapshot),
                     locale.toString(snapshot.written.toLocalTime(), QLocale::ShortFormat)});
        // Every row starts ticked; tickedRows reads only column 0's check state.
        item->setCheckState(0, Qt::Checked);
        item->setToolTip(2, fileText(snapshot));
    }
    // The file takes the room the other columns leave, shortened in its middle: the name at
    // its end is what tells files apart.
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->header()->setStretchLastSection(false);
    // Column 2, the file, stretches; the others fit their contents.
    for (int column = 0; column < m_list->columnCount(); ++column)
        m_list->header()->setSectionResizeMode(column, column == 2 ? QHeaderView::Stretch
                                                                   : QHeaderView::ResizeToContents);

    for (const AnswerButton &row : kAnswerButtons) {
        auto *button = new QPushButton(QString::fromLatin1(row.caption), this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(row.left, 224, 77, 26);
        // done makes exec() return the Answer's value: 1 for Recover, 2 for Discard and 0 for
        // Decide later, which is also what closing the dialog returns.
        connect(button, &QPushButton::clicked, this, [this, answer = row.answer] { done(answer); });
    }
    findChild<QPushButton *>(QStringLiteral("cmdRecover"))->setDefault(true);
}

std::vector<std::size_t> frmRecover::tickedRows() const
{
    std::vector<std::size_t> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows.push_back(std::size_t(i));
    }
    return rows;
}

} // namespace panecraft
