// What an element of an interface file held that the designer does not model: attributes it
// does not know, elements it does not write, comments. The reader keeps them as read and the
// writer gives them back in their place, so that opening and saving a file drops nothing.
#pragma once

#include <QString>

#include <vector>

namespace panecraft {

// An attribute as read: its name as written and its value unescaped.
struct KeptAttribute
{
    QString name;
    QString value;

    friend bool operator==(const KeptAttribute &, const KeptAttribute &) = default;
};

// A child node the writer does not write, as XML text on one line (an element with all it
// holds, a comment, a processing instruction, text). `after` is its place among the parts the
// writer does write: how many of them come before it (for a window's Controls, how many of the
// controls read from the file).
struct KeptNode
{
    QString xml;
    int after = 0;

    friend bool operator==(const KeptNode &, const KeptNode &) = default;
};

// The places of a control's kept nodes, in the order the writer writes its parts.
enum KeptControlPlace : int {
    kBeforeControlPosition = 0,
    kAfterControlPosition = 1,
    kAfterControlCaption = 2,
    kAfterControlFont = 3,
};
// The places of the kept nodes of a control's Font.
enum KeptFontPlace : int {
    kBeforeFontSize = 0,
    kAfterFontSize = 1,
    kAfterFontBold = 2,
};
// The places of a window's kept nodes.
enum KeptWindowPlace : int {
    kBeforeWindowPosition = 0,
    kAfterWindowPosition = 1,
    kAfterWindowControls = 2,
};

struct KeptContent
{
    std::vector<KeptAttribute> attributes;         // of the element itself
    std::vector<KeptAttribute> positionAttributes; // of its Position, beside the numbers
    std::vector<KeptNode> positionNodes;           // its Position's children, in their order
    std::vector<KeptNode> nodes;                   // its children
    // A control's only: its Caption's attributes, and its comments and processing
    // instructions, written after the caption's text (the text itself is the caption).
    std::vector<KeptAttribute> captionAttributes;
    std::vector<KeptNode> captionNodes;
    // A control's only: its Font's attributes.
    std::vector<KeptAttribute> fontAttributes;
    // A control's only: its Font's children besides the Size and Bold it reads (a Size that
    // is no number among them).
    std::vector<KeptNode> fontNodes;
    // A window's only: its Controls' children that are no control the designer places (a
    // comment, a ComboControl, a type it does not know), placed by the controls read before
    // them.
    std::vector<KeptNode> controlsNodes;
    // A window's only: its Controls' attributes.
    std::vector<KeptAttribute> controlsAttributes;
    // A window's only: the namespace declarations of the elements round it (its file's
    // Interfaces) besides the two the writer gives Interfaces itself, so that prefixed content
    // kept from it stays bound when the window is written into a file of its own.
    std::vector<KeptAttribute> namespaces;

    bool empty() const
    {
        return attributes.empty() && positionAttributes.empty() && positionNodes.empty() &&
               nodes.empty() && captionAttributes.empty() && captionNodes.empty() &&
               fontAttributes.empty() && fontNodes.empty() && controlsNodes.empty() &&
               controlsAttributes.empty() && namespaces.empty();
    }

    friend bool operator==(const KeptContent &, const KeptContent &) = default;
};

// The name of the element a kept node's text starts with, prefix included; empty for a
// comment, a processing instruction or text.
QString keptElementName(const QString &xml);

} // namespace panecraft
