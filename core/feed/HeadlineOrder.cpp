/*
 * Computes the display order of headline rows as an index permutation. byTitle and byDate each
 * work out one key per row, then sort an identity index list with std::stable_sort, so ties keep
 * their present order. order() picks one of the two by column, and the texts are never changed.
 */
#include "core/feed/HeadlineOrder.h"

#include "core/feed/FeedDate.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace headlineorder {

namespace {

QList<qsizetype> identity(qsizetype n) {
    QList<qsizetype> rows(n);
    std::iota(rows.begin(), rows.end(), qsizetype(0));
    return rows;
}

QList<qsizetype> byTitle(const QList<QString>& texts, bool reversed) {
    // A fixed Chinese collation in numeric mode, so "2" sorts before "10", with case ignored.
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // One key per row: comparing keys is far cheaper than collating texts
    // again at every comparison of a long channel.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        keys.push_back(collator.sortKey(text));
    QList<qsizetype> rows = identity(texts.size());
    std::stable_sort(rows.begin(), rows.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return reversed ? c > 0 : c < 0;
    });
    return rows;
}

QList<qsizetype> byDate(const QList<QString>& texts, bool reversed) {
    // Milliseconds since the epoch; undated rows hold none.
    std::vector<std::optional<qint64>> when;
    when.reserve(size_t(texts.size()));
    for (const QString& text : texts) {
        const std::optional<QDateTime> at = feeddate::parse(text);
        // Each text is parsed once per row; a text that feeddate::parse rejects becomes an empty
        // optional.
        when.push_back(at ? std::optional<qint64>(at->toMSecsSinceEpoch()) : std::nullopt);
    }
    QList<qsizetype> rows = identity(texts.size());
    std::stable_sort(rows.begin(), rows.end(), [&](qsizetype a, qsizetype b) {
        const std::optional<qint64>& x = when[size_t(a)];
        const std::optional<qint64>& y = when[size_t(b)];
        // When either side is undated, a comes first only if it is dated and b is not. Two undated
        // rows compare equal, so the stable sort leaves them in order, reversed or not.
        if (!x || !y)
            return x.has_value() && !y.has_value(); // undated last
        return reversed ? *x < *y : *x > *y;
    });
    return rows;
}

} // namespace

QList<qsizetype> order(const QList<QString>& texts, Column column, bool reversed) {
    return column == Column::Title ? byTitle(texts, reversed) : byDate(texts, reversed);
}

} // namespace headlineorder
