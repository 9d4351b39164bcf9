// Texts a window would write, checked before they are.
#include "interface_file/storable_text.h"

#include "interface_file/writer.h"
#include "model/xml_text.h"

namespace panecraft {

namespace {

std::optional<QString> unstorable(const QString &owner, const char *field, const QString &text)
{
    if (const std::optional<qsizetype> at = firstNonXmlChar(text))
        return nonXmlCharMessage(QStringLiteral("%1's %2").arg(owner, QLatin1StringView(field)),
                                 text, *at);
    return std::nullopt;
}

} // namespace

std::optional<QString> findUnstorableText(const AppState &state, const WindowModel &model)
{
    if (model.recordIndex >= 0 && std::size_t(model.recordIndex) < state.WindowProperties.size()) {
        const WindowRecord &window = state.WindowProperties[std::size_t(model.recordIndex)];
        if (std::optional<QString> problem =
                unstorable(QStringLiteral("The window"), "Id", window.sId))
            return problem;
    }
    for (const PlacedControl &control : model.controls) {
        if (!control.shown || !writtenTypeName(control.type) || control.recordIndex < 0 ||
            std::size_t(control.recordIndex) >= state.ControlProperties.size())
            continue;
        const ControlRecord &record = state.ControlProperties[std::size_t(control.recordIndex)];
        // A control whose own Id is the trouble is named by its kind instead.
        const QString owner = holdsOnlyXmlChars(record.sId)
                                  ? record.sId
                                  : QStringLiteral("A %1 control")
                                        .arg(QLatin1StringView(controlInfo(control.type).word));
        if (std::optional<QString> problem = unstorable(owner, "Id", record.sId))
            return problem;
        // Every caption, not only those the writer writes today: a caption the file keeps for
        // one more kind must not slip past.
        if (std::optional<QString> problem = unstorable(owner, "Caption", record.sCaption))
            return problem;
    }
    return std::nullopt;
}

} // namespace panecraft
