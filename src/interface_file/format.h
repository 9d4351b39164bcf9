// The fixed texts of an interface file and the escaping its writer applies.
#pragma once

#include "model/file_rules.h"

#include <QString>
#include <QStringView>

namespace panecraft {

inline constexpr const char *kInterfaceNamespace = "urn:tattlewick:interface";
inline constexpr const char *kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char *kSchemaLocation = "urn:tattlewick:interface TattlewickInterface.xsd";
inline constexpr const char *kInterfacesName = "Demo Script Windows";
inline constexpr const char *kWindowVersion = "1";
inline constexpr const char *kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
inline constexpr const char *kLineEnd = "\r\n";

// Text content: "&" and "<" become entity references. ">" is left alone except where it closes
// "]]>", which XML forbids in character data; escaping it there keeps such a caption loadable.
void appendEscapedText(QString &out, QStringView text);
// Attribute values: "&" and "<" become entity references, and '"' becomes "&quot;". "]]>" is
// allowed in an attribute and stays as it is.
void appendEscapedAttribute(QString &out, QStringView text);

QString escapeText(QStringView text);
QString escapeAttribute(QStringView text);

// The types the writer emits a Caption element for whatever the control read (fileKeepsRow's
// "Caption" rows).
bool typeWritesCaption(QStringView typeName);

} // namespace panecraft
