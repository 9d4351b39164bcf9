// The text mode's colours: element names, attribute names, values, comments and entity
// references, in colours picked to read on the palette's own background, light or dark.
// Lines are coloured when they are about to be drawn: a window of 10,000 controls has some
// 45,000 lines, and colouring them all up front would cost more than showing the text.
#pragma once

#include "code_view/xml_colouring.h"

#include <QObject>
#include <QPalette>
#include <QTextCharFormat>

#include <array>
#include <vector>

class QPlainTextEdit;
class QTextBlock;

namespace panecraft {

class XmlHighlighter final : public QObject
{
    Q_OBJECT
public:
    // Colours `editor`'s text from now on; the editor owns the highlighter.
    XmlHighlighter(const QPalette &palette, QPlainTextEdit *editor);

    // The format each kind is drawn in.
    const QTextCharFormat &format(XmlTextKind kind) const { return m_formats[std::size_t(kind)]; }

    // Colours the lines visible now (and scans the ones above them for their start state).
    void colourVisibleLines();
    // Lines first..last (from 0) were replaced: they are scanned and coloured again when seen.
    void forgetLines(int first, int last);

    // The backgrounds that mark the selected controls' elements and a fault's line, picked
    // to read on the palette's own background.
    const QColor &selectedElementColour() const { return m_selected; }
    const QColor &faultLineColour() const { return m_fault; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    XmlScanState startStateOf(const QTextBlock &block);
    void colour(QTextBlock block);

    QPlainTextEdit *m_editor;
    std::array<QTextCharFormat, 5> m_formats; // by XmlTextKind
    std::vector<XmlTextSpan> m_spans;         // reused from line to line
    QColor m_selected;
    QColor m_fault;
};

} // namespace panecraft
