// Editing a window's XML text: the text is read as a file is read, with the strict check, and
// what it says becomes one undoable command on the window's document. Controls are matched by
// Id, so a control keeps every value the text does not carry (colours, alignment, flags), and
// the applies of one editing run merge into one undo step. Headless.
#pragma once

#include "document/window_document.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace panecraft {

// Where the text stops being a window the designer can take, and why.
struct TextFault
{
    int line = 1;   // 1-based
    int column = 1; // 1-based, in UTF-16 code units
    QString reason;

    friend bool operator==(const TextFault &, const TextFault &) = default;
};

struct TextApplyOutcome
{
    std::optional<TextFault> fault; // set: nothing changed
    bool changed = false;           // the design changed (a command was pushed or amended)
};

// One editing run of a window's text: from the first apply until end(). Every apply of a run
// lands in the same undo step, and a control whose element leaves the text and comes back with
// the same Id within the run is the same control again, with all it held.
class WindowTextRun
{
public:
    explicit WindowTextRun(WindowDocument &document);

    // Reads `text` (one window's interface XML) and makes the window what it says. On a fault
    // nothing changes.
    TextApplyOutcome apply(QStringView text);
    // The next apply starts a new undo step and forgets the controls the run took off.
    void end();

    WindowDocument &document() const { return m_document; }

private:
    WindowDocument &m_document;
    std::shared_ptr<const char> m_run;    // what the run's commands carry to merge
    QHash<QString, PlacedControl> m_left; // taken off during this run, by Id
};

// One apply as a run of its own: its own undo step.
TextApplyOutcome applyWindowText(WindowDocument &document, QStringView text);

// The first error the strict check finds in a window's text; none when the designer can take it.
std::optional<TextFault> findWindowTextFault(QStringView text);

} // namespace panecraft
