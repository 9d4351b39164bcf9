// Every piece of a DesignHost in one object that records what the design surface asks of the
// main window; it converts to the DesignHost a design window takes.
#pragma once

#include "base/app_context.h"
#include "designer/design_host.h"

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

    QString currentTool() const override { return tool; }
    void resetToolboxToSelect() override { ++toolboxResets; }
    void loadProperties(const QString &tag, const QString &caller) override
    {
        propertyLoads << tag + u'|' + caller;
        curProperty = tag;
    }
    void updateSizeLabels(int x1, int y1, int x2, int y2) override
    {
        sizePos = QStringLiteral("%1 , %2").arg(std::min(x1, x2)).arg(std::min(y1, y2));
        sizeSize = QStringLiteral("%1 , %2").arg(std::abs(x2 - x1)).arg(std::abs(y2 - y1));
    }
    void updateControlBounds(const QString &tag, QWidget *, int left, int top, int width,
                             int height) override
    {
        boundsUpdates.push_back({tag, QRect(left, top, width, height)});
    }
    void windowSizeChanged(const QString &windowTag, int widthUnits, int heightUnits) override
    {
        sizeChanges.push_back({windowTag, QRect(0, 0, widthUnits, heightUnits)});
    }
    void addObjectListEntry(const QString &entry, const QString &tag,
                            const QString &windowTag) override
    {
        objectList << entry;
        objectListOwners << tag + u'|' + windowTag;
    }
    void removeObjectListEntry(const QString &tag) override { removedEntries << tag; }
    void renameObjectListEntry(const QString &tag, const QString &name) override
    {
        renamedEntries << tag + u'|' + name;
    }
    void popupControlMenu(const QPoint &) override
    {
        ++menuPopups;
        if (onMenu)
            onMenu();
    }
    void removeTreeNode(const QString &windowTag) override { removedNodes << windowTag; }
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

    QString tool;
    QString curProperty;
    QStringList propertyLoads;
    QString sizePos = QStringLiteral("0 , 0");
    QString sizeSize = QStringLiteral("0 , 0");
    std::vector<TaggedRect> boundsUpdates;
    std::vector<TaggedRect> sizeChanges;
    QStringList objectList;
    QStringList objectListOwners; // "tag|window tag" of each entry added
    QStringList removedEntries;
    QStringList renamedEntries;
    QStringList removedNodes;
    int toolboxResets = 0;
    int menuPopups = 0;
    int saves = 0;
    bool saveResult = true;
    std::function<void()> onMenu; // runs inside the popup, as a chosen menu entry would

private:
    DesignHost m_host;
};

} // namespace panecraft::test
