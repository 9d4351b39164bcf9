// The one walk over an interface file's tree that the reader, --check and the window list
// share: which element is the Interfaces element, which of its children are windows, which
// elements below a window are its controls, and which parts of a control count.
#pragma once

#include "model/file_rules.h"

#include <QString>

#include <pugixml.hpp>

#include <array>
#include <type_traits>
#include <vector>

namespace panecraft {

// Name comparison for the hot walk. The names compared are a few bytes long: an inline loop
// settles them sooner than a call to strcmp, whose set-up suits long strings.
inline bool nameIs(const char *name, const char *wanted)
{
    while (*name && *name == *wanted) {
        ++name;
        ++wanted;
    }
    return *name == *wanted;
}

inline bool isElementNamed(pugi::xml_node node, const char *name)
{
    return node.type() == pugi::node_element && nameIs(node.name(), name);
}

// The first child element of that name; a later one of the same name is not looked at.
inline pugi::xml_node firstChildNamed(pugi::xml_node parent, const char *name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (isElementNamed(child, name))
            return child;
    }
    return {};
}

// The first attribute of that name, as a lookup by name finds it.
inline pugi::xml_attribute firstAttributeNamed(pugi::xml_node element, const char *name)
{
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (nameIs(a.name(), name))
            return a;
    }
    return {};
}

// The Interfaces element a file's windows stand under: the document's child of that name.
inline pugi::xml_node interfacesElement(const pugi::xml_document &document)
{
    return firstChildNamed(document, kInterfacesTag);
}

// Every Window child of `interfaces`, in document order. `visit` may return false to stop.
template <typename Visit> void forEachWindow(pugi::xml_node interfaces, Visit &&visit)
{
    for (pugi::xml_node child = interfaces.first_child(); child; child = child.next_sibling()) {
        if (!isElementNamed(child, kWindowTag))
            continue;
        if constexpr (std::is_same_v<std::invoke_result_t<Visit &, pugi::xml_node>, bool>) {
            if (!visit(child))
                return;
        } else {
            visit(child);
        }
    }
}

// What a walk over controls does after visiting one.
enum class ControlWalk {
    Continue,   // on, into the control's own content as well
    PassInside, // on, past what the control holds
    Stop,
};

// Every Control element below `top` at any depth, in document order, walked without recursion
// so that deep nesting cannot exhaust the stack. `visit` may return false (or ControlWalk::Stop)
// to stop, or ControlWalk::PassInside to leave the control's content unvisited.
template <typename Visit> void forEachControlBelow(pugi::xml_node top, Visit &&visit)
{
    using Result = std::invoke_result_t<Visit &, pugi::xml_node>;
    pugi::xml_node node = top.first_child();
    while (node) {
        bool inside = true;
        if (isElementNamed(node, kControlTag)) {
            if constexpr (std::is_same_v<Result, ControlWalk>) {
                const ControlWalk next = visit(node);
                if (next == ControlWalk::Stop)
                    return;
                inside = next == ControlWalk::Continue;
            } else if constexpr (std::is_same_v<Result, bool>) {
                if (!visit(node))
                    return;
            } else {
                visit(node);
            }
        }
        if (pugi::xml_node child = node.first_child(); inside && child) {
            node = child;
            continue;
        }
        while (node != top && !node.next_sibling())
            node = node.parent();
        if (node == top)
            break;
        node = node.next_sibling();
    }
}

// The first attribute of each Position number (PositionNumber's order), found in one pass;
// an empty attribute where the Position has none of that name.
// Attributes of other names go to `others` as read, when it is given (a repeated number is
// not among them: the writer writes each number once).
using PositionAttributes = std::array<pugi::xml_attribute, kPositionNumberCount>;
PositionAttributes positionAttributes(pugi::xml_node position,
                                      std::vector<KeptAttribute> *others = nullptr);

inline pugi::xml_attribute positionAttribute(const PositionAttributes &attributes,
                                             PositionNumber number)
{
    return attributes[static_cast<std::size_t>(number)];
}

// The children of a control that count: the first of each name. A second Caption is dropped
// by a save, and a second Position or Font is never read.
struct ControlParts
{
    pugi::xml_node position;
    pugi::xml_node caption;
    pugi::xml_node font;
    bool others = false; // any other child: text, a comment, another element
};
ControlParts controlParts(pugi::xml_node control);

// All descendant text of an element, joined, as a Caption or a Font's Size is read.
QString elementText(pugi::xml_node element);

// A node as XML text on one line, in the writer's escaping: an element with everything it
// holds ("<TitleBar Height=\"12\" />"), a comment, a processing instruction, text. Walked
// without recursion. Empty for the declaration and a document type.
QString nodeXmlText(pugi::xml_node node);

} // namespace panecraft
