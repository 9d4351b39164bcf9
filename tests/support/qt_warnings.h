// Catches the warnings Qt prints while a test runs, so that a test can fail on them: a painter
// that cannot begin, a style asked to draw into nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <utility>

namespace panecraft::test {

// While it lives, every warning, critical or fatal message is kept instead of printed; the one
// handler before it comes back at its end. One at a time.
class QtWarningCatcher
{
public:
    QtWarningCatcher()
        : m_previous(qInstallMessageHandler(&QtWarningCatcher::catchMessage))
    {
        current() = this;
    }
    ~QtWarningCatcher()
    {
        current() = nullptr;
        qInstallMessageHandler(m_previous);
    }
    QtWarningCatcher(const QtWarningCatcher &) = delete;
    QtWarningCatcher &operator=(const QtWarningCatcher &) = delete;

    // The messages caught since the start or the last take, and none kept after it.
    QStringList take() { return std::exchange(m_messages, {}); }

private:
    // Qt's handler is a plain function: the catcher it reports to is the one alive.
    static QtWarningCatcher *&current()
    {
        static QtWarningCatcher *catcher = nullptr;
        return catcher;
    }
    static void catchMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && current())
            current()->m_messages << text;
    }

    QtMessageHandler m_previous;
    QStringList m_messages;
};

} // namespace panecraft::test
