#pragma once

// How an item's enclosure is named on the channel page.

#include <QString>

namespace enclosuretext {

// The file name the address ends in, percent-decoding undone; the whole
// address when its path names no file.
QString fileName(const QString& url);

// A size in bytes, as given by the feed, for people: "812 字节", "1.5 KB",
// "33.0 MB"; empty when the text is no positive number.
QString sizeText(const QString& length);

// "(audio/mpeg, 33.0 MB)" with whichever of the two is known; empty when neither is.
QString details(const QString& type, const QString& length);

} // namespace enclosuretext
