// The property grid's widgets on the right-hand pane: the list view and the description box.
// The main window, the grid's tests and its benchmark all build the pane through this one
// function, so that what is tested and measured is what the user gets.
#pragma once

class QGroupBox;
class QLabel;
class QTreeWidget;
class QWidget;

namespace panecraft {

struct PropertyPane
{
    QTreeWidget *lvProperties = nullptr;
    QGroupBox *frmDesc = nullptr;
    QLabel *lblDescName = nullptr;
    QLabel *lblDesc = nullptr;
};

// Builds the pane's widgets as children of `parent` (the right pane picRight), at their places:
// the list view with its two untitled columns of 73 and 97 pixels, and below it the description
// box with the row's name in bold over its description.
PropertyPane buildPropertyPane(QWidget *parent);

} // namespace panecraft
