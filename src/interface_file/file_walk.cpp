// The shared walk over an interface file's tree.
#include "interface_file/file_walk.h"

#include "interface_file/format.h"
#include "interface_file/xml_document.h"

namespace panecraft {

// Each attribute is looked at once. Its first letter picks the one Position number it could be,
// and nameIs confirms the full name. An attribute whose first letter matches but whose name
// differs, such as one called "Lft", falls through to others.
PositionAttributes positionAttributes(pugi::xml_node position, std::vector<KeptAttribute> *others)
{
    PositionAttributes found{};
    for (pugi::xml_attribute a = position.first_attribute(); a; a = a.next_attribute()) {
        // The first letter tells the four names apart; one comparison confirms it.
        const char *name = a.name();
        // kPositionNumberCount means "no candidate". An empty name (name[0] is the terminator) or
        // any other first letter keeps it, which sends the attribute to others.
        std::size_t index = kPositionNumberCount;
        switch (name[0]) {
        case 'L':
            index = std::size_t(PositionNumber::Left);
            break;
        case 'T':
            index = std::size_t(PositionNumber::Top);
            break;
        case 'W':
            index = std::size_t(PositionNumber::Width);
            break;
        case 'H':
            index = std::size_t(PositionNumber::Height);
            break;
        default:
            break;
        }
        if (index < kPositionNumberCount && nameIs(name, kPositionNumberNames[index])) {
            // A repeated number still takes this branch, so it is neither stored over the first
            // nor handed to others.
            if (!found[index])
                found[index] = a;
        } else if (others) {
            others->push_back({fromPugi(name), fromPugi(a.value())});
        }
    }
    return found;
}

ControlParts controlParts(pugi::xml_node control)
{
    ControlParts parts;
    // Any child that is not an element sets others, and that includes whitespace text between
    // elements.
    for (pugi::xml_node child = control.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            parts.others = true;
            continue;
        }
        const char *name = child.name();
        // The null check lets only the first Position count. A second one reaches the final else
        // and sets others.
        if (!parts.position && nameIs(name, kPositionTag))
            parts.position = child;
        else if (!parts.caption && nameIs(name, kCaptionTag))
            parts.caption = child;
        else if (!parts.font && nameIs(name, kFontTag))
            parts.font = child;
        else
            parts.others = true;
    }
    return parts;
}

QString elementText(pugi::xml_node element)
{
    // The common case, a single text child, needs no joining.
    const pugi::xml_node first = element.first_child();
    // Only an element with exactly one child, of text or CDATA, takes this shortcut. An empty
    // element, or one with several children, goes through XmlNode.
    if (first && !first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return fromPugi(first.value());
    return XmlNode(element).text();
}

namespace {

// Writes the start of `node`; true when it is an element whose children follow.
bool appendOpening(QString &out, pugi::xml_node node)
{
    switch (node.type()) {
    case pugi::node_element: {
        out.append(u'<');
        out.append(fromPugi(node.name()));
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            out.append(u' ');
            out.append(fromPugi(a.name()));
            out.append(QStringView(u"=\""));
            appendEscapedAttribute(out, fromPugi(a.value()));
            out.append(u'"');
        }
        // An element without children closes itself, as in "<Font />". No child walk follows for
        // it.
        if (node.first_child()) {
            out.append(u'>');
            return true;
        }
        out.append(QStringView(u" />"));
        return false;
    }
    case pugi::node_pcdata:
        appendEscapedText(out, fromPugi(node.value()));
        return false;
    case pugi::node_cdata:
        out.append(QStringView(u"<![CDATA["));
        out.append(fromPugi(node.value()));
        out.append(QStringView(u"]]>"));
        return false;
    case pugi::node_comment:
        out.append(QStringView(u"<!--"));
        out.append(fromPugi(node.value()));
        out.append(QStringView(u"-->"));
        return false;
    case pugi::node_pi:
        out.append(QStringView(u"<?"));
        out.append(fromPugi(node.name()));
        // A processing instruction with an empty value is written as "<?name?>", with no trailing
        // space.
        if (*node.value()) {
            out.append(u' ');
            out.append(fromPugi(node.value()));
        }
        out.append(QStringView(u"?>"));
        return false;
    // The declaration, a document type and the document node itself write nothing and report no
    // children.
    default:
        return false;
    }
}

} // namespace

// The walk is iterative and pre-order. It descends whenever appendOpening opens an element with
// children, and otherwise climbs through parents that have no next sibling, closing each one. For
// <A><B/></A>, it writes "<A>", descends, writes "<B />", climbs to A writing "</A>", and stops.
// The result is "<A><B /></A>".
QString nodeXmlText(pugi::xml_node node)
{
    QString out;
    pugi::xml_node at = node;
    for (;;) {
        if (appendOpening(out, at)) {
            at = at.first_child();
            continue;
        }
        // The check against node comes first so the walk never climbs above node or moves on to
        // node's own siblings.
        while (at != node && !at.next_sibling()) {
            at = at.parent();
            out.append(QStringView(u"</"));
            out.append(fromPugi(at.name()));
            out.append(u'>');
        }
        if (at == node)
            break;
        at = at.next_sibling();
    }
    return out;
}

} // namespace panecraft
