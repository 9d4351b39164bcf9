/*
 * Builds an AppContext on three temporary folders and reads its log back. The folders are members
 * declared before m_context, so they already exist when the context is built from their paths.
 */
#include "test_context.h"

namespace panecraft::test {

TestContext::TestContext(float pixelsPerDlgUnit)
    : m_context(std::make_unique<AppContext>(m_programDir.path(), m_configDir.path()))
{
    m_context->state.pixelsPerDlgUnit = pixelsPerDlgUnit;
    m_context->recoveryFolder = m_recoveryDir.path();
}

void TestContext::enableLog() const
{
    QFile marker(m_context->log.markerPath());
    // An empty marker file is enough: its presence switches logging on.
    marker.open(QIODevice::WriteOnly);
}

QByteArray TestContext::logBytes() const
{
    QFile file(m_context->log.logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList TestContext::logTexts() const
{
    QStringList texts;
    const QString all = QString::fromLocal8Bit(logBytes());
    for (const QString &line : all.split(QStringLiteral("\r\n"))) {
        const qsizetype stamp = line.indexOf(QStringLiteral("   -  "));
        // The stamp separator is six characters long, so mid(stamp + 6) keeps the text after it. A
        // line without the separator is kept whole.
        texts << (stamp >= 0 ? line.mid(stamp + 6) : line);
    }
    if (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast(); // the text after the last CR LF
    return texts;
}

} // namespace panecraft::test
