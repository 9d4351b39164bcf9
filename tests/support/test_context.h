// A fresh application context per test: its own program folder (for the log), its own
// configuration folder (for the settings) and its own recovery folder, all temporary.
#pragma once

#include "base/app_context.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace panecraft::test {

class TestContext
{
public:
    explicit TestContext(float pixelsPerDlgUnit = 1.5f);

    AppContext &operator*() { return *m_context; }
    AppContext *operator->() { return m_context.get(); }
    AppContext &context() { return *m_context; }

    QString programFolder() const { return m_programDir.path(); }
    QString configFolder() const { return m_configDir.path(); }
    QString recoveryFolder() const { return m_recoveryDir.path(); }
    // Creates the log marker so writeLog writes.
    void enableLog() const;
    // The log's lines without their stamps (the text after "   -  " where present).
    QStringList logTexts() const;
    QByteArray logBytes() const;

private:
    QTemporaryDir m_programDir;
    QTemporaryDir m_configDir;
    QTemporaryDir m_recoveryDir;
    std::unique_ptr<AppContext> m_context;
};

} // namespace panecraft::test
