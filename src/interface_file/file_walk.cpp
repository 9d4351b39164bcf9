// The shared walk over an interface file's tree.
#include "interface_file/file_walk.h"

#include "interface_file/xml_document.h"

namespace panecraft {

PositionAttributes positionAttributes(pugi::xml_node position)
{
    PositionAttributes found{};
    for (pugi::xml_attribute a = position.first_attribute(); a; a = a.next_attribute()) {
        // The first letter tells the four names apart; one comparison confirms it.
        const char *name = a.name();
        std::size_t index = 0;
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
            continue;
        }
        if (!found[index] && nameIs(name, kPositionNumberNames[index]))
            found[index] = a;
    }
    return found;
}

ControlParts controlParts(pugi::xml_node control)
{
    ControlParts parts;
    for (pugi::xml_node child = control.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const char *name = child.name();
        if (!parts.position && nameIs(name, kPositionTag))
            parts.position = child;
        else if (!parts.caption && nameIs(name, kCaptionTag))
            parts.caption = child;
        else if (!parts.font && nameIs(name, kFontTag))
            parts.font = child;
    }
    return parts;
}

QString elementText(pugi::xml_node element)
{
    // The common case, a single text child, needs no joining.
    const pugi::xml_node first = element.first_child();
    if (first && !first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return fromPugi(first.value());
    return XmlNode(element).text();
}

} // namespace panecraft
