// Helper of scripts/kill_during_save: saves a file through the program's own save path over and
// over, alternating two versions, until it is killed; it prints "saving" once the texts are
// ready. `--write-versions FOLDER` writes the bytes of both versions (old.bin, new.bin) for the
// script to compare against, and returns.
#include "interface_file/writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

// A window of many controls, so that a save takes long enough to be killed halfway. The two
// versions differ all through, and in length, so that any mix of them shows.
QString versionText(int version)
{
    const int controls = version == 0 ? 3000 : 3500;
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<Interfaces>\r\n"
                       "\t<Window Id=\"Version%1\">\r\n"
                       "\t\t<Position Width=\"400\" Height=\"300\" />\r\n\t\t<Controls>\r\n")
            .arg(version);
    for (int i = 0; i < controls; ++i)
        text += QStringLiteral("\t\t\t<Control xsi:type=\"ButtonControl\" Id=\"V%1Button%2\">"
                               "<Position Left=\"%3\" Top=\"%4\" Width=\"50\" Height=\"14\" />"
                               "</Control>\r\n")
                    .arg(version)
                    .arg(i)
                    .arg(i % 300)
                    .arg(i % 250);
    text += QStringLiteral("\t\t</Controls>\r\n\t</Window>\r\n</Interfaces>");
    return text;
}

bool writeVersions(const QString &folder)
{
    const char *const names[] = {"old.bin", "new.bin"};
    for (int version = 0; version < 2; ++version) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(names[version])));
        const QByteArray bytes = panecraft::interfaceFileBytes(versionText(version));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == u"--write-versions")
        return writeVersions(arguments[2]) ? EXIT_SUCCESS : EXIT_FAILURE;
    if (arguments.size() != 2) {
        std::fputs("usage: save_repeatedly FILE | --write-versions FOLDER\n", stderr);
        return 2;
    }
    const QString texts[] = {versionText(0), versionText(1)};
    // Tells the script that saving starts now, so that its kills fall among the saves.
    std::puts("saving");
    std::fflush(stdout);
    // The file starts as the old version; the first save writes the new one.
    for (int version = 1;; version = 1 - version) {
        if (const std::optional<QString> error =
                panecraft::storeInterfaceFile(arguments[1], texts[version])) {
            std::fprintf(stderr, "save_repeatedly: %s\n", qPrintable(*error));
            return EXIT_FAILURE;
        }
    }
}
