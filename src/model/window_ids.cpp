#include "model/window_ids.h"

namespace panecraft {

namespace {

// Where the digits at the end of `id` begin; id.size() when it ends in none.
qsizetype trailingNumberStart(const QString &id)
{
    qsizetype at = id.size();
    while (at > 0 && id.at(at - 1).isDigit() && id.at(at - 1) < u'\x80')
        --at;
    return at;
}

} // namespace

QString freeWindowId(const QString &wanted, const QSet<QString> &taken)
{
    if (!taken.contains(wanted))
        return wanted;
    QString stem = wanted;
    qulonglong next = 2;
    const qsizetype digits = trailingNumberStart(wanted);
    bool counted = false;
    // A number too long to count on from stays part of the stem.
    const qulonglong last = wanted.mid(digits).toULongLong(&counted);
    if (digits < wanted.size() && counted && last < qulonglong(1) << 62) {
        stem = wanted.left(digits);
        next = last + 1;
    }
    // At most taken.size() numbers are in use, so one of the next taken.size() + 1 is free.
    while (taken.contains(stem + QString::number(next)))
        ++next;
    return stem + QString::number(next);
}

} // namespace panecraft
