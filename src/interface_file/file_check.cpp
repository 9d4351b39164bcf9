// The checks of an interface file. Problems are found on the parsed tree, each at the byte
// offset of its element in the parsed text; the offsets become lines and columns at the end,
// in one forward pass, so that a file with many problems costs no more than a clean one.
#include "interface_file/file_check.h"

#include "interface_file/file_text.h"
#include "interface_file/file_walk.h"
#include "interface_file/format.h"
#include "interface_file/xml_document.h"
#include "model/dialog_units.h"
#include "model/file_rules.h"

#include <QSet>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace panecraft {

namespace {

// A problem found on the tree, before its offset is turned into a line and a column.
struct Finding
{
    std::ptrdiff_t offset = 0; // bytes into the UTF-8 text
    CheckSeverity severity = CheckSeverity::Error;
    QString text;
};

QString quoted(const char *value)
{
    return u'"' + fromPugi(value) + u'"';
}

// Where an element's start tag begins: pugixml reports where its name begins.
std::ptrdiff_t startOf(pugi::xml_node element)
{
    return std::max<std::ptrdiff_t>(element.offset_debug() - 1, 0);
}

// Without a screen to measure, windows are laid out as the dialog font lays them out at 96 dots
// per inch.
constexpr float kCheckPixelsPerDlgUnit = 1.5f;

class Checker
{
public:
    std::vector<Finding> findings;

    void checkDocument(const pugi::xml_document &document)
    {
        const pugi::xml_node root = interfacesElement(document);
        if (!root) {
            const pugi::xml_node element = document.document_element();
            error(element ? startOf(element) : 0,
                  QStringLiteral("not an interface file: the document element is <%1>, not "
                                 "<Interfaces>")
                      .arg(fromPugi(element.name())));
            return;
        }
        bool anyWindow = false;
        forEachWindow(root, [&](pugi::xml_node window) {
            anyWindow = true;
            checkWindow(window);
        });
        if (!anyWindow)
            error(startOf(root),
                  QStringLiteral("not an interface file: no <Window> under <Interfaces>"));
    }

private:
    struct Rectangle
    {
        int width = 0;
        int height = 0;
    };

    void error(std::ptrdiff_t offset, QString text)
    {
        findings.push_back({offset, CheckSeverity::Error, std::move(text)});
    }
    void warning(std::ptrdiff_t offset, QString text)
    {
        findings.push_back({offset, CheckSeverity::Warning, std::move(text)});
    }

    // A number of `element`, read as the reader reads it: false (and an error) when the reader
    // would not take it; a fraction it rounds away is only a warning.
    bool checkNumber(pugi::xml_node element, const char *name, const char *text,
                     std::int16_t *value)
    {
        const FileNumber number = readFileNumber(std::string_view(text));
        if (number.fault == FileNumberFault::NotANumber) {
            error(
                startOf(element),
                QStringLiteral("%1 %2 is not a number").arg(QLatin1StringView(name), quoted(text)));
            return false;
        }
        if (number.fault == FileNumberFault::OutOfRange) {
            error(startOf(element), QStringLiteral("%1 %2 does not fit 16 bits (%3 to %4)")
                                        .arg(QLatin1StringView(name), quoted(text))
                                        .arg(kFileNumberMin)
                                        .arg(kFileNumberMax));
            return false;
        }
        if (!number.whole)
            warning(startOf(element), QStringLiteral("%1 %2 is not a whole number; it reads as %3")
                                          .arg(QLatin1StringView(name), quoted(text))
                                          .arg(number.value));
        *value = number.value;
        return true;
    }

    // The first attribute of each of `numbers`, checked as a number, in the table's order;
    // absent reads as 0. False when the reader would not take any of them.
    template <std::size_t N>
    bool checkPosition(const PositionAttributes &attributes, pugi::xml_node position,
                       const std::array<PositionNumber, N> &numbers,
                       std::array<std::int16_t, N> &values)
    {
        bool allGood = true;
        for (std::size_t i = 0; i < N; ++i) {
            values[i] = 0;
            if (const pugi::xml_attribute a = positionAttribute(attributes, numbers[i]))
                allGood =
                    checkNumber(position, positionNumberName(numbers[i]), a.value(), &values[i]) &&
                    allGood;
        }
        return allGood;
    }

    void checkWindow(pugi::xml_node window)
    {
        // A window's Id only has to be there: the window chooser and scripts find a window by
        // its Id as the file has it, white space and all.
        const pugi::xml_attribute id = window.attribute(kIdAttribute);
        if (!id || !*id.value())
            error(startOf(window), QStringLiteral("a window without an Id"));

        std::optional<Rectangle> bounds;
        if (const pugi::xml_node position = firstChildNamed(window, kPositionTag)) {
            const PositionAttributes attributes = positionAttributes(position);
            std::array<std::int16_t, kWindowPositionNumbers.size()> values{};
            if (checkPosition(attributes, position, kWindowPositionNumbers, values) &&
                positionAttribute(attributes, PositionNumber::Width) &&
                positionAttribute(attributes, PositionNumber::Height))
                bounds = Rectangle{values[0], values[1]};
        }

        // Every Control below the window, as the reader takes them.
        QSet<QString> ids;
        forEachControlBelow(window,
                            [&](pugi::xml_node control) { checkControl(control, bounds, ids); });
    }

    // The Id rule the grid and Paste hold a control's Id to. (The reader keeps a file's Id that
    // breaks it, but for an empty or repeated one: scripts name controls by what the file has.)
    void checkControlIdOf(pugi::xml_node element, QSet<QString> &ids)
    {
        const std::ptrdiff_t at = startOf(element);
        const char *written = element.attribute(kIdAttribute).value();
        const QString id = fromPugi(written);
        // One lookup for both the question and the note: an Id is taken when inserting it
        // adds nothing.
        const qsizetype known = ids.size();
        ids.insert(id);
        std::optional<IdProblem> problem = checkControlId(id, {});
        if (!problem && ids.size() == known)
            problem = IdProblem::Taken;
        if (!problem)
            return;
        switch (*problem) {
        case IdProblem::Empty:
            error(at,
                  id.isEmpty()
                      ? QStringLiteral("a control without an Id")
                      : QStringLiteral("control Id %1 is only white space").arg(quoted(written)));
            return;
        case IdProblem::NotXml:
            error(at, QStringLiteral("control Id %1 holds a character XML cannot hold")
                          .arg(quoted(written)));
            return;
        case IdProblem::TabOrBreak:
            error(at, QStringLiteral("control Id %1 holds a tab or a line break, which the add-on "
                                     "reads as a space")
                          .arg(quoted(written)));
            return;
        case IdProblem::Taken:
            error(at,
                  QStringLiteral("duplicate control Id %1 in this window").arg(quoted(written)));
            return;
        }
    }

    void checkControl(pugi::xml_node control, const std::optional<Rectangle> &bounds,
                      QSet<QString> &ids)
    {
        const std::ptrdiff_t at = startOf(control);
        const pugi::xml_attribute type = control.attribute(kTypeAttribute);
        // The designer places no such control but keeps its element as written, and a save
        // gives it back: worth a word, not a refusal of the file the designer writes.
        if (!type)
            warning(at, QStringLiteral("a control without an xsi:type, kept as written and not "
                                       "editable in the designer"));
        else if (!placeableFileType(type.value()))
            warning(at, QStringLiteral("unknown xsi:type %1, kept as written and not editable "
                                       "in the designer")
                            .arg(quoted(type.value())));

        checkControlIdOf(control, ids);

        const ControlParts parts = controlParts(control);
        const PositionAttributes attributes = positionAttributes(parts.position);
        if (parts.position) {
            std::array<std::int16_t, kControlPositionNumbers.size()> v{};
            if (checkPosition(attributes, parts.position, kControlPositionNumbers, v) && bounds)
                checkOnSurface(at, QRect(v[0], v[1], v[2], v[3]), *bounds);
        }

        warnAboutNoArea(attributes, at);

        if (parts.font) {
            // Read as the reader reads it: all the element's text, comments and CDATA aside.
            if (const pugi::xml_node size = firstChildNamed(parts.font, kSizeTag)) {
                const QByteArray text = elementText(size).toUtf8();
                std::int16_t value = 0;
                checkNumber(size, kSizeTag, text.constData(), &value);
            }
        }

        // A control shows and edits the first Caption it has, whatever its kind; a save writes
        // any further one back as it was read.
        if (parts.caption) {
            for (pugi::xml_node next = parts.caption.next_sibling(); next;
                 next = next.next_sibling()) {
                if (isElementNamed(next, kCaptionTag)) {
                    warning(at, QStringLiteral("a second Caption in this control, which the "
                                               "designer keeps as written (it edits the first)"));
                    break;
                }
            }
        }
    }

    // A window's Position is its outer size, caption bar and frame included: a control can lie
    // inside that rectangle and still off the surface the designer shows. One warning for either.
    void checkOnSurface(std::ptrdiff_t at, const QRect &control, const Rectangle &window)
    {
        const QSize surface =
            designSurfacePixels(QSize(window.width, window.height), kCheckPixelsPerDlgUnit);
        if (liesOnDesignSurface(control, surface, kCheckPixelsPerDlgUnit))
            return;
        warning(at, QStringLiteral("control lies outside the design surface: Left %1, Top %2, "
                                   "Width %3, Height %4 on a surface of %5 by %6 in a window "
                                   "of %7 by %8")
                        .arg(control.x())
                        .arg(control.y())
                        .arg(control.width())
                        .arg(control.height())
                        .arg(pixelsToDlgUnits(surface.width(), kCheckPixelsPerDlgUnit))
                        .arg(pixelsToDlgUnits(surface.height(), kCheckPixelsPerDlgUnit))
                        .arg(window.width)
                        .arg(window.height));
    }

    // A control saved with a width or a height of 0 (a click with a tool and no drag places
    // one) shows nothing in the add-on. Only a 0 written out counts: a side left out of a
    // hand-made Position is another matter, and one that is no number is an error of its own.
    void warnAboutNoArea(const PositionAttributes &attributes, std::ptrdiff_t at)
    {
        static constexpr std::pair<PositionNumber, const char *> kSides[] = {
            {PositionNumber::Width, "control has no width"},
            {PositionNumber::Height, "control has no height"}};
        for (const auto &[side, text] : kSides) {
            const pugi::xml_attribute written = positionAttribute(attributes, side);
            if (!written)
                continue;
            const FileNumber number = readFileNumber(std::string_view(written.value()));
            if (!number.fault && number.value == 0)
                warning(at, QString::fromLatin1(text));
        }
    }
};

// Turns byte offsets into the UTF-8 form of a text into lines and columns of the text itself,
// walking forward only and counting each character's UTF-8 length, so no UTF-8 copy is made.
class PositionCounter
{
public:
    explicit PositionCounter(QStringView text)
        : m_text(text)
    {}

    std::pair<int, int> advanceTo(std::ptrdiff_t byteOffset)
    {
        while (m_byte < byteOffset && m_at < m_text.size()) {
            const char16_t c = m_text[m_at].unicode();
            if (c == u'\r' || (c == u'\n' && (m_at == 0 || m_text[m_at - 1] != u'\r'))) {
                ++m_line;
                m_column = 1;
            } else if (c != u'\n') {
                ++m_column; // columns count UTF-16 units
            }
            // A surrogate pair is four bytes, counted at its first half.
            m_byte += c < 0x80                    ? 1
                      : c < 0x800                 ? 2
                      : QChar::isHighSurrogate(c) ? 4
                      : QChar::isLowSurrogate(c)  ? 0
                                                  : 3;
            ++m_at;
        }
        return {m_line, m_column};
    }

private:
    QStringView m_text;
    qsizetype m_at = 0;
    std::ptrdiff_t m_byte = 0;
    int m_line = 1;
    int m_column = 1;
};

} // namespace

std::vector<CheckDiagnostic> checkInterfaceText(QStringView text)
{
    if (!isInterfaceText(text)) {
        const QString missing = text.contains(u"<?xml version") ? QStringLiteral("<Window")
                                                                : QStringLiteral("<?xml version");
        return {{1, 1, CheckSeverity::Error,
                 QStringLiteral("not an interface file: no \"%1\" in the text").arg(missing)}};
    }

    XmlDocument document;
    if (!document.loadXML(text, XmlDocument::TextMode::AsWritten)) {
        const ParseError &failure = document.parseError();
        return {{failure.line, failure.linepos, CheckSeverity::Error,
                 QStringLiteral("XML does not parse: ") + failure.reason}};
    }

    Checker checker;
    checker.checkDocument(document.pugiDocument());
    std::stable_sort(checker.findings.begin(), checker.findings.end(),
                     [](const Finding &a, const Finding &b) { return a.offset < b.offset; });

    // The parser read the text as UTF-8, so its offsets count in those bytes.
    PositionCounter counter(text);
    std::vector<CheckDiagnostic> diagnostics;
    diagnostics.reserve(checker.findings.size());
    for (Finding &finding : checker.findings) {
        const auto [line, column] = counter.advanceTo(finding.offset);
        diagnostics.push_back({line, column, finding.severity, std::move(finding.text)});
    }
    return diagnostics;
}

std::vector<CheckDiagnostic> checkInterfaceFile(const QString &path)
{
    const InterfaceFileText file = readInterfaceFileText(path);
    if (file.error)
        return {{1, 1, CheckSeverity::Error, QStringLiteral("cannot read: ") + *file.error}};
    return checkInterfaceText(file.text);
}

QString formatDiagnostic(const QString &file, const CheckDiagnostic &diagnostic)
{
    const QString severity = diagnostic.severity == CheckSeverity::Error
                                 ? QStringLiteral("error")
                                 : QStringLiteral("warning");
    return QStringLiteral("%1:%2:%3: %4: %5")
        .arg(file, QString::number(diagnostic.line), QString::number(diagnostic.column), severity,
             diagnostic.text);
}

} // namespace panecraft
