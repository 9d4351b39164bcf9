// Reading a window from a file asks the grid to show every control it places; the grid is
// built once, for the last of them, with the record as it stands at the end.
#include "grid_fixture.h"

using namespace panecraft;
using namespace panecraft::test;

TEST_F(GridFixture, DeferredLoadsLogEveryCallAndShowTheLastTagOnce)
{
    const QString first = addControl(ControlType::Edit);
    const QString last = addControl(ControlType::Button);
    grid->deferLoads(true);
    load(first, QStringLiteral("AttachControl"));
    load(last, QStringLiteral("AttachControl"));
    load(QString(), QStringLiteral("AttachControl"));
    EXPECT_TRUE(grid->curProperty().isEmpty()) << "nothing is built while deferring";
    EXPECT_EQ(grid->rowCount(), 0);

    record(last).sId = QStringLiteral("OkButton"); // the file's Id, set after placing
    grid->deferLoads(false);
    EXPECT_EQ(grid->curProperty(), last);
    EXPECT_EQ(host.txtLog, last);
    EXPECT_EQ(grid->rowCount(), 13);
    EXPECT_EQ(text(QStringLiteral("ID"))->text(), u"OkButton");

    QStringList loads = context.logTexts();
    loads.removeIf(
        [](const QString &line) { return !line.startsWith(u"Function Called:  loadProp"); });
    EXPECT_EQ(loads,
              (QStringList{
                  "Function Called:  loadPropertyControls",
                  "Function Called:  loadProperties:  EditControl{|}1   Called By: AttachControl",
                  "Function Called:  loadProperties:  ButtonControl{|}2   Called By: AttachControl",
                  "Function Called:  loadProperties:     Called By: AttachControl",
              }));
}

TEST_F(GridFixture, EndingDeferralWithoutLoadsKeepsWhatIsShown)
{
    const QString tag = addControl(ControlType::Static);
    load(tag, QString());
    text(QStringLiteral("Caption"))->setText(QStringLiteral("typed"));
    grid->deferLoads(true);
    grid->deferLoads(false);
    EXPECT_EQ(grid->curProperty(), tag);
    EXPECT_EQ(text(QStringLiteral("Caption"))->text(), u"typed");
}
