#pragma once

// The order in which the headline list shows its rows when the user sorts
// by a column: plain rules on the texts of the rows, no widgets.

#include <QList>
#include <QString>

namespace headlineorder {

enum class Column { Title, Date };

// For the rows' texts of one column, the row shown at each position:
// result[i] is the index into `texts` of the i-th row shown.
// Title: ascending in the collation of Chinese: numbers by value, Chinese
// by pinyin, Latin letters without regard to case; `reversed` turns it round.
// Date: newest first, by the instant the text names (feeddate::parse);
// `reversed` gives oldest first. Rows whose date cannot be read ("NON",
// an empty text, garbage) come last either way, in their present order.
// Rows that compare equal keep their present order.
QList<qsizetype> order(const QList<QString>& texts, Column column, bool reversed);

} // namespace headlineorder
