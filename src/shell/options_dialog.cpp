/*
 * Builds the Options dialog from the tables below: four captioned frames with icons, six check
 * boxes tied to Settings flags through pointers to members, and a recovery interval row that is
 * enabled only while its check box is ticked. The constructor lays everything out at fixed
 * coordinates, then wires OK to apply and accept, Apply to apply alone, and Cancel to reject.
 * apply stores the boxes' state through the settings store, reporting a failure through the
 * prompter. It then passes the same flags to the callback that showOptionsDialog supplies, which
 * redraws the grid on the design windows and updates the toolbar labels.
 */
#include "shell/options_dialog.h"

#include "base/app_context.h"
#include "base/prompter.h"
#include "base/text_helpers.h"
#include "designer/design_grid.h"
#include "designer/design_window.h"
#include "recovery/recovery_keeper.h"
#include "shell/dialog_frame.h"
#include "shell/main_window.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace panecraft {

namespace {

// One group box of the dialog: its object name, caption, icon resource name and geometry in dialog
// coordinates.
struct FrameRow
{
    const char *name;
    // Six blanks leave room for the icon drawn at the start of the caption line.
    const char *caption;
    const char *icon;
    QRect geometry;
};

// Indexes into kFrames: BoxRow::frame and buildIntervalRow use them to pick a frame, so they must
// follow the table's order.
constexpr int kGridFrame = 0;
constexpr int kWindowFrame = 1;
constexpr int kUpdatesFrame = 2;
constexpr int kRecoveryFrame = 3;

const FrameRow kFrames[] = {
    {"fraGrid", "      Grid", "opt_grid", QRect(16, 72, 155, 70)},
    {"fraWindow", "      Window", "opt_window", QRect(17, 156, 153, 65)},
    {"fraUpdates", "      Updates", "opt_updates", QRect(182, 72, 187, 57)},
    {"fraRecovery", "      Recovery", "opt_recovery", QRect(16, 235, 353, 70)},
};

// The dialog's height, and where its bottom line and buttons stand: below the frames.
constexpr int kDialogHeight = 352;
// The bottom line is drawn at 320 with its white stroke at 321, and the 26-high buttons start at
// 323, ending at 349, inside the 352-high dialog.
constexpr int kBottomLineTop = 320;
constexpr int kButtonTop = 323;

// "Save every [30] seconds" in the recovery frame, under its check box.
const QPoint kIntervalTopLeft(32, 42);

// One check box: flag points at the Settings member that buildFrames reads and checkedFlags
// writes, and frame is one of the k...Frame indexes.
struct BoxRow
{
    const char *name;
    const char *caption;
    std::int16_t Settings::*flag;
    int frame;
    QPoint topLeft; // in its frame
};

// In the order saveAllSettings writes them.
const BoxRow kBoxes[] = {
    {"chkGridShow", "Show Grid", &Settings::GridShow, kGridFrame, QPoint(14, 20)},
    {"chkGridSnap", "Snap to Grid", &Settings::GridSnap, kGridFrame, QPoint(14, 42)},
    {"chkToolbarText", "Show Toolbar Labels", &Settings::ToolbarText, kWindowFrame, QPoint(14, 19)},
    {"chkShowSplash", "Show Startup Screen", &Settings::ShowSplash, kWindowFrame, QPoint(14, 39)},
    {"chkAutoUpdate", "Automaticly check for updates", &Settings::AutoUpdate, kUpdatesFrame,
     QPoint(14, 24)},
    {"chkKeepRecovery", "Keep recovery data for unsaved windows", &Settings::KeepRecovery,
     kRecoveryFrame, QPoint(14, 20)},
};

// All buttons share kButtonTop and a size of 77 x 26, so only their left edge differs: 136 + 77 =
// 213 leaves a gap of 3 before Apply at 216.
struct ButtonRow
{
    const char *name;
    const char *caption;
    int left;
};

const ButtonRow kButtons[] = {
    {"cmdOK", "OK", 136},
    {"cmdApply", "Apply", 216},
    {"cmdCancel", "Cancel", 296},
};

// An etched line across the dialog: grey with a white line under it.
void addLine(QWidget *parent, const QString &name, int y)
{
    // Each pair is a colour and its offset from y: grey on the line itself, white one pixel below
    // it.
    const std::pair<QColor, int> strokes[] = {{QColor(128, 128, 128), 0}, {Qt::white, 1}};
    for (const auto &[colour, offset] : strokes) {
        auto *stroke = new QWidget(parent);
        stroke->setObjectName(offset == 0 ? name : name + QStringLiteral("Light"));
        // The stroke spans the parent's width as it is now, so the parent must already have its
        // final size; the constructor sizes the dialog before drawing its lines.
        stroke->setGeometry(0, y + offset, parent->width(), 1);
        stroke->setAutoFillBackground(true);
        QPalette palette = stroke->palette();
        palette.setColor(QPalette::Window, colour);
        stroke->setPalette(palette);
    }
}

// The 16 x 16 icon over the blanks that start a frame's caption, centred on the caption line.
QRect captionIconRect(const QGroupBox &frame)
{
    // The style gives the label's rectangle only for an option that looks like this group box, so
    // the option is filled from the widget and its title.
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    const int blanks = frame.fontMetrics().horizontalAdvance(QStringLiteral("      "));
    // The icon ends one pixel before the text that follows the blanks. For example, with the label
    // at 8 and blanks 24 wide, left = 8 + 24 - 16 - 1 = 15, so the icon covers 15 to 30. The
    // result is clamped at 0 for narrow fonts.
    const int left = std::max(0, label.left() + blanks - 16 - 1);
    // The top is centre - 7, so the 16 rows sit around the caption line's centre.
    return QRect(left, label.center().y() - 7, 16, 16);
}

} // namespace

frmOptions::frmOptions(AppContext &context, Prompter &prompter, Applied applied, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
    , m_prompter(prompter)
    , m_applied(std::move(applied))
{
    setUpToolDialog(*this, QStringLiteral("frmOptions"), QStringLiteral("Options"), 377,
                    kDialogHeight);
    addPicture(this, QStringLiteral("imgHeader"), QStringLiteral("dlg_options"),
               QRect(0, 0, 48, 48));
    addHeaderTitle(this, QStringLiteral("lblTitle"), QStringLiteral("Options"), QPoint(48, 4));
    addLine(this, QStringLiteral("linTop"), 48);
    addLine(this, QStringLiteral("linBottom"), kBottomLineTop);
    buildFrames();

    for (const ButtonRow &row : kButtons) {
        auto *button = new QPushButton(QString::fromLatin1(row.caption), this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(row.left, kButtonTop, 77, 26);
    }
    // The buttons are found by the names given in kButtons, so a renamed row there must be renamed
    // here as well.
    auto *ok = findChild<QPushButton *>(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        apply();
        accept();
    });
    connect(findChild<QPushButton *>(QStringLiteral("cmdApply")), &QPushButton::clicked, this,
            &frmOptions::apply);
    // Cancel only closes the dialog; anything an earlier Apply stored stays stored.
    connect(findChild<QPushButton *>(QStringLiteral("cmdCancel")), &QPushButton::clicked, this,
            &QDialog::reject);
}

void frmOptions::buildFrames()
{
    // frames[i] is the group box built from kFrames[i], which lets the k...Frame constants index
    // it.
    std::array<QGroupBox *, std::size(kFrames)> frames{};
    for (std::size_t i = 0; i < std::size(kFrames); ++i) {
        const FrameRow &row = kFrames[i];
        frames[i] = new QGroupBox(QString::fromLatin1(row.caption), this);
        frames[i]->setObjectName(QString::fromLatin1(row.name));
        frames[i]->setGeometry(row.geometry);
        addPicture(frames[i], frames[i]->objectName() + QStringLiteral("Icon"),
                   QString::fromLatin1(row.icon), captionIconRect(*frames[i]));
    }
    const Settings &settings = m_context.state.AppSettings;
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        const BoxRow &row = kBoxes[i];
        auto *box = new QCheckBox(QString::fromLatin1(row.caption), frames[std::size_t(row.frame)]);
        box->setObjectName(QString::fromLatin1(row.name));
        box->move(row.topLeft);
        box->adjustSize();
        // The stored flag is converted by boolToCheck, and the box is ticked only when that gives
        // 1.
        box->setChecked(boolToCheck(settings.*row.flag) == 1);
        // m_boxes keeps kBoxes' order; checkedFlags relies on box i belonging to row i.
        m_boxes[i] = box;
    }
    // This must come after the loop above, because buildIntervalRow looks up chkKeepRecovery by
    // name.
    buildIntervalRow(*frames[kRecoveryFrame]);
}

void frmOptions::buildIntervalRow(QWidget &frame)
{
    auto *before = new QLabel(QStringLiteral("Save every"), &frame);
    before->setObjectName(QStringLiteral("lblRecoveryEvery"));
    m_interval = new QSpinBox(&frame);
    m_interval->setObjectName(QStringLiteral("spnRecoveryInterval"));
    m_interval->setRange(kMinRecoveryInterval, kMaxRecoveryInterval);
    m_interval->setValue(int(recoveryInterval(m_context.state.AppSettings).count()));
    auto *after = new QLabel(QStringLiteral("seconds"), &frame);
    after->setObjectName(QStringLiteral("lblRecoverySeconds"));
    // One line, the box between its two words, each sized to its text.
    const int height = m_interval->sizeHint().height();
    int left = kIntervalTopLeft.x();
    // The parts go left to right with a 6-pixel gap. For example, with "Save every" 55 wide and
    // the box 40 wide: the label at 32, the box at 93 and "seconds" at 139.
    for (QWidget *part : std::initializer_list<QWidget *>{before, m_interval, after}) {
        part->adjustSize();
        part->setGeometry(left, kIntervalTopLeft.y(), part->sizeHint().width(), height);
        left += part->width() + 6;
    }
    // Fixing the width stops the spin box from growing beyond its hint once it is laid out.
    m_interval->setFixedWidth(m_interval->sizeHint().width());
    // The interval means nothing while no recovery data is kept.
    QCheckBox *keep = findChild<QCheckBox *>(QStringLiteral("chkKeepRecovery"));
    const auto follow = [before, after, this](bool on) {
        for (QWidget *part : std::initializer_list<QWidget *>{before, m_interval, after})
            part->setEnabled(on);
    };
    // Called once for the current state, then on each toggle, so the row never disagrees with the
    // check box.
    follow(keep->isChecked());
    connect(keep, &QCheckBox::toggled, this, follow);
}

Settings frmOptions::checkedFlags() const
{
    // Starts from the current AppSettings, so fields without a control, such as GridSize, pass
    // through unchanged.
    Settings flags = m_context.state.AppSettings;
    for (std::size_t i = 0; i < std::size(kBoxes); ++i)
        flags.*kBoxes[i].flag = m_boxes[i]->isChecked() ? kTrue : kFalse;
    // The narrowing cast keeps the value because setRange bounds it to the recovery interval's
    // limits.
    flags.RecoveryInterval = std::int16_t(m_interval->value());
    return flags;
}

void frmOptions::saveAllSettings()
{
    const SettingsStore &store = m_context.settings;
    const std::optional<QString> failure =
        store.saveAllSettings(checkedFlags(), m_context.state.AppSettings, m_context.log);
    // An empty optional means the store wrote everything, and nothing is shown.
    if (!failure)
        return;
    m_prompter.message(this, QString::fromLatin1(kMessageTitle),
                       QStringLiteral("The options could not be stored in \"%1\".\n\n%2")
                           .arg(QDir::toNativeSeparators(store.settingsFilePath()), *failure),
                       QMessageBox::Critical, QMessageBox::Ok);
}

void frmOptions::apply()
{
    // Settings are stored before the callback runs, so the callback reads AppSettings as the store
    // left it.
    saveAllSettings();
    // checkedFlags reads the boxes again rather than reusing what was saved. An empty callback is
    // skipped.
    if (m_applied)
        m_applied(checkedFlags());
}

void showOptionsDialog(frmGUI &gui, AppContext &context, Prompter &prompter)
{
    // The dialog lives on the stack and exec is modal, so the references the callback captures
    // outlive every Apply.
    frmOptions options(
        context, prompter,
        [&gui, &context](const Settings &flags) {
            // The grid is the background of each window's design surface.
            std::vector<QWidget *> windows;
            for (frmChild *window : gui.documents().designWindows())
                windows.push_back(window->surface());
            // Show or hide comes from the dialog's flags, but the grid size comes from
            // AppSettings, which the Apply that triggered this has just refreshed.
            applyGridToWindows(windows, flags.GridShow != 0, context.state.AppSettings.GridSize);
            gui.showToolbarLabels(flags.ToolbarText != 0);
            emit gui.optionsApplied();
        },
        &gui);
    centreOnOwner(options);
    options.exec();
}

} // namespace panecraft
