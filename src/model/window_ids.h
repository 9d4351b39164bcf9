// Which Id a window made by the program takes: a window's Id is how a script opens it, so two
// windows under one root of the project tree never share one.
#pragma once

#include <QSet>
#include <QString>

namespace panecraft {

// `wanted` when no window in `taken` has it; otherwise the same stem with the next number that
// is free: "OptionsWindow" gives "OptionsWindow2", then "OptionsWindow3"; an Id that ends in a
// number counts on from it ("Window4" gives "Window5"). Comparisons are exact.
QString freeWindowId(const QString &wanted, const QSet<QString> &taken);

} // namespace panecraft
