/*
 * Compares two parsed feeds and returns a message naming the first difference, or an empty string
 * when they match. It first compares channel counts, then walks the channels in order. For each
 * channel it checks the key, the fields listed by clsRSSChannel::fields(), the image fields, the
 * item count, and then each item's key, listed fields and status. Each comparison runs only while
 * the message is still empty, so only the first difference is reported.
 */
#include "support/FeedCompare.h"

namespace testsupport {

namespace {
// An empty result means "equal" and lets callers chain comparisons. For example, diff("channel 1
// key", "a", "b") gives "channel 1 key: 'a' vs 'b'".
QString diff(const QString& where, const QString& a, const QString& b) {
    return a == b ? QString() : QStringLiteral("%1: '%2' vs '%3'").arg(where, a, b);
}
} // namespace

QString feedDifference(const clsRSS& a, const clsRSS& b) {
    // Counts are checked before the loop, so indexing b with a's indices stays inside b's
    // collection.
    if (a.objColChannels.Count() != b.objColChannels.Count())
        return QStringLiteral("channel count %1 vs %2")
            .arg(a.objColChannels.Count())
            .arg(b.objColChannels.Count());
    // The collections are indexed from 1 through Count().
    for (qint32 c = 1; c <= a.objColChannels.Count(); ++c) {
        const clsRSSChannel* x = a.objColChannels.Item(c);
        const clsRSSChannel* y = b.objColChannels.Item(c);
        const QString at = QStringLiteral("channel %1 ").arg(c);
        QString d = diff(at + QStringLiteral("key"), x->strKey, y->strKey);
        // Each fields() entry pairs a name with a pointer to a QString member. Once d is set, the
        // rest of the entries are skipped.
        for (const auto& f : clsRSSChannel::fields())
            if (d.isEmpty())
                d = diff(at + QLatin1String(f.name), x->*f.member, y->*f.member);
        for (const auto& f : clsRSSImage::fields())
            if (d.isEmpty())
                d = diff(at + QStringLiteral("image ") + QLatin1String(f.name),
                         x->objImage.*f.member, y->objImage.*f.member);
        if (!d.isEmpty())
            return d;
        if (x->objColItems.Count() != y->objColItems.Count())
            return at + QStringLiteral("item count %1 vs %2")
                            .arg(x->objColItems.Count())
                            .arg(y->objColItems.Count());
        for (qint32 i = 1; i <= x->objColItems.Count(); ++i) {
            const clsRSSItem* p = x->objColItems.Item(i);
            const clsRSSItem* q = y->objColItems.Item(i);
            // For example, channel 2, item 3 gives the prefix "channel 2 item 3 field ".
            const QString iat = at + QStringLiteral("item %1 field ").arg(i);
            QString e = diff(iat + QStringLiteral("key"), p->strKey, q->strKey);
            for (const auto& f : clsRSSItem::fields())
                if (e.isEmpty())
                    e = diff(iat + QLatin1String(f.name) +
                                 (f.attribute ? QLatin1Char(' ') + QLatin1String(f.attribute)
                                              : QString()),
                             p->*f.member, q->*f.member);
            // The integer status is compared as text so it can go through the same diff message.
            if (e.isEmpty())
                e = diff(iat + QStringLiteral("status"), QString::number(p->intStatus),
                         QString::number(q->intStatus));
            if (!e.isEmpty())
                return e;
        }
    }
    return QString();
}

} // namespace testsupport
