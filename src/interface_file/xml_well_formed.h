// The strict well-formedness check of an XML 1.0 text, in one pass over its UTF-16 units.
// pugixml builds the document tree but lets through much that XML forbids (a repeated
// attribute, a bare "&", "--" inside a comment, control characters...); the add-on that reads
// interface files refuses such a file, so the designer must refuse it too.
#pragma once

#include <QString>
#include <QStringView>

#include <pugixml.hpp>

#include <optional>

namespace panecraft {

// Where the text stops being well-formed XML, and why.
struct WellFormednessFault
{
    pugi::xml_parse_status status; // the parser's code for the same kind of fault
    qsizetype offset = 0;          // in UTF-16 code units from the start of the text
    QString reason;                // one sentence
};

// The first fault of `text` as a whole XML document, or no value when it is well-formed.
// Entity references must name one of the five predefined entities or a general entity that the
// internal subset of the document type declaration declares, directly or in the replacement
// text of an internal parameter entity referenced between declarations; declared entities are
// checked where they are used but never expanded into the tree, and nothing outside the text
// is read.
std::optional<WellFormednessFault> findWellFormednessFault(QStringView text);

} // namespace panecraft
