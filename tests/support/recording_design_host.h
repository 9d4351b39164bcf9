// Every piece of a DesignHost in one object that records what the design surface asks of the
// main window; it converts to the DesignHost a design window takes. It also follows a window's
// document as the main window does (follow), and records what the object list and the grid
// would be told.
#pragma once

#include "base/app_context.h"
#include "designer/design_host.h"
#include "document/window_document.h"
#include "model/catalogue.h"

#include <QRect>
#include <QStringList>

#include <functional>
#include <vector>

namespace panecraft::test {

class RecordingDesignHost : public DesignToolbox,
                            public DesignPropertyView,
                            public DesignDocuments,
                            public DesignControlMenu,
                            public DesignSaver
{
public:
    RecordingDesignHost(AppContext &context, Prompter &prompter)
        : m_host(context, prompter, *this, *this, *this, *this, *this)
    {}

    operator const DesignHost &() const { return m_host; }
    AppContext &context() const { return m_host.context(); }

    std::optional<ControlType> currentTool() const override
    {
        const ControlTypeInfo *info = findByToolName(tool);
        return info ? std::optional(info->type) : std::nullopt;
    }
    void resetToolboxToSelect() override { ++toolboxResets; }
    void loadProperties(const ObjectRef &window, const ObjectRef &object,
                        const QString &caller) override
    {
        propertyLoads << tagText(object) + u'|' + caller;
        curProperty = tagText(object);
        curWindow = window;
    }
    void updateSizeLabels(int x1, int y1, int x2, int y2) override
    {
        sizePos = QStringLiteral("%1 , %2").arg(std::min(x1, x2)).arg(std::min(y1, y2));
        sizeSize = QStringLiteral("%1 , %2").arg(std::abs(x2 - x1)).arg(std::abs(y2 - y1));
    }
    void updateControlBounds(const ObjectRef &control, QWidget *, int left, int top, int width,
                             int height) override
    {
        boundsUpdates.push_back({tagText(control), QRect(left, top, width, height)});
    }
    void focusPropertyRow(const QString &rowName) override { focusedRows << rowName; }
    void showStatusMessage(const QString &text) override { statusMessages << text; }
    // Records the object-list entries and window sizes `document`, the document of the design
    // window `window`, announces.
    void follow(WindowDocument &document, const ObjectRef &window)
    {
        QObject::connect(&document, &WindowDocument::inserted, &document,
                         [this, &document, window](const std::vector<ObjectRef> &refs, bool) {
                             for (const ObjectRef &ref : refs) {
                                 objectList
                                     << document.listName(ref) + QStringLiteral("    (") +
                                            QLatin1StringView(controlInfo(ref.type).typeName) +
                                            u')';
                                 objectListOwners << tagText(ref) + u'|' + tagText(window);
                             }
                         });
        QObject::connect(&document, &WindowDocument::removed, &document,
                         [this](const std::vector<ObjectRef> &refs) {
                             for (const ObjectRef &ref : refs)
                                 removedEntries << tagText(ref);
                         });
        QObject::connect(
            &document, &WindowDocument::windowChanged, &document, [this, &document, window] {
                if (const WindowRecord *record = document.windowRecord())
                    sizeChanges.push_back(
                        {tagText(window), QRect(0, 0, record->iPosWidth, record->iPosHeight)});
            });
    }
    void popupControlMenu(const QPoint &) override
    {
        ++menuPopups;
        if (onMenu)
            onMenu();
    }
    void removeTreeNode(const ObjectRef &window) override { removedNodes << tagText(window); }
    bool saveWindow(frmChild &) override
    {
        ++saves;
        return saveResult;
    }

    struct TaggedRect
    {
        QString tag;
        QRect rect;
    };

    QString tool; // the tool name of the chosen toolbox button ("Button"); empty for none
    QString curProperty;
    ObjectRef curWindow; // the design window that asked for the last load
    QStringList propertyLoads;
    QString sizePos = QStringLiteral("0 , 0");
    QString sizeSize = QStringLiteral("0 , 0");
    std::vector<TaggedRect> boundsUpdates;
    std::vector<TaggedRect> sizeChanges;
    QStringList objectList;
    QStringList objectListOwners; // "tag|window tag" of each entry added
    QStringList removedEntries;
    QStringList removedNodes;
    QStringList focusedRows;    // rows the grid was asked to put the focus in
    QStringList statusMessages; // notes for the status bar
    int toolboxResets = 0;
    int menuPopups = 0;
    int saves = 0;
    bool saveResult = true;
    std::function<void()> onMenu; // runs inside the popup, as a chosen menu entry would

private:
    DesignHost m_host;
};

} // namespace panecraft::test
