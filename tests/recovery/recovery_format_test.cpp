// The recovery format: every field of every record comes back as it was written, and a text
// that is no recovery data of ours is refused with its reason.
#include "recovery/recovery_format.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace panecraft {
namespace {

// Each field gets a value of its own that no default has, from its place in the record, so a
// field the format forgets, or two it swaps, changes the record read back.
void fill(QString &field, int n)
{
    field = QStringLiteral("text %1 <&\"'>\u00e9\n").arg(n);
}
void fill(std::int16_t &field, int n)
{
    field = std::int16_t(n % 2 ? -n - 100 : n + 32000 - 200);
}
void fill(bool &field, int)
{
    field = true;
}
void fill(int &field, int n)
{
    field = 70000 + n;
}
void fill(std::optional<FontElement> &field, int n)
{
    field = FontElement{std::int16_t(n), false};
}
void fill(std::vector<KeptAttribute> &field, int n)
{
    const QString tag = QString::number(n);
    field = {{QStringLiteral("a") + tag, QStringLiteral("v <1>")}, {QStringLiteral("b"), {}}};
}
void fill(std::vector<KeptNode> &field, int n)
{
    const QString tag = QString::number(n);
    field = {{QStringLiteral("<TitleBar>") + tag + QStringLiteral("</TitleBar>"), n % 4},
             {QStringLiteral("<!-- ") + tag + QStringLiteral(" -->"), 3}};
}
template <typename... Fields> void fillAll(Fields &...fields);
// Like the records below, every list of kept content is named, and filled.
void fill(KeptContent &field, int n)
{
    auto &[k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10] = field;
    fillAll(k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10);
    field.attributes.front().name += QString::number(n);
}
template <typename... Fields> void fillAll(Fields &...fields)
{
    int n = 0;
    (fill(fields, ++n), ...);
}

// The bindings name every field: a field added to a record stops this from compiling until it
// is named here too, and so filled.
ControlRecord everyControlField()
{
    ControlRecord record;
    auto &[f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
           f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37,
           f38, f39, f40, f41] = record;
    fillAll(f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18,
            f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35,
            f36, f37, f38, f39, f40, f41);
    return record;
}

WindowRecord everyWindowField()
{
    WindowRecord record;
    auto &[f0, f1, f2, f3, f4, f5] = record;
    fillAll(f0, f1, f2, f3, f4, f5);
    return record;
}

RecoverySnapshot fullSnapshot()
{
    RecoverySnapshot snapshot;
    snapshot.window = everyWindowField();
    snapshot.outerWidth = 641;
    snapshot.outerHeight = 482;
    ControlRecord second = everyControlField();
    second.sId = QStringLiteral("Second");
    second.fileFont = FontElement{std::nullopt, true};
    snapshot.controls = {{ControlType::ListView, everyControlField()},
                         {ControlType::Image, second},
                         {ControlType::Button, ControlRecord{}}};
    snapshot.origin = FileOrigin{QStringLiteral("/tmp/a b/main.xml"), 2, QStringLiteral("Options"),
                                 QByteArray::fromHex("00ff10ab")};
    snapshot.savePath = QStringLiteral("/tmp/saved.xml");
    snapshot.treeGroup = QStringLiteral("main.xml");
    snapshot.written = QDateTime(QDate(2026, 12, 14), QTime(1, 2, 3, 456), Qt::UTC);
    return snapshot;
}

TEST(RecoveryFormat, EveryFieldOfEveryRecordComesBack)
{
    const RecoverySnapshot written = fullSnapshot();
    ASSERT_NE(written.controls[0].record, ControlRecord{})
        << "every field differs from its default";
    const ReadSnapshot read = deserialiseSnapshot(serialiseSnapshot(written));
    ASSERT_TRUE(read.snapshot) << read.error.toStdString();
    EXPECT_EQ(read.snapshot->window, written.window);
    ASSERT_EQ(read.snapshot->controls.size(), written.controls.size());
    for (std::size_t i = 0; i < written.controls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.snapshot->controls[i], written.controls[i]);
    }
    EXPECT_EQ(*read.snapshot, written);

    // A window that belongs to no file.
    RecoverySnapshot unsaved = written;
    unsaved.origin.reset();
    unsaved.controls.clear();
    EXPECT_EQ(deserialiseSnapshot(serialiseSnapshot(unsaved)).snapshot, unsaved);
}

TEST(RecoveryFormat, TextsThatAreNoRecoveryDataAreRefusedWithTheirReason)
{
    const QByteArray good = serialiseSnapshot(fullSnapshot());
    const auto replaced = [&](const char *from, const char *to) {
        QByteArray bytes = good;
        return bytes.replace(from, to);
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } rows[] = {
        {"empty", QByteArray(), "not JSON"},
        {"cut short by a crash", good.left(good.size() / 2), "not JSON"},
        {"another JSON", QByteArray("{\"format\":\"other\",\"version\":1}"), "not recovery data"},
        {"a newer version", replaced("\"version\":1", "\"version\":2"), "version 2"},
        {"a flag as text", replaced("\"bKeepsCaption\":true", "\"bKeepsCaption\":\"yes\""),
         "bKeepsCaption"},
        {"a number past 16 bits", replaced("\"iPosLeft\":", "\"iPosLeft\":99999,\"x\":"),
         "iPosLeft"},
        {"a type this program does not know", replaced("\"ImageControl\"", "\"SliderControl\""),
         "no type"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ReadSnapshot read = deserialiseSnapshot(row.bytes);
        EXPECT_FALSE(read.snapshot);
        EXPECT_TRUE(read.error.contains(QLatin1StringView(row.reason))) << read.error.toStdString();
    }
}

} // namespace
} // namespace panecraft
