// The code view's tree: building it from the text, and filling it one level ahead.
#include "code_view/code_tree.h"

#include <utility>

namespace panecraft {

namespace {

// Letter 0 marks a key that did not parse; no entry has that letter, so find matches nothing.
struct ParsedKey
{
    int number = 0;
    char letter = 0;
};

// "12n" -> 12, 'n'. A key without a positive number or known letter parses to letter 0.
ParsedKey parseKey(QStringView key)
{
    // An empty key or a lone letter has no digits and fails here.
    if (key.size() < 2)
        return {};
    // "12n" gives letter 'n' and digits "12".
    const QChar letter = key.back();
    const QStringView digits = key.chopped(1);
    // Digits only: toInt alone would also take signs and surrounding white space.
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return {};
    }
    bool ok = false;
    const int number = digits.toInt(&ok);
    // Counters start at 1, so "0n" names nothing; digits too many for an int fail toInt.
    if (!ok || number <= 0 || !QStringView(u"natc").contains(letter))
        return {};
    return {number, char(letter.unicode())};
}

// The only caller has already checked that the node is a processing instruction.
bool isXmlDeclaration(const XmlNode &node)
{
    return node.nodeName() == u"xml" && node.parentNode().type() == XmlNodeType::Document;
}

} // namespace

QString treePictureKey(TreePicture picture)
{
    switch (picture) {
    case TreePicture::Attribute:
        return QStringLiteral("attribute");
    case TreePicture::Comment:
        return QStringLiteral("comment");
    case TreePicture::Node:
        return QStringLiteral("node");
    case TreePicture::Text:
        return QStringLiteral("text");
    case TreePicture::ProcInstr:
        return QStringLiteral("procinstr");
    }
    return {};
}

CodeTree::CodeTree() = default;

std::optional<ParseError> CodeTree::build(QStringView text)
{
    // rebuild clears the flag first so that this loads again.
    if (m_built)
        return std::nullopt;
    // Returning before clearEntries leaves the entries of an earlier build untouched.
    if (!m_document.loadXML(text))
        return m_document.parseError();

    // A good load starts the table and counters afresh.
    clearEntries();

    for (const XmlNode &child : m_document.childNodes()) {
        const bool isComment = child.type() == XmlNodeType::Comment;
        // One batch per top-level child, so its entry is m_topLevel.back() right after. A comment
        // is not filled: fillNode reads nodeTable by the entry's number, which only "n" entries
        // index.
        append(-1, Batch{childEntry(child, true)});
        if (!isComment)
            fillNode(m_topLevel.back());
    }
    m_built = true;
    return std::nullopt;
}

void CodeTree::clear()
{
    clearEntries();
    m_built = false;
}

void CodeTree::clearEntries()
{
    m_entries.clear();
    m_topLevel.clear();
    m_nodeTable.clear();
    m_nodeEntries.clear();
    m_nodes = m_texts = m_attributes = m_comments = 0;
}

CodeTree::NewEntry CodeTree::childEntry(const XmlNode &node, bool topLevel)
{
    switch (node.type()) {
    case XmlNodeType::Comment:
        // Counters are incremented before use, so the first of each kind is 1.
        return {++m_comments, 'c', TreePicture::Comment, node.text()};
    case XmlNodeType::Text:
        if (!topLevel)
            return {++m_texts, 't', TreePicture::Text, node.text()};
        // A top-level text node falls through and becomes an "n" entry.
        break;
    default:
        break;
    }
    m_nodeTable.push_back(node);
    m_nodeEntries.push_back(-1); // set when the entry is appended
    // A processing instruction below the top level shows the plain node picture.
    const bool procInstr = topLevel && node.type() == XmlNodeType::ProcessingInstruction;
    return {++m_nodes, 'n', procInstr ? TreePicture::ProcInstr : TreePicture::Node,
            node.nodeName()};
}

void CodeTree::appendAttributes(int entry, Batch &batch)
{
    // An "n" entry's number less one indexes nodeTable; every caller passes an "n" entry.
    const XmlNode node = m_nodeTable[std::size_t(m_entries[std::size_t(entry)].number - 1)];
    // Of the processing instructions only the XML declaration shows its pseudo-attributes.
    if (node.type() == XmlNodeType::ProcessingInstruction && !isXmlDeclaration(node))
        return;
    for (const XmlNode &attribute : node.attributes()) {
        // The attribute's slot becomes its value's batchParent: in an empty batch two attributes
        // take slots 0 and 2, their values 1 and 3.
        const int slot = int(batch.size());
        batch.push_back({++m_attributes, 'a', TreePicture::Attribute, attribute.nodeName()});
        batch.push_back({++m_texts, 't', TreePicture::Text, attribute.text(), slot});
    }
}

void CodeTree::appendChildren(int entry, Batch &batch)
{
    const XmlNode node = m_nodeTable[std::size_t(m_entries[std::size_t(entry)].number - 1)];
    for (const XmlNode &child : node.childNodes())
        batch.push_back(childEntry(child, false));
}

void CodeTree::fillNode(int entry)
{
    Batch batch;
    appendAttributes(entry, batch);
    appendChildren(entry, batch);
    append(entry, std::move(batch));
}

void CodeTree::addNodeAttributes(QStringView key)
{
    fillByKey(key, &CodeTree::appendAttributes);
}

void CodeTree::addNodeChildren(QStringView key)
{
    fillByKey(key, &CodeTree::appendChildren);
}

void CodeTree::fillByKey(QStringView key, void (CodeTree::*fill)(int, Batch &))
{
    const int entry = find(key);
    // Only "n" entries have a node to read, so other keys and unknown ones add nothing.
    if (entry < 0 || m_entries[std::size_t(entry)].letter != 'n')
        return;
    Batch batch;
    (this->*fill)(entry, batch);
    append(entry, std::move(batch));
}

void CodeTree::append(int parent, Batch &&batch)
{
    if (batch.empty())
        return;
    std::vector<int> &siblings = parent < 0 ? m_topLevel : m_entries[std::size_t(parent)].children;
    // Only entries straight below `parent` are its new rows: two attributes and one child make
    // five entries but rows first..first+2.
    int direct = 0;
    for (const NewEntry &added : batch)
        direct += added.batchParent < 0 ? 1 : 0;
    const int first = int(siblings.size());
    if (m_observer)
        m_observer->entriesAboutToBeAppended(parent, first, first + direct - 1);

    // No reserve here: an exact reserve per batch would copy the whole table every time.
    // Each list below is used before the table grows, so growth cannot leave it dangling.
    const int base = int(m_entries.size());
    for (NewEntry &added : batch) {
        // Batch entries get indexes base, base+1, ... in order, so base + batchParent is the index
        // an earlier entry of this batch already took.
        const int owner = added.batchParent < 0 ? parent : base + added.batchParent;
        std::vector<int> &list = owner < 0 ? m_topLevel : m_entries[std::size_t(owner)].children;
        const int index = int(m_entries.size());
        CodeTreeEntry made;
        made.number = added.number;
        made.letter = added.letter;
        made.picture = added.picture;
        made.parent = owner;
        // The list's size before the push is the entry's row.
        made.row = int(list.size());
        made.text = std::move(added.text);
        list.push_back(index);
        // Fills the -1 childEntry left for this node.
        if (made.letter == 'n')
            m_nodeEntries[std::size_t(made.number - 1)] = index;
        m_entries.push_back(std::move(made));
    }

    if (m_observer)
        m_observer->entriesAppended();
}

void CodeTree::expand(int entry)
{
    // A second fill would add the grandchildren again and advance the counters.
    if (m_entries[std::size_t(entry)].expandedTag)
        return;
    // Filling appends to the children's own lists only, so this list stays as it is; the
    // entries vector may move, so it is read by index each time.
    const std::size_t count = m_entries[std::size_t(entry)].children.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int child = m_entries[std::size_t(entry)].children[i];
        if (m_entries[std::size_t(child)].letter == 'n')
            fillNode(child);
    }
    m_entries[std::size_t(entry)].expandedTag = true;
}

int CodeTree::expandAll()
{
    int passes = 0;
    int before = 0;
    // Each pass expands only the entries present at its start; what it adds waits for the next.
    // The last pass always adds nothing, so an empty tree returns 1.
    do {
        before = size();
        for (int i = 0; i < before; ++i)
            expand(i);
        ++passes;
    } while (size() != before);
    return passes;
}

QString CodeTree::key(int entry) const
{
    const CodeTreeEntry &e = m_entries[std::size_t(entry)];
    return QString::number(e.number) + QLatin1Char(e.letter);
}

int CodeTree::find(QStringView key) const
{
    const ParsedKey parsed = parseKey(key);
    // "n" keys index m_nodeEntries directly, numbers below 1 being rejected by parseKey; other
    // letters need a scan of every entry.
    if (parsed.letter == 'n') {
        return parsed.number <= int(m_nodeEntries.size())
                   ? m_nodeEntries[std::size_t(parsed.number - 1)]
                   : -1;
    }
    for (int i = 0; i < size(); ++i) {
        const CodeTreeEntry &e = m_entries[std::size_t(i)];
        if (e.letter == parsed.letter && e.number == parsed.number)
            return i;
    }
    return -1;
}

XmlNode CodeTree::nodeOf(QStringView key) const
{
    const ParsedKey parsed = parseKey(key);
    // A non-"n" key or a number beyond the table gives a null node.
    if (parsed.letter != 'n' || parsed.number > int(m_nodeTable.size()))
        return {};
    return m_nodeTable[std::size_t(parsed.number - 1)];
}

} // namespace panecraft
