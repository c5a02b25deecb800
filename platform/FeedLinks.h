#pragma once

// Feed autodiscovery: the feeds an HTML page names in its head with
// <link rel="alternate" type="application/rss+xml" href="...">, and the same
// for Atom and RDF. Read with libxml2's HTML parser, which never fetches
// anything and accepts the tag soup real pages are made of.

#include <QByteArray>
#include <QStringList>
#include <QUrl>

namespace feedlinks {

// Absolute addresses in page order, each once; relative ones are resolved
// against the page's <base href> when it has one, else against `pageUrl`.
// `charset` (from the answer's Content-Type) decodes a page that names none.
QStringList inHtml(const QByteArray& html, const QByteArray& charset, const QUrl& pageUrl);

} // namespace feedlinks
