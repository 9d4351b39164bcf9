// The shared walk over an interface file's tree.
#include "interface_file/file_walk.h"

#include "interface_file/xml_document.h"

namespace panecraft {

PositionAttributes positionAttributes(pugi::xml_node position)
{
    PositionAttributes found{};
    for (pugi::xml_attribute a = position.first_attribute(); a; a = a.next_attribute()) {
        // The names differ in their first letter: a mismatch costs one comparison each.
        for (std::size_t i = 0; i < kPositionNumberCount; ++i) {
            if (nameIs(a.name(), kPositionNumberNames[i])) {
                if (!found[i])
                    found[i] = a;
                break;
            }
        }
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
