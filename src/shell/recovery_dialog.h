// frmRecover: at start, the windows a program that did not end cleanly left behind, one row
// each (Id, caption, file, when last written), every row ticked; "Recover" and "Discard" act on
// the ticked rows, "Decide later" keeps everything for the next start.
#pragma once

#include "recovery/recovery_store.h"

#include <QDialog>

#include <vector>

class QTreeWidget;

namespace panecraft {

class frmRecover : public QDialog
{
    Q_OBJECT
public:
    // The dialog's results, as exec() returns them; closing it is deciding later.
    enum Answer { Later = 0, Recover = 1, Discard = 2 };

    frmRecover(const std::vector<LeftOverWindow> &windows, QWidget *parent = nullptr);

    // The rows the user left ticked, as indexes into the list the dialog was given.
    std::vector<std::size_t> tickedRows() const;
    QTreeWidget *list() const { return m_list; }

private:
    QTreeWidget *m_list = nullptr;
};

} // namespace panecraft
