// The right-hand pane's property widgets.
#include "properties/property_pane.h"

#include "base/dialog_font.h"

#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>

namespace panecraft {

namespace {

// Both description labels are built here: a label named `name` on `parent`, with the font tahoma
// gives for 8.25 points, bold only for the name line.
QLabel *makeDescLabel(const QString &name, QWidget *parent, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(tahoma(8.25, bold));
    return label;
}

} // namespace

PropertyPane buildPropertyPane(QWidget *parent)
{
    PropertyPane pane;
    pane.lvProperties = new QTreeWidget(parent);
    pane.lvProperties->setObjectName(QStringLiteral("lvProperties"));
    // Places are fixed pixels in the parent. The list view runs from y 238 to 238 + 317 = 555, and
    // the description box starts at y 554, so the two overlap by one pixel.
    pane.lvProperties->setGeometry(4, 238, 172, 317);
    pane.lvProperties->setHeaderHidden(true);
    pane.lvProperties->setRootIsDecorated(false);
    pane.lvProperties->setUniformRowHeights(true);
    // A vertical scroll bar must not push the value column under a horizontal one.
    pane.lvProperties->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane.lvProperties->setColumnCount(2);
    // The two columns, 73 + 97 = 170 pixels, fit inside the 172-pixel-wide view.
    pane.lvProperties->setColumnWidth(0, 73);
    pane.lvProperties->setColumnWidth(1, 97);

    pane.frmDesc = new QGroupBox(parent);
    pane.frmDesc->setObjectName(QStringLiteral("frmDesc"));
    pane.frmDesc->setGeometry(5, 554, 171, 69);
    pane.lblDescName = makeDescLabel(QStringLiteral("lblDescName"), pane.frmDesc, true);
    pane.lblDescName->setGeometry(6, 8, 159, 14);
    pane.lblDesc = makeDescLabel(QStringLiteral("lblDesc"), pane.frmDesc, false);
    pane.lblDesc->setGeometry(6, 24, 159, 40);
    // The description gets 40 pixels under the name and wraps within the 159-pixel width.
    pane.lblDesc->setWordWrap(true);
    pane.lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return pane;
}

} // namespace panecraft
