// The sample interface file shipped with the program: beside the executable in the build tree,
// under <prefix>/share/panecraft once installed.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace panecraft {

inline constexpr const char *kSampleFileName = "Sample.xml";

// Where the sample may lie, in the order they are tried, for the program in `programFolder`.
QStringList sampleFileCandidates(const QString &programFolder);
// The first candidate that is a file, or nothing.
std::optional<QString> findSampleFile(const QString &programFolder);

} // namespace panecraft
