#pragma once

// Writing the channel tree out as an OPML 2.0 document, for other readers
// (and this one's import) to take the subscriptions in.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class clsItem;
class colItems;

namespace opml {

// The site (the channel's own link) of an RSS channel; empty when unknown.
using SiteOf = std::function<QString(const clsItem& channel)>;

// The document, in UTF-8: head title "Kestrix RSS" and the creation date
// (RFC 822, UTC); in the body, a folder is an outline holding its entries,
// an RSS channel an outline type="rss" with text, title, xmlUrl and, when
// `siteOf` knows it, htmlUrl; a web page an outline type="link" with text,
// title and url. Entries keep the tree's order; removed entries are left
// out. Characters XML cannot carry (control characters) are dropped.
QByteArray write(const colItems& tree, const QDateTime& created, const SiteOf& siteOf);

// The site named in a channel's feed document when it is loaded, otherwise
// in its stored copy; empty when neither names one.
QString channelSite(const clsItem& channel);

} // namespace opml
