// Template files of the window wizard: which files of a template folder are templates, their
// preview pictures, and where the template folders are.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace panecraft {

// True when the text after the last dot of `fileName` is exactly "xml" (letter case counts):
// "options.xml" and "my.options.xml" are templates, "options.XML" and "options.xml.bak" are not.
// A hidden name (one that starts with a dot, as editors' lock files do) is never a template.
bool isTemplateFileName(QStringView fileName);

// The preview picture of a template: its name with the final ".xml" replaced by ".gif".
// Only that last extension changes, so "a.xml.xml" shows "a.xml.gif".
QString previewFileName(const QString &templateName);

// The templates of `folder` by name, in name order (letter case ignored, then exact) so that
// the list reads the same on every file system. Empty for an empty or missing folder.
QStringList listTemplateFiles(const QString &folder);

// The number of ordinary files in `folder`, whatever their names, hidden ones included; 0 for
// an empty or missing folder. Sub-folders do not count.
int countFiles(const QString &folder);

// The folder holding "Options", "About" and "Update": "Templates" in the program's folder when
// that exists, else `installedFolder` (where an installed program's share folder keeps them).
QString templatesRoot(const QString &programFolder, const QString &installedFolder);

} // namespace panecraft
