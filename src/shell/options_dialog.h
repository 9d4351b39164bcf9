// frmOptions: the option flags as check boxes, and how often recovery data is written. Apply
// (and OK) stores them and hands them to the main window, which puts the grid into or out of the
// visible design windows at once.
#pragma once

#include "model/app_state.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QSpinBox;

namespace panecraft {

struct AppContext;
class Prompter;
class frmGUI;

class frmOptions : public QDialog
{
    Q_OBJECT
public:
    // `applied` runs after every Apply with the flags as the check boxes hold them.
    using Applied = std::function<void(const Settings &flags)>;

    frmOptions(AppContext &context, Prompter &prompter, Applied applied, QWidget *parent = nullptr);

    // Writes the flags from the check boxes and the recovery interval, then reads AppSettings back
    // from the store. A store that cannot be written is reported with its file and the reason.
    void saveAllSettings();
    // The flags as the check boxes hold them and the interval as its box holds it (GridSize as
    // AppSettings has it).
    Settings checkedFlags() const;

private:
    void buildFrames();
    void buildIntervalRow(QWidget &frame);
    void apply();

    AppContext &m_context;
    Prompter &m_prompter;
    Applied m_applied;
    std::array<QCheckBox *, 6> m_boxes{};
    QSpinBox *m_interval = nullptr;
};

// Tools > Options: the dialog, modal over the main window.
void showOptionsDialog(frmGUI &gui, AppContext &context, Prompter &prompter);

} // namespace panecraft
