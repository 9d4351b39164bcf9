#include "interface_file/kept_summary.h"

#include <utility>

namespace panecraft {

namespace {

// Names in the order first met, each with its count.
class NameCounts
{
public:
    void add(const QString &name)
    {
        for (auto &[known, count] : m_counts) {
            if (known == name) {
                ++count;
                return;
            }
        }
        m_counts.emplace_back(name, 1);
    }

    void appendTo(QStringList &out) const
    {
        for (const auto &[name, count] : m_counts)
            out << (count > 1 ? QStringLiteral("%1 × %2").arg(name).arg(count) : name);
    }

private:
    std::vector<std::pair<QString, int>> m_counts;
};

// The first few items and how many more: a file that keeps many kinds of element or repeats
// many Ids would otherwise make a line no window is wide enough for. The details list them all.
QString shortList(QStringList items)
{
    constexpr qsizetype kShown = 4;
    if (items.size() > kShown + 1) {
        const qsizetype more = items.size() - kShown;
        items.resize(kShown);
        items << QStringLiteral("and %1 more").arg(more);
    }
    return items.join(QStringLiteral(", "));
}

QString skippedTypeText(const QString &typeName)
{
    return typeName.isEmpty() ? QStringLiteral("Control without a type") : typeName;
}

// The kept elements and attributes of one element of the window: `holder` names it in the
// details ("the window", "control Button1").
void addKept(const KeptContent &kept, const QString &holder, NameCounts &names,
             QStringList &details)
{
    const auto addNodes = [&](const std::vector<KeptNode> &nodes, const QString &where) {
        for (const KeptNode &node : nodes) {
            const QString name = keptElementName(node.xml);
            // Controls among a window's Controls are counted by their type, comments are
            // written back without being worth a word.
            if (name.isEmpty() || name == QLatin1String("Control"))
                continue;
            names.add(name);
            details << QStringLiteral("Element %1 in %2").arg(name, where);
        }
    };
    addNodes(kept.nodes, holder);
    addNodes(kept.controlsNodes, holder);
    addNodes(kept.fontNodes, QStringLiteral("the Font of %1").arg(holder));
    addNodes(kept.positionNodes, QStringLiteral("the Position of %1").arg(holder));
    const auto addAttributes = [&](const std::vector<KeptAttribute> &attributes,
                                   const QString &where) {
        for (const KeptAttribute &attribute : attributes)
            details << QStringLiteral("Attribute %1 of %2").arg(attribute.name, where);
    };
    addAttributes(kept.attributes, holder);
    addAttributes(kept.positionAttributes, QStringLiteral("the Position of %1").arg(holder));
    addAttributes(kept.captionAttributes, QStringLiteral("the Caption of %1").arg(holder));
    addAttributes(kept.fontAttributes, QStringLiteral("the Font of %1").arg(holder));
    addAttributes(kept.controlsAttributes, QStringLiteral("the Controls of %1").arg(holder));
}

} // namespace

KeptSummary summariseKept(const ReadWindow &window, const std::vector<IdRename> &renames)
{
    KeptSummary summary;
    NameCounts names;
    for (const ReadWindow::SkippedControl &control : window.skipped) {
        const QString type = skippedTypeText(control.typeName);
        names.add(type);
        summary.details << QStringLiteral("Control %1 (%2)")
                               .arg(control.id.isEmpty() ? QStringLiteral("without an Id")
                                                         : control.id,
                                    control.typeName.isEmpty() ? QStringLiteral("without a type")
                                                               : control.typeName);
    }
    addKept(window.kept, QStringLiteral("the window"), names, summary.details);
    for (const ReadControl &control : window.controls) {
        // A placeholder's whole element is kept: its type above says so.
        if (control.type == ControlType::Placeholder)
            continue;
        addKept(control.kept,
                control.id.isEmpty() ? QStringLiteral("a %1").arg(control.typeName)
                                     : QStringLiteral("control %1").arg(control.id),
                names, summary.details);
    }

    QStringList kept;
    names.appendTo(kept);
    if (!kept.isEmpty())
        summary.lines << QStringLiteral("Kept as written, not editable here: ") + shortList(kept);
    // Attributes alone are kept and written back too; the details name them.
    else if (!summary.details.isEmpty())
        summary.lines << QStringLiteral("Kept as written, not editable here: %1 attribute%2")
                             .arg(summary.details.size())
                             .arg(summary.details.size() == 1 ? "" : "s");

    QStringList renamed;
    for (const IdRename &rename : renames) {
        const QString text = QStringLiteral("%1 → %2").arg(rename.from, rename.to);
        renamed << text;
        summary.details << QStringLiteral("Renamed on reading: ") + text;
    }
    if (!renamed.isEmpty())
        summary.lines << QStringLiteral("Renamed on reading: ") + shortList(renamed);
    return summary;
}

} // namespace panecraft
