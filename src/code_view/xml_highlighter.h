// The text mode's colours: element names, attribute names, values, comments and entity
// references, in colours picked to read on the palette's own background, light or dark.
#pragma once

#include "code_view/xml_colouring.h"

#include <QPalette>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>

namespace panecraft {

class XmlHighlighter final : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    XmlHighlighter(const QPalette &palette, QTextDocument *document);

    // The format each kind is drawn in.
    const QTextCharFormat &format(XmlTextKind kind) const { return m_formats[std::size_t(kind)]; }

protected:
    void highlightBlock(const QString &text) override;

private:
    std::array<QTextCharFormat, 5> m_formats; // by XmlTextKind
    std::vector<XmlTextSpan> m_spans;         // reused from line to line
};

} // namespace panecraft
