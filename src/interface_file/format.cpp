// Escaping rules of the interface file.
#include "interface_file/format.h"

namespace panecraft {

namespace {

// The first pass only decides whether any character could need an entity. When none does, the text
// is appended whole. Otherwise the second pass copies unescaped runs between entities.
void appendEscaped(QString &out, QStringView text, bool inAttribute)
{
    // Most Ids and captions need nothing escaped: append them whole.
    bool plain = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'<' || u == u'>' || (u == u'"' && inAttribute)) {
            plain = false;
            break;
        }
    }
    if (plain) {
        out.append(text);
        return;
    }
    // runStart is the first character not yet copied. Each entity flushes text[runStart, i) before
    // it, then skips the escaped character.
    qsizetype runStart = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        const char *entity = nullptr;
        if (u == u'&')
            entity = "&amp;";
        else if (u == u'<')
            entity = "&lt;";
        else if (u == u'"' && inAttribute)
            entity = "&quot;";
        else if (u == u'>' && !inAttribute && i >= 2 && text[i - 1] == u']' && text[i - 2] == u']')
            entity = "&gt;";
        if (!entity)
            continue;
        out.append(text.mid(runStart, i - runStart));
        out.append(QLatin1StringView(entity));
        runStart = i + 1;
    }
    // This copies the tail after the last entity, which is empty when the last character was
    // escaped.
    out.append(text.mid(runStart));
}

} // namespace

void appendEscapedText(QString &out, QStringView text)
{
    appendEscaped(out, text, false);
}

void appendEscapedAttribute(QString &out, QStringView text)
{
    appendEscaped(out, text, true);
}

QString escapeText(QStringView text)
{
    QString out;
    appendEscapedText(out, text);
    return out;
}

QString escapeAttribute(QStringView text)
{
    QString out;
    appendEscapedAttribute(out, text);
    return out;
}

bool typeWritesCaption(QStringView typeName)
{
    // fileKeepsRow compares against byte strings, so the type name is converted to Latin-1 bytes
    // first.
    const QByteArray name = typeName.toLatin1();
    return fileKeepsRow(std::string_view(name.constData(), std::size_t(name.size())), kCaptionTag);
}

} // namespace panecraft
