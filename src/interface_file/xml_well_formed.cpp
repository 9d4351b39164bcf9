// The well-formedness scan: a tokenizer over UTF-16 text that follows the XML 1.0 grammar and
// its well-formedness constraints, and stops at the first fault. It builds nothing and keeps
// only what later checks need: the open elements, the attribute names of the current tag and
// the entities that the document type declares.
#include "interface_file/xml_well_formed.h"

#include "model/xml_text.h"

#include <QtAlgorithms>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace panecraft {

namespace {

using Status = pugi::xml_parse_status;

// Classes of the ASCII characters. The "stop" classes name what each context must look at;
// every other ASCII character is skipped there without a second look.
enum AsciiClass : std::uint16_t {
    kNameStart = 1 << 0,
    kNameChar = 1 << 1,
    kWhiteSpace = 1 << 2,
    kStopText = 1 << 3,
    kStopAttribute = 1 << 4,
    kStopComment = 1 << 5,
    kStopPi = 1 << 6,
    kStopCdata = 1 << 7,
    kStopLiteral = 1 << 8,     // system literals: either quote
    kStopEntityValue = 1 << 9, // entity values: either quote, "&" and "%"
    kPubidChar = 1 << 10,
};

constexpr std::array<std::uint16_t, 128> makeAsciiClasses()
{
    std::array<std::uint16_t, 128> classes{};
    // C0 controls other than tab, LF and CR are no XML characters: every context stops there.
    for (int c = 0; c < 0x20; ++c) {
        if (c != '\t' && c != '\n' && c != '\r')
            classes[c] = kStopText | kStopAttribute | kStopComment | kStopPi | kStopCdata |
                         kStopLiteral | kStopEntityValue;
    }
    for (char c : {' ', '\t', '\n', '\r'})
        classes[std::size_t(c)] |= kWhiteSpace;
    for (int c = 'a'; c <= 'z'; ++c)
        classes[c] |= kNameStart | kNameChar | kPubidChar;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] |= kNameStart | kNameChar | kPubidChar;
    for (int c = '0'; c <= '9'; ++c)
        classes[c] |= kNameChar | kPubidChar;
    classes['_'] |= kNameStart | kNameChar;
    classes[':'] |= kNameStart | kNameChar;
    classes['-'] |= kNameChar;
    classes['.'] |= kNameChar;
    for (char c : {' ', '\r', '\n', '-', '\'', '(', ')', '+', ',', '.', '/',
                   ':', '=',  '?',  ';', '!',  '*', '#', '@', '$', '_', '%'})
        classes[std::size_t(c)] |= kPubidChar;
    for (char c : {'<', '&', ']'})
        classes[std::size_t(c)] |= kStopText;
    for (char c : {'<', '&', '"', '\''})
        classes[std::size_t(c)] |= kStopAttribute;
    classes['-'] |= kStopComment;
    classes['?'] |= kStopPi;
    classes[']'] |= kStopCdata;
    for (char c : {'"', '\''})
        classes[std::size_t(c)] |= kStopLiteral | kStopEntityValue;
    classes['&'] |= kStopEntityValue;
    classes['%'] |= kStopEntityValue;
    return classes;
}

constexpr std::array<std::uint16_t, 128> kAscii = makeAsciiClasses();

// Entity references may nest this deep inside one another; deeper chains are refused rather
// than followed on the stack.
constexpr int kMaxEntityNesting = 64;

constexpr bool isHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool isLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

constexpr bool isNameStartCode(char32_t c)
{
    if (c < 0x80)
        return kAscii[c] & kNameStart;
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
           (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0xEFFFF);
}

constexpr bool isNameCode(char32_t c)
{
    if (c < 0x80)
        return kAscii[c] & kNameChar;
    return isNameStartCode(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
           (c >= 0x203F && c <= 0x2040);
}

bool isPredefinedEntity(std::u16string_view name)
{
    return name == u"amp" || name == u"lt" || name == u"gt" || name == u"quot" || name == u"apos";
}

bool equalsIgnoringAsciiCase(std::u16string_view text, std::u16string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if ((c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c) != lower[i])
            return false;
    }
    return true;
}

QString toQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

QString codePointName(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// A general entity that the internal subset declares.
struct Entity
{
    enum class Check : std::uint8_t { NotYet, Running, Sound };

    std::u16string_view literal; // an internal entity's value, between its quotes
    bool external = false;
    bool unparsed = false;
    // Whether its replacement text was found to fit where it is used; each is checked once,
    // so nested declarations cannot multiply the work.
    Check inContent = Check::NotYet;
    Check inAttribute = Check::NotYet;
};

// A parameter entity that the internal subset declares.
struct ParameterEntity
{
    std::u16string_view literal; // an internal entity's value, between its quotes
    bool external = false;       // never read
    // Whether its replacement text was read as declarations; once is enough, since a second
    // reading could only declare again what the first declared, and the first declaration
    // of a name counts.
    Entity::Check read = Entity::Check::NotYet;
};

struct DocumentType
{
    std::unordered_map<std::u16string_view, Entity> general;
    std::unordered_map<std::u16string_view, ParameterEntity> parameter;
    // The replacement texts of the parameter entities read between declarations: the names
    // and values declared in them point into these texts.
    std::deque<QString> parameterTexts;
};

enum class Context { Content, Attribute };

// The replacement text of an internal entity: its value with character references replaced.
// General entity references stay as written; they are followed where the text is used.
// The value was checked when it was declared.
QString replacementText(std::u16string_view literal)
{
    QString text;
    text.reserve(qsizetype(literal.size()));
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != u'&' || i + 1 >= literal.size() || literal[i + 1] != u'#') {
            text.append(QChar(literal[i]));
            continue;
        }
        i += 2;
        const bool hex = literal[i] == u'x';
        if (hex)
            ++i;
        char32_t value = 0;
        for (; literal[i] != u';'; ++i) {
            const char16_t d = literal[i];
            const char32_t digit = d <= u'9' ? d - u'0' : (d | 0x20) - u'a' + 10;
            value = value * (hex ? 16 : 10) + digit;
        }
        const char32_t units[] = {value};
        text.append(QString::fromUcs4(units, 1));
    }
    return text;
}

class Scanner
{
public:
    Scanner(std::u16string_view text, DocumentType &dtd, int nesting)
        : m_text(text)
        , m_size(qsizetype(text.size()))
        , m_dtd(dtd)
        , m_nesting(nesting)
    {}

    bool scanDocument();
    // The replacement text of an entity: content with every element closed in it, or the
    // text of an attribute value.
    bool scanEntityContent() { return scanContent(false); }
    bool scanEntityAttributeText()
    {
        return scanAttributeValue(m_pos, -1, Status::status_bad_attribute);
    }
    // The replacement text of a parameter entity referenced between declarations: whole
    // declarations, comments and processing instructions, to the end of the text.
    bool scanEntityDeclarations() { return scanInternalSubset(true); }

    const std::optional<WellFormednessFault> &fault() const { return m_fault; }

private:
    int peek(qsizetype at) const { return at < m_size ? int(m_text[std::size_t(at)]) : -1; }
    bool startsWith(std::u16string_view literal) const
    {
        return m_text.substr(std::size_t(m_pos)).starts_with(literal);
    }
    std::u16string_view slice(qsizetype from, qsizetype to) const
    {
        return m_text.substr(std::size_t(from), std::size_t(to - from));
    }

    bool fail(qsizetype at, Status status, const QString &reason)
    {
        if (!m_fault)
            m_fault = WellFormednessFault{status, at, reason};
        return false;
    }

    template <char16_t... Stops> qsizetype skipPlain(qsizetype pos, std::uint16_t stops) const;
    bool skipWhiteSpace();
    bool requireWhiteSpace(Status status, const char *what);
    bool expect(char16_t c, Status status, const QString &reason);
    bool stepOverCharacter(Status status);
    // The end of the name (with `nameStart` false, the name token) that starts at `pos`; `pos`
    // itself when none does. The hot paths keep their position in a local, not in m_pos, so
    // that it stays in a register.
    qsizetype nameEnd(qsizetype pos, bool nameStart = true) const
    {
        const char16_t *text = m_text.data();
        std::uint16_t wanted = nameStart ? kNameStart : kNameChar;
        for (; pos < m_size; ++pos) {
            const char16_t c = text[pos];
            if (c >= 0x80)
                return nameEndBeyondAscii(pos, wanted == kNameStart);
            if (!(kAscii[c] & wanted))
                break;
            wanted = kNameChar;
        }
        return pos;
    }
    qsizetype nameEndBeyondAscii(qsizetype pos, bool nameStart) const;
    qsizetype whiteSpaceEnd(qsizetype pos) const
    {
        const char16_t *text = m_text.data();
        while (pos < m_size && text[pos] < 0x80 && (kAscii[text[pos]] & kWhiteSpace))
            ++pos;
        return pos;
    }
    // A name (or name token) at m_pos, which moves past it; empty when none starts there.
    std::u16string_view scanName(bool nameStart = true)
    {
        const qsizetype start = m_pos;
        m_pos = nameEnd(m_pos, nameStart);
        return {m_text.data() + start, std::size_t(m_pos - start)};
    }

    bool scanXmlDeclaration();
    bool scanContent(bool document);
    bool scanStartTag(qsizetype &at);
    bool scanEndTag(qsizetype &at);
    bool noteAttribute(std::u16string_view name);
    bool scanAttributeValue(qsizetype &at, int quote, Status status);
    bool scanReference(Context context, Status status);
    bool scanCharacterReference(qsizetype at, Status status);
    bool checkEntityUse(std::u16string_view name, qsizetype at, Context context, Status status);
    bool scanComment();
    bool scanProcessingInstruction();
    bool scanCdata();
    template <char16_t First>
    bool scanUntil(std::u16string_view terminator, std::uint16_t stops, qsizetype open,
                   Status status, const char *what);

    bool scanDocumentType();
    bool scanInternalSubset(bool wholeText = false);
    bool readParameterEntity(std::u16string_view name, qsizetype at);
    bool scanExternalId(bool publicIdAlone);
    bool scanQuotedLiteral(bool pubid);
    bool scanEntityDeclaration();
    bool scanEntityValue(std::u16string_view &literal);
    bool scanElementDeclaration();
    bool scanContentModel();
    bool scanAttributeListDeclaration();
    bool scanEnumeration(bool names);
    bool scanNotationDeclaration();
    bool scanDeclarationStart(std::u16string_view opener, const char *what);
    bool closeDeclaration(const char *what);

    std::u16string_view m_text;
    qsizetype m_size;
    qsizetype m_pos = 0;
    DocumentType &m_dtd;
    int m_nesting;                           // how many entity references enclose this text
    std::vector<std::u16string_view> m_open; // names of the open elements
    // The attribute names of the start tag being read: the first few as start and length,
    // the rest in a set.
    static constexpr std::size_t kCompareUpTo = 16;
    std::array<const char16_t *, kCompareUpTo> m_attributeStarts{};
    std::array<std::size_t, kCompareUpTo> m_attributeLengths{};
    std::size_t m_attributeCount = 0;
    std::unordered_set<std::u16string_view> m_manyAttributes;
    std::optional<WellFormednessFault> m_fault;
};

#if defined(__SSE2__)
// Bit 2i of the result is set when unit i of the eight at `text` may need attention: one of
// `Stops`, a C0 control other than tab, LF and CR, or anything from U+D800 up (surrogates and
// the two non-characters, with the private-use and compatibility characters that the scalar
// test then passes).
template <char16_t... Stops> int attentionMask(const char16_t *text)
{
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text));
    const __m128i control =
        _mm_cmpeq_epi16(_mm_subs_epu16(units, _mm_set1_epi16(0x1F)), _mm_setzero_si128());
    const __m128i space = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(0x9)),
                                                    _mm_cmpeq_epi16(units, _mm_set1_epi16(0xA))),
                                       _mm_cmpeq_epi16(units, _mm_set1_epi16(0xD)));
    const __m128i high =
        _mm_cmpeq_epi16(_mm_subs_epu16(_mm_set1_epi16(short(0xD7FF)), units), _mm_setzero_si128());
    __m128i attention = _mm_or_si128(_mm_andnot_si128(space, control), high);
    ((attention = _mm_or_si128(attention, _mm_cmpeq_epi16(units, _mm_set1_epi16(short(Stops))))),
     ...);
    return _mm_movemask_epi8(attention);
}
#endif

// Advances over the units that need no attention where `stops` (the same characters as
// `Stops`, as an ASCII class) is in force: ASCII outside the stop class and every BMP
// character outside the surrogates and the two non-characters. Eight units at a time where
// the processor allows; interface files are mostly short runs between markup, so one block
// usually settles a run.
template <char16_t... Stops>
Q_ALWAYS_INLINE qsizetype Scanner::skipPlain(qsizetype pos, std::uint16_t stops) const
{
    const char16_t *text = m_text.data();
    for (;;) {
#if defined(__SSE2__)
        while (pos + 8 <= m_size) {
            if (const int mask = attentionMask<Stops...>(text + pos)) {
                pos += qCountTrailingZeroBits(uint(mask)) / 2;
                break;
            }
            pos += 8;
        }
#endif
        if (pos >= m_size)
            return pos;
        const char16_t c = text[pos];
        if (c < 0x80) {
            if (kAscii[c] & stops)
                return pos;
        } else if (c >= 0xD800 && (c < 0xE000 || c >= 0xFFFE)) {
            return pos;
        }
        ++pos;
    }
}

bool Scanner::skipWhiteSpace()
{
    const qsizetype start = m_pos;
    while (m_pos < m_size && m_text[std::size_t(m_pos)] < 0x80 &&
           (kAscii[m_text[std::size_t(m_pos)]] & kWhiteSpace))
        ++m_pos;
    return m_pos > start;
}

bool Scanner::requireWhiteSpace(Status status, const char *what)
{
    if (skipWhiteSpace())
        return true;
    return fail(m_pos, status,
                QStringLiteral("White space is needed %1.").arg(QLatin1StringView(what)));
}

bool Scanner::expect(char16_t c, Status status, const QString &reason)
{
    if (peek(m_pos) != c)
        return fail(m_pos, status, reason);
    ++m_pos;
    return true;
}

// Steps over the character at m_pos, which a skip loop stopped on without a rule of its own:
// a surrogate pair, a character that only matters in other contexts, or one XML forbids.
bool Scanner::stepOverCharacter(Status status)
{
    const char16_t c = m_text[std::size_t(m_pos)];
    if (isHighSurrogate(c) && isLowSurrogate(char32_t(peek(m_pos + 1)))) {
        m_pos += 2;
        return true;
    }
    if (isXmlChar(c) && !isLowSurrogate(c)) {
        ++m_pos;
        return true;
    }
    if (isHighSurrogate(c) || isLowSurrogate(c))
        return fail(
            m_pos, status,
            QStringLiteral("The text holds a lone surrogate (%1), which is not a character.")
                .arg(codePointName(c)));
    return fail(m_pos, status,
                QStringLiteral("The character %1 is not allowed in XML.").arg(codePointName(c)));
}

// The rest of a name from its first unit outside ASCII on.
qsizetype Scanner::nameEndBeyondAscii(qsizetype pos, bool nameStart) const
{
    const char16_t *text = m_text.data();
    bool first = nameStart;
    while (pos < m_size) {
        const char16_t c = text[pos];
        char32_t code = c;
        int length = 1;
        if (isHighSurrogate(c) && isLowSurrogate(char32_t(peek(pos + 1)))) {
            code = QChar::surrogateToUcs4(c, text[pos + 1]);
            length = 2;
        }
        if (!(first ? isNameStartCode(code) : isNameCode(code)))
            break;
        pos += length;
        first = false;
    }
    return pos;
}

// ---- the document --------------------------------------------------------------------------

bool Scanner::scanDocument()
{
    // Only the very first characters may be the declaration; "<?xml-stylesheet" is an
    // ordinary processing instruction.
    if (startsWith(u"<?xml")) {
        m_pos = 2;
        const bool declaration = scanName() == u"xml";
        m_pos = 0;
        if (declaration && !scanXmlDeclaration())
            return false;
    }
    bool rootSeen = false;
    bool doctypeSeen = false;
    for (;;) {
        skipWhiteSpace();
        if (m_pos >= m_size)
            break;
        if (peek(m_pos) != u'<')
            return fail(m_pos, Status::status_bad_pcdata,
                        QStringLiteral("Text is not allowed outside the root element."));
        if (startsWith(u"<?")) {
            if (!scanProcessingInstruction())
                return false;
        } else if (startsWith(u"<!--")) {
            if (!scanComment())
                return false;
        } else if (startsWith(u"<!DOCTYPE")) {
            if (rootSeen || doctypeSeen)
                return fail(m_pos, Status::status_bad_doctype,
                            QStringLiteral("The document type declaration must stand once, "
                                           "before the root element."));
            doctypeSeen = true;
            if (!scanDocumentType())
                return false;
        } else if (rootSeen) {
            return fail(m_pos, Status::status_bad_start_element,
                        QStringLiteral("Only one top level element is allowed."));
        } else if (peek(m_pos + 1) == u'/' || peek(m_pos + 1) == u'!') {
            return fail(m_pos, Status::status_unrecognized_tag,
                        QStringLiteral("This markup is not allowed outside the root element."));
        } else {
            if (!scanContent(true))
                return false;
            rootSeen = true;
        }
    }
    if (!rootSeen)
        return fail(m_pos, Status::status_no_document_element,
                    QStringLiteral("No document element found."));
    return true;
}

// <?xml version="1.x" encoding="..." standalone="yes|no"?>, the parts in this order.
bool Scanner::scanXmlDeclaration()
{
    constexpr Status kStatus = Status::status_bad_pi;
    m_pos += 5;
    if (!skipWhiteSpace())
        return fail(m_pos, kStatus,
                    QStringLiteral("The XML declaration must give the version, as "
                                   "version=\"1.0\"."));
    const auto quotedValue = [this](std::u16string_view &value) {
        skipWhiteSpace();
        if (!expect(u'=', kStatus, QStringLiteral("An \"=\" is needed here.")))
            return false;
        skipWhiteSpace();
        const int quote = peek(m_pos);
        if (quote != u'"' && quote != u'\'')
            return fail(m_pos, kStatus, QStringLiteral("The value must stand in quotes."));
        const qsizetype start = ++m_pos;
        while (m_pos < m_size && peek(m_pos) != quote && peek(m_pos) != u'>')
            ++m_pos;
        value = slice(start, m_pos);
        return expect(char16_t(quote), kStatus, QStringLiteral("The value is not closed."));
    };
    std::u16string_view value;
    const qsizetype versionAt = m_pos;
    if (!startsWith(u"version") || (m_pos += 7, !quotedValue(value)))
        return fail(versionAt, kStatus,
                    QStringLiteral("The XML declaration must start with the version, as "
                                   "version=\"1.0\"."));
    bool digits = value.size() > 2 && value.starts_with(u"1.");
    for (std::size_t i = 2; digits && i < value.size(); ++i)
        digits = value[i] >= u'0' && value[i] <= u'9';
    if (!digits)
        return fail(versionAt, kStatus,
                    QStringLiteral("The version in the XML declaration must be 1.0 (or 1.x)."));

    bool space = skipWhiteSpace();
    if (space && startsWith(u"encoding")) {
        const qsizetype at = m_pos;
        m_pos += 8;
        if (!quotedValue(value))
            return false;
        bool valid = !value.empty() && value[0] < 0x80 && (kAscii[value[0]] & kNameStart) &&
                     value[0] != u'_' && value[0] != u':';
        for (const char16_t c : value)
            valid = valid && c < 0x80 && ((kAscii[c] & kNameChar) || c == u'_') && c != u':';
        if (!valid)
            return fail(at, kStatus,
                        QStringLiteral("The encoding name in the XML declaration is not valid."));
        space = skipWhiteSpace();
    }
    if (space && startsWith(u"standalone")) {
        const qsizetype at = m_pos;
        m_pos += 10;
        if (!quotedValue(value))
            return false;
        if (value != u"yes" && value != u"no")
            return fail(
                at, kStatus,
                QStringLiteral(
                    "The standalone value in the XML declaration must be \"yes\" or \"no\"."));
        skipWhiteSpace();
    }
    if (!startsWith(u"?>"))
        return fail(m_pos, kStatus,
                    QStringLiteral("The XML declaration holds only version, encoding and "
                                   "standalone, and ends with \"?>\"."));
    m_pos += 2;
    return true;
}

// ---- content -------------------------------------------------------------------------------

// In the document: from the root's start tag to its end tag. In an entity's replacement text:
// to the end of the text, every element started there also ended there.
bool Scanner::scanContent(bool document)
{
    const char16_t *text = m_text.data();
    qsizetype pos = m_pos;
    for (;;) {
        pos = skipPlain<u'<', u'&', u']'>(pos, kStopText);
        if (pos >= m_size) {
            m_pos = pos;
            if (m_open.empty())
                return true;
            return fail(
                pos, Status::status_end_element_mismatch,
                QStringLiteral("The element \"%1\" is not closed.").arg(toQString(m_open.back())));
        }
        const char16_t c = text[pos];
        if (c == u'<') {
            const int next = peek(pos + 1);
            bool sound = true;
            if (next == u'/') {
                sound = scanEndTag(pos);
            } else if (next != u'?' && next != u'!') {
                sound = scanStartTag(pos);
            } else {
                m_pos = pos;
                if (next == u'?')
                    sound = scanProcessingInstruction();
                else if (startsWith(u"<!--"))
                    sound = scanComment();
                else if (startsWith(u"<![CDATA["))
                    sound = scanCdata();
                else
                    return fail(pos, Status::status_unrecognized_tag,
                                QStringLiteral("Only comments and CDATA sections may start with "
                                               "\"<!\" inside an element."));
                pos = m_pos;
            }
            if (!sound)
                return false;
            if (document && m_open.empty()) {
                m_pos = pos;
                return true; // the root element ended
            }
            continue;
        }
        m_pos = pos;
        if (c == u'&') {
            if (!scanReference(Context::Content, Status::status_bad_pcdata))
                return false;
        } else if (c == u']') {
            if (startsWith(u"]]>"))
                return fail(pos, Status::status_bad_pcdata,
                            QStringLiteral("\"]]>\" is not allowed in text outside a CDATA "
                                           "section."));
            ++m_pos;
        } else if (!stepOverCharacter(Status::status_bad_pcdata)) {
            return false;
        }
        pos = m_pos;
    }
}

// From "<" past ">" or "/>"; `at` moves along.
bool Scanner::scanStartTag(qsizetype &at)
{
    constexpr Status kStatus = Status::status_bad_start_element;
    const char16_t *text = m_text.data();
    qsizetype pos = at + 1;
    const qsizetype nameStart = pos;
    pos = nameEnd(pos);
    if (pos == nameStart)
        return fail(pos, kStatus, QStringLiteral("An element name is missing or not valid."));
    const std::u16string_view name(text + nameStart, std::size_t(pos - nameStart));
    m_attributeCount = 0;
    if (!m_manyAttributes.empty())
        m_manyAttributes.clear();
    for (;;) {
        const qsizetype afterValue = pos;
        pos = whiteSpaceEnd(pos);
        const int c = peek(pos);
        if (c == u'>') {
            at = pos + 1;
            m_open.push_back(name);
            return true;
        }
        if (c == u'/') {
            if (peek(pos + 1) != u'>')
                return fail(pos + 1, kStatus, QStringLiteral("\"/\" must be followed by \">\"."));
            at = pos + 2;
            return true;
        }
        if (c == -1)
            return fail(pos, kStatus, QStringLiteral("The start tag is not closed."));
        const qsizetype attributeStart = pos;
        pos = nameEnd(pos);
        if (pos == attributeStart)
            return fail(pos, Status::status_bad_attribute,
                        QStringLiteral("This character is not allowed in a start tag."));
        if (attributeStart == afterValue)
            return fail(attributeStart, Status::status_bad_attribute,
                        QStringLiteral("Attributes must be separated by white space."));
        const std::u16string_view attribute(text + attributeStart,
                                            std::size_t(pos - attributeStart));
        if (!noteAttribute(attribute))
            return fail(attributeStart, Status::status_bad_attribute,
                        QStringLiteral("The attribute \"%1\" appears twice in one element.")
                            .arg(toQString(attribute)));
        pos = whiteSpaceEnd(pos);
        if (peek(pos) != u'=')
            return fail(pos, Status::status_bad_attribute,
                        QStringLiteral("An attribute name must be followed by \"=\"."));
        pos = whiteSpaceEnd(pos + 1);
        const int quote = peek(pos);
        if (quote != u'"' && quote != u'\'')
            return fail(pos, Status::status_bad_attribute,
                        QStringLiteral("An attribute value must stand in quotes."));
        if (!scanAttributeValue(pos, quote, Status::status_bad_attribute))
            return false;
    }
}

// True when `name` is new in the start tag being read. A handful of attributes are compared
// one by one; a tag with many switches to a set, so a hostile tag cannot make this quadratic.
bool Scanner::noteAttribute(std::u16string_view name)
{
    const std::size_t count = m_attributeCount;
    if (count < kCompareUpTo) {
        for (std::size_t i = 0; i < count; ++i) {
            if (m_attributeLengths[i] == name.size() &&
                std::char_traits<char16_t>::compare(m_attributeStarts[i], name.data(),
                                                    name.size()) == 0)
                return false;
        }
        m_attributeStarts[count] = name.data();
        m_attributeLengths[count] = name.size();
        ++m_attributeCount;
        return true;
    }
    if (m_manyAttributes.empty()) {
        for (std::size_t i = 0; i < count; ++i)
            m_manyAttributes.emplace(m_attributeStarts[i], m_attributeLengths[i]);
    }
    return m_manyAttributes.insert(name).second;
}

// From "</" past ">"; `at` moves along.
bool Scanner::scanEndTag(qsizetype &at)
{
    const char16_t *text = m_text.data();
    const qsizetype nameStart = at + 2;
    qsizetype pos = nameEnd(nameStart);
    const std::u16string_view name(text + nameStart, std::size_t(pos - nameStart));
    if (m_open.empty())
        return fail(at, Status::status_end_element_mismatch,
                    QStringLiteral("This end tag has no start tag."));
    if (name != m_open.back())
        return fail(nameStart, Status::status_end_element_mismatch,
                    QStringLiteral("The end tag does not match the start tag \"%1\".")
                        .arg(toQString(m_open.back())));
    pos = whiteSpaceEnd(pos);
    if (peek(pos) != u'>')
        return fail(pos, Status::status_bad_end_element,
                    QStringLiteral("An end tag must be closed with \">\"."));
    at = pos + 1;
    m_open.pop_back();
    return true;
}

// From the opening quote past the closing one; with `quote` -1, the whole text, as an entity's
// replacement text is read inside an attribute value. `at` moves along.
Q_ALWAYS_INLINE bool Scanner::scanAttributeValue(qsizetype &at, int quote, Status status)
{
    const char16_t *text = m_text.data();
    const qsizetype open = at;
    qsizetype pos = quote == -1 ? at : at + 1;
    for (;;) {
        pos = skipPlain<u'<', u'&', u'"', u'\''>(pos, kStopAttribute);
        if (pos >= m_size) {
            if (quote != -1)
                return fail(open, status, QStringLiteral("The attribute value is not closed."));
            at = pos;
            return true;
        }
        const char16_t c = text[pos];
        if (c == quote) {
            at = pos + 1;
            return true;
        }
        if (c == u'<')
            return fail(pos, status, QStringLiteral("An attribute value must not contain \"<\"."));
        if (c == u'"' || c == u'\'') {
            ++pos; // the other quote
            continue;
        }
        m_pos = pos;
        if (c == u'&' ? !scanReference(Context::Attribute, status) : !stepOverCharacter(status))
            return false;
        pos = m_pos;
    }
}

bool Scanner::scanReference(Context context, Status status)
{
    const qsizetype at = m_pos;
    ++m_pos;
    if (peek(m_pos) == u'#')
        return scanCharacterReference(at, status);
    const std::u16string_view name = scanName();
    if (name.empty() || peek(m_pos) != u';')
        return fail(at, status,
                    QStringLiteral("A \"&\" must start a reference such as &amp; or &#38;."));
    ++m_pos;
    return checkEntityUse(name, at, context, status);
}

// &#NN; or &#xHH;, naming a character that XML allows.
bool Scanner::scanCharacterReference(qsizetype at, Status status)
{
    ++m_pos;
    const bool hex = peek(m_pos) == u'x';
    if (hex)
        ++m_pos;
    char32_t value = 0;
    int digits = 0;
    for (;; ++m_pos, ++digits) {
        const int c = peek(m_pos);
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && (c | 0x20) >= u'a' && (c | 0x20) <= u'f')
            digit = (c | 0x20) - u'a' + 10;
        if (digit < 0)
            break;
        value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), 0x110000);
    }
    if (digits == 0 || peek(m_pos) != u';')
        return fail(at, status,
                    QStringLiteral("A character reference is written &#NN; or &#xHH;."));
    ++m_pos;
    if (!isXmlChar(value))
        return fail(at, status,
                    QStringLiteral("The character reference names a character that XML does not "
                                   "allow."));
    return true;
}

// Entity Declared, Parsed Entity, No External Entity References, No Recursion and, through the
// replacement text, No < in Attribute Values and a well-formed parsed entity.
bool Scanner::checkEntityUse(std::u16string_view name, qsizetype at, Context context, Status status)
{
    if (isPredefinedEntity(name))
        return true;
    // The fault names the entity; a sound reference builds no text.
    const auto refuse = [&](const char *reason, const QString &detail = QString()) {
        QString text = QString::fromLatin1(reason).arg(toQString(name)); // names hold no "%"
        return fail(at, status, detail.isEmpty() ? text : text.arg(detail));
    };
    const auto found = m_dtd.general.find(name);
    if (found == m_dtd.general.end())
        return refuse("The entity \"%1\" is not declared; only amp, lt, gt, quot and apos are "
                      "predefined.");
    Entity &entity = found->second;
    if (entity.unparsed)
        return refuse("The unparsed entity \"%1\" cannot be referenced.");
    if (entity.external) {
        if (context == Context::Attribute)
            return refuse("An attribute value cannot refer to the external entity \"%1\".");
        return true; // never read: it stays a reference
    }
    Entity::Check &check = context == Context::Content ? entity.inContent : entity.inAttribute;
    if (check == Entity::Check::Sound)
        return true;
    if (check == Entity::Check::Running)
        return refuse("The entity \"%1\" refers to itself.");
    if (m_nesting >= kMaxEntityNesting)
        return refuse("The entity \"%1\" nests references too deeply.");
    check = Entity::Check::Running;
    const QString replacement = replacementText(entity.literal);
    Scanner inner(std::u16string_view(reinterpret_cast<const char16_t *>(replacement.utf16()),
                                      std::size_t(replacement.size())),
                  m_dtd, m_nesting + 1);
    const bool sound =
        context == Context::Content ? inner.scanEntityContent() : inner.scanEntityAttributeText();
    if (!sound) {
        status = inner.fault()->status;
        return refuse("The entity \"%1\" does not fit here: %2", inner.fault()->reason);
    }
    check = Entity::Check::Sound;
    return true;
}

bool Scanner::scanComment()
{
    const qsizetype open = m_pos;
    m_pos += 4;
    for (;;) {
        m_pos = skipPlain<u'-'>(m_pos, kStopComment);
        const int c = peek(m_pos);
        if (c == -1)
            return fail(open, Status::status_bad_comment,
                        QStringLiteral("The comment is not closed."));
        if (c != u'-') {
            if (!stepOverCharacter(Status::status_bad_comment))
                return false;
            continue;
        }
        if (peek(m_pos + 1) != u'-') {
            ++m_pos;
            continue;
        }
        if (peek(m_pos + 2) != u'>')
            return fail(m_pos, Status::status_bad_comment,
                        QStringLiteral("A comment must not contain \"--\" nor end with "
                                       "\"--->\"."));
        m_pos += 3;
        return true;
    }
}

bool Scanner::scanProcessingInstruction()
{
    constexpr Status kStatus = Status::status_bad_pi;
    const qsizetype open = m_pos;
    m_pos += 2;
    const std::u16string_view target = scanName();
    if (target.empty())
        return fail(m_pos, kStatus,
                    QStringLiteral("A processing instruction needs a target name."));
    if (target == u"xml")
        return fail(open, kStatus,
                    QStringLiteral("The XML declaration must stand at the start of the text."));
    if (equalsIgnoringAsciiCase(target, u"xml"))
        return fail(open, kStatus,
                    QStringLiteral("The target \"%1\" is reserved.").arg(toQString(target)));
    if (!startsWith(u"?>") &&
        !requireWhiteSpace(kStatus, "after the target of a processing instruction"))
        return false;
    return scanUntil<u'?'>(u"?>", kStopPi, open, kStatus, "processing instruction");
}

bool Scanner::scanCdata()
{
    const qsizetype open = m_pos;
    m_pos += 9;
    return scanUntil<u']'>(u"]]>", kStopCdata, open, Status::status_bad_cdata, "CDATA section");
}

// Any characters up to and past `terminator`, which starts with `First`; `open` is where the
// markup began, named when the text ends first.
template <char16_t First>
bool Scanner::scanUntil(std::u16string_view terminator, std::uint16_t stops, qsizetype open,
                        Status status, const char *what)
{
    for (;;) {
        m_pos = skipPlain<First>(m_pos, stops);
        const int c = peek(m_pos);
        if (c == -1)
            return fail(open, status,
                        QStringLiteral("The %1 is not closed.").arg(QLatin1StringView(what)));
        if (c == First && startsWith(terminator)) {
            m_pos += qsizetype(terminator.size());
            return true;
        }
        if (c == First)
            ++m_pos;
        else if (!stepOverCharacter(status))
            return false;
    }
}

// ---- the document type declaration -------------------------------------------------------
// Its declarations are checked against the grammar; of them only the entities are kept, so
// that references to them can be checked and internal parameter entities read between
// declarations. Nothing is expanded into the tree and no external subset or entity is read.

bool Scanner::scanDocumentType()
{
    constexpr Status kStatus = Status::status_bad_doctype;
    if (!scanDeclarationStart(u"<!DOCTYPE", "document type"))
        return false;
    const qsizetype beforeSpace = m_pos;
    if (skipWhiteSpace() && (startsWith(u"SYSTEM") || startsWith(u"PUBLIC"))) {
        if (!scanExternalId(false))
            return false;
    } else {
        m_pos = beforeSpace;
    }
    skipWhiteSpace();
    if (peek(m_pos) == u'[') {
        ++m_pos;
        if (!scanInternalSubset())
            return false;
        skipWhiteSpace();
    }
    return expect(u'>', kStatus,
                  QStringLiteral("The document type declaration must be closed with \">\"."));
}

bool Scanner::scanInternalSubset(bool wholeText)
{
    constexpr Status kStatus = Status::status_bad_doctype;
    for (;;) {
        skipWhiteSpace();
        const int c = peek(m_pos);
        bool sound = true;
        if (c == u']' && !wholeText) {
            ++m_pos;
            return true;
        }
        if (c == -1 && wholeText)
            return true;
        if (c == u'%') {
            const qsizetype at = m_pos++;
            const std::u16string_view name = scanName();
            if (name.empty() || peek(m_pos) != u';')
                return fail(at, kStatus,
                            QStringLiteral("A parameter entity reference is written %name;."));
            ++m_pos;
            sound = readParameterEntity(name, at);
        } else if (startsWith(u"<!--")) {
            sound = scanComment();
        } else if (startsWith(u"<?")) {
            sound = scanProcessingInstruction();
        } else if (startsWith(u"<!ENTITY")) {
            sound = scanEntityDeclaration();
        } else if (startsWith(u"<!ELEMENT")) {
            sound = scanElementDeclaration();
        } else if (startsWith(u"<!ATTLIST")) {
            sound = scanAttributeListDeclaration();
        } else if (startsWith(u"<!NOTATION")) {
            sound = scanNotationDeclaration();
        } else if (c == -1) {
            return fail(m_pos, kStatus,
                        QStringLiteral("The document type declaration is not closed."));
        } else {
            return fail(m_pos, kStatus,
                        QStringLiteral("Only markup declarations, comments and processing "
                                       "instructions may stand in the internal subset."));
        }
        if (!sound)
            return false;
    }
}

// SYSTEM "literal" or PUBLIC "public id" "literal"; a notation may give the public id alone.
bool Scanner::scanExternalId(bool publicIdAlone)
{
    constexpr Status kStatus = Status::status_bad_doctype;
    const bool isPublic = startsWith(u"PUBLIC");
    m_pos += 6;
    if (!requireWhiteSpace(kStatus, "before the literal"))
        return false;
    if (!isPublic)
        return scanQuotedLiteral(false);
    if (!scanQuotedLiteral(true))
        return false;
    const qsizetype afterPublicId = m_pos;
    const bool space = skipWhiteSpace();
    const int next = peek(m_pos);
    if (publicIdAlone && (!space || (next != u'"' && next != u'\''))) {
        m_pos = afterPublicId;
        return true;
    }
    if (!space)
        return fail(m_pos, kStatus, QStringLiteral("White space is needed before the literal."));
    return scanQuotedLiteral(false);
}

// A system literal (any characters but its quote) or a public id literal (PubidChar only).
bool Scanner::scanQuotedLiteral(bool pubid)
{
    constexpr Status kStatus = Status::status_bad_doctype;
    const int quote = peek(m_pos);
    if (quote != u'"' && quote != u'\'')
        return fail(m_pos, kStatus, QStringLiteral("A quoted literal is needed here."));
    const qsizetype open = m_pos++;
    for (;;) {
        if (!pubid)
            m_pos = skipPlain<u'"', u'\''>(m_pos, kStopLiteral);
        const int c = peek(m_pos);
        if (c == quote) {
            ++m_pos;
            return true;
        }
        if (c == -1)
            return fail(open, kStatus, QStringLiteral("The literal is not closed."));
        if (pubid) {
            if (c >= 0x80 || !(kAscii[c] & kPubidChar))
                return fail(m_pos, kStatus,
                            QStringLiteral("This character is not allowed in a public id."));
            ++m_pos;
        } else if (c == u'"' || c == u'\'') {
            ++m_pos;
        } else if (!stepOverCharacter(kStatus)) {
            return false;
        }
    }
}

// From "<!DOCTYPE", "<!ELEMENT" and the like at m_pos past the white space and the name that
// follow it.
bool Scanner::scanDeclarationStart(std::u16string_view opener, const char *what)
{
    m_pos += qsizetype(opener.size());
    if (!requireWhiteSpace(Status::status_bad_doctype, "after the keyword"))
        return false;
    if (scanName().empty())
        return fail(m_pos, Status::status_bad_doctype,
                    QStringLiteral("The %1 needs a name here.").arg(QLatin1StringView(what)));
    return true;
}

bool Scanner::closeDeclaration(const char *what)
{
    skipWhiteSpace();
    return expect(u'>', Status::status_bad_doctype,
                  QStringLiteral("The %1 declaration must be closed with \">\".")
                      .arg(QLatin1StringView(what)));
}

// <!ENTITY name "value">, <!ENTITY name SYSTEM "uri" [NDATA notation]>, <!ENTITY % name ...>.
// The first declaration of a name counts.
bool Scanner::scanEntityDeclaration()
{
    constexpr Status kStatus = Status::status_bad_doctype;
    m_pos += 8;
    if (!requireWhiteSpace(kStatus, "after ENTITY"))
        return false;
    const bool parameter = peek(m_pos) == u'%';
    if (parameter) {
        ++m_pos;
        if (!requireWhiteSpace(kStatus, "after %"))
            return false;
    }
    const std::u16string_view name = scanName();
    if (name.empty())
        return fail(m_pos, kStatus, QStringLiteral("The entity needs a name."));
    if (!requireWhiteSpace(kStatus, "after the entity name"))
        return false;
    Entity entity;
    const int c = peek(m_pos);
    if (c == u'"' || c == u'\'') {
        if (!scanEntityValue(entity.literal))
            return false;
    } else if (startsWith(u"SYSTEM") || startsWith(u"PUBLIC")) {
        if (!scanExternalId(false))
            return false;
        entity.external = true;
        const qsizetype afterId = m_pos;
        if (!parameter && skipWhiteSpace() && startsWith(u"NDATA")) {
            m_pos += 5;
            if (!requireWhiteSpace(kStatus, "after NDATA"))
                return false;
            if (scanName().empty())
                return fail(m_pos, kStatus, QStringLiteral("NDATA needs a notation name."));
            entity.unparsed = true;
        } else {
            m_pos = afterId;
        }
    } else {
        return fail(m_pos, kStatus,
                    QStringLiteral("An entity needs a quoted value, SYSTEM or PUBLIC."));
    }
    if (!closeDeclaration("entity"))
        return false;
    if (parameter)
        m_dtd.parameter.try_emplace(name, ParameterEntity{entity.literal, entity.external});
    else
        m_dtd.general.try_emplace(name, entity);
    return true;
}

// A parameter entity referenced between declarations: its replacement text is read as the
// declarations it holds, so that the entities it declares can be used. Each is read once, to
// a limited depth, and one that refers to itself is refused; an external one is never read.
bool Scanner::readParameterEntity(std::u16string_view name, qsizetype at)
{
    constexpr Status kStatus = Status::status_bad_doctype;
    const auto refuse = [&](const char *reason, const QString &detail = QString()) {
        const QString text = QString::fromLatin1(reason).arg(toQString(name));
        return fail(at, kStatus, detail.isEmpty() ? text : text.arg(detail));
    };
    const auto found = m_dtd.parameter.find(name);
    if (found == m_dtd.parameter.end())
        return refuse("The parameter entity \"%1\" is not declared.");
    ParameterEntity &entity = found->second; // stays put while the map grows
    if (entity.external || entity.read == Entity::Check::Sound)
        return true;
    if (entity.read == Entity::Check::Running)
        return refuse("The parameter entity \"%1\" refers to itself.");
    if (m_nesting >= kMaxEntityNesting)
        return refuse("The parameter entity \"%1\" nests references too deeply.");
    entity.read = Entity::Check::Running;
    const QString &replacement = m_dtd.parameterTexts.emplace_back(replacementText(entity.literal));
    Scanner inner(std::u16string_view(reinterpret_cast<const char16_t *>(replacement.utf16()),
                                      std::size_t(replacement.size())),
                  m_dtd, m_nesting + 1);
    if (!inner.scanEntityDeclarations())
        return refuse("The parameter entity \"%1\" does not hold whole declarations: %2",
                      inner.fault()->reason);
    entity.read = Entity::Check::Sound;
    return true;
}

// A quoted entity value. Its references must be well-formed; parameter entity references are
// not allowed inside a declaration of the internal subset.
bool Scanner::scanEntityValue(std::u16string_view &literal)
{
    constexpr Status kStatus = Status::status_bad_doctype;
    const int quote = peek(m_pos);
    const qsizetype open = m_pos++;
    for (;;) {
        m_pos = skipPlain<u'"', u'\'', u'&', u'%'>(m_pos, kStopEntityValue);
        const int c = peek(m_pos);
        if (c == quote) {
            literal = slice(open + 1, m_pos);
            ++m_pos;
            return true;
        }
        if (c == -1)
            return fail(open, kStatus, QStringLiteral("The entity value is not closed."));
        if (c == u'%')
            return fail(m_pos, kStatus,
                        QStringLiteral("A parameter entity reference cannot stand inside a "
                                       "declaration of the internal subset."));
        if (c == u'&') {
            const qsizetype at = m_pos++;
            if (peek(m_pos) == u'#') {
                if (!scanCharacterReference(at, kStatus))
                    return false;
            } else if (scanName().empty() || peek(m_pos) != u';') {
                return fail(at, kStatus,
                            QStringLiteral("A \"&\" must start a reference such as &amp;."));
            } else {
                ++m_pos;
            }
        } else if (c == u'"' || c == u'\'') {
            ++m_pos;
        } else if (!stepOverCharacter(kStatus)) {
            return false;
        }
    }
}

// <!ELEMENT name EMPTY|ANY|(#PCDATA|a|b)*|(a,(b|c)+)?>
bool Scanner::scanElementDeclaration()
{
    constexpr Status kStatus = Status::status_bad_doctype;
    if (!scanDeclarationStart(u"<!ELEMENT", "element declaration") ||
        !requireWhiteSpace(kStatus, "after the element name"))
        return false;
    if (peek(m_pos) == u'(') {
        if (!scanContentModel())
            return false;
    } else {
        const qsizetype at = m_pos;
        const std::u16string_view keyword = scanName();
        if (keyword != u"EMPTY" && keyword != u"ANY")
            return fail(at, kStatus,
                        QStringLiteral("The content of an element is EMPTY, ANY or a model in "
                                       "parentheses."));
    }
    return closeDeclaration("element");
}

// A mixed model or a tree of groups; walked with a stack of the open groups' separators, so a
// hostile nesting cannot exhaust the call stack.
bool Scanner::scanContentModel()
{
    constexpr Status kStatus = Status::status_bad_doctype;
    ++m_pos;
    skipWhiteSpace();
    if (startsWith(u"#PCDATA")) {
        m_pos += 7;
        bool names = false;
        for (;;) {
            skipWhiteSpace();
            if (peek(m_pos) == u')') {
                ++m_pos;
                if (peek(m_pos) == u'*')
                    ++m_pos;
                else if (names)
                    return fail(m_pos, kStatus,
                                QStringLiteral("Mixed content with element names ends with "
                                               "\")*\"."));
                return true;
            }
            if (!expect(u'|', kStatus, QStringLiteral("A \"|\" or \")\" is needed here.")))
                return false;
            skipWhiteSpace();
            if (scanName().empty())
                return fail(m_pos, kStatus, QStringLiteral("An element name is needed here."));
            names = true;
        }
    }
    const auto skipOccurrence = [this] {
        const int c = peek(m_pos);
        if (c == u'?' || c == u'*' || c == u'+')
            ++m_pos;
    };
    std::vector<char16_t> separators{0}; // one per open group; 0 until its first separator
    for (;;) {
        skipWhiteSpace();
        if (peek(m_pos) == u'(') {
            ++m_pos;
            separators.push_back(0);
            continue;
        }
        if (scanName().empty())
            return fail(m_pos, kStatus,
                        QStringLiteral("An element name or a group is needed here."));
        skipOccurrence();
        for (;;) {
            skipWhiteSpace();
            const int c = peek(m_pos);
            if (c == u')') {
                ++m_pos;
                skipOccurrence();
                separators.pop_back();
                if (separators.empty())
                    return true;
                continue;
            }
            if (c != u'|' && c != u',')
                return fail(m_pos, kStatus,
                            QStringLiteral("A \"|\", \",\" or \")\" is needed here."));
            if (separators.back() != 0 && separators.back() != c)
                return fail(m_pos, kStatus,
                            QStringLiteral("A group must not mix \"|\" and \",\"."));
            separators.back() = char16_t(c);
            ++m_pos;
            break;
        }
    }
}

// <!ATTLIST element name type default ...>
bool Scanner::scanAttributeListDeclaration()
{
    constexpr Status kStatus = Status::status_bad_doctype;
    if (!scanDeclarationStart(u"<!ATTLIST", "attribute list declaration"))
        return false;
    for (;;) {
        const bool space = skipWhiteSpace();
        if (peek(m_pos) == u'>') {
            ++m_pos;
            return true;
        }
        if (!space)
            return fail(m_pos, kStatus, QStringLiteral("White space is needed here."));
        if (scanName().empty())
            return fail(m_pos, kStatus, QStringLiteral("An attribute name is needed here."));
        if (!requireWhiteSpace(kStatus, "after the attribute name"))
            return false;
        if (peek(m_pos) == u'(') {
            if (!scanEnumeration(false))
                return false;
        } else {
            const qsizetype at = m_pos;
            const std::u16string_view type = scanName();
            if (type == u"NOTATION") {
                if (!requireWhiteSpace(kStatus, "after NOTATION") || !scanEnumeration(true))
                    return false;
            } else if (type != u"CDATA" && type != u"ID" && type != u"IDREF" && type != u"IDREFS" &&
                       type != u"ENTITY" && type != u"ENTITIES" && type != u"NMTOKEN" &&
                       type != u"NMTOKENS") {
                return fail(at, kStatus, QStringLiteral("This attribute type is not known."));
            }
        }
        if (!requireWhiteSpace(kStatus, "before the default"))
            return false;
        if (peek(m_pos) == u'#') {
            const qsizetype at = m_pos++;
            const std::u16string_view keyword = scanName();
            if (keyword == u"FIXED") {
                if (!requireWhiteSpace(kStatus, "after #FIXED"))
                    return false;
            } else if (keyword == u"REQUIRED" || keyword == u"IMPLIED") {
                continue;
            } else {
                return fail(at, kStatus,
                            QStringLiteral("The default is #REQUIRED, #IMPLIED, #FIXED or a "
                                           "value."));
            }
        }
        const int quote = peek(m_pos);
        if (quote != u'"' && quote != u'\'')
            return fail(m_pos, kStatus, QStringLiteral("A quoted default value is needed here."));
        if (!scanAttributeValue(m_pos, quote, kStatus))
            return false;
    }
}

// (a|b|c): names for a NOTATION type, name tokens for an enumeration.
bool Scanner::scanEnumeration(bool names)
{
    constexpr Status kStatus = Status::status_bad_doctype;
    if (!expect(u'(', kStatus, QStringLiteral("A \"(\" is needed here.")))
        return false;
    for (;;) {
        skipWhiteSpace();
        if (scanName(names).empty())
            return fail(m_pos, kStatus, QStringLiteral("A name is needed here."));
        skipWhiteSpace();
        if (peek(m_pos) == u')') {
            ++m_pos;
            return true;
        }
        if (!expect(u'|', kStatus, QStringLiteral("A \"|\" or \")\" is needed here.")))
            return false;
    }
}

// <!NOTATION name SYSTEM "uri"> or <!NOTATION name PUBLIC "id" ["uri"]>
bool Scanner::scanNotationDeclaration()
{
    constexpr Status kStatus = Status::status_bad_doctype;
    if (!scanDeclarationStart(u"<!NOTATION", "notation declaration") ||
        !requireWhiteSpace(kStatus, "after the notation name"))
        return false;
    if (!startsWith(u"SYSTEM") && !startsWith(u"PUBLIC"))
        return fail(m_pos, kStatus, QStringLiteral("A notation needs SYSTEM or PUBLIC."));
    return scanExternalId(true) && closeDeclaration("notation");
}

} // namespace

std::optional<WellFormednessFault> findWellFormednessFault(QStringView text)
{
    DocumentType dtd;
    Scanner scanner(std::u16string_view(text.utf16(), std::size_t(text.size())), dtd, 0);
    if (scanner.scanDocument())
        return std::nullopt;
    return scanner.fault();
}

} // namespace panecraft
