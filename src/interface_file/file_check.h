// Checks an interface file without opening it in the designer: reads it as the reader does and
// lists what the add-on or the reader would trip over, each with the line and column where it
// stands. Headless; one pass over the text and one over the tree, so any size checks in time
// linear in the file's size.
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace panecraft {

enum class CheckSeverity { Error, Warning };

struct CheckDiagnostic
{
    int line = 1;   // 1-based
    int column = 1; // 1-based, in UTF-16 code units, as the parser's positions count
    CheckSeverity severity = CheckSeverity::Error;
    QString text;

    friend bool operator==(const CheckDiagnostic &, const CheckDiagnostic &) = default;
};

// The problems of a whole decoded text, in the order they stand in it. Empty for a clean file.
// Errors: not an interface file (the text test, no Interfaces document element, no Window);
// XML that does not parse; a window without an Id; a control Id that the Id rule of
// checkControlId refuses (missing, empty or only white space, a tab or line break, repeated in
// its window); a missing or unknown xsi:type; a number the reader cannot read (not a number, or
// beyond 16 bits once rounded). Warnings: a number with a fraction, which the reader rounds; a
// control that does not lie wholly on its window's design surface (the window's rectangle less
// its frame and caption bar, at 1.5 pixels per dialog unit); a second Caption in a control, which
// a save drops.
std::vector<CheckDiagnostic> checkInterfaceText(QStringView text);

// Reads the file's bytes as the reader does, then checkInterfaceText. A file that cannot be read
// gives one error at line 1, column 1.
std::vector<CheckDiagnostic> checkInterfaceFile(const QString &path);

// "FILE:LINE:COLUMN: error: text" (or "warning").
QString formatDiagnostic(const QString &file, const CheckDiagnostic &diagnostic);

} // namespace panecraft
