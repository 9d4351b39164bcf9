// Pictures of widgets to look at by eye: saved only when PANECRAFT_SHOTS names a folder.
#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

namespace panecraft::test {

// The folder pictures go to, made when needed; empty when no pictures are wanted.
inline QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("PANECRAFT_SHOTS");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    return folder;
}

// Saves `widget` as <folder>/<name>.png when pictures are wanted.
inline void screenshot(QWidget *widget, const QString &name)
{
    const QString folder = screenshotFolder();
    if (!folder.isEmpty() && widget)
        widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace panecraft::test
