#pragma once

// A feed's description as text a reader can read in a plain label: markup
// removed, entities decoded, paragraphs and line breaks kept as lines. Nothing
// is rendered and nothing the markup names (pictures, styles, frames) is
// fetched.

#include <QString>

namespace feedtext {

// Text without any tag keeps its own line breaks; markup is laid out as a
// browser would lay out its words: runs of blanks become one space, block
// elements and <br> start new lines, <pre> keeps its blanks, scripts and
// styles are dropped, a picture shows its alternative text. Lines are
// trimmed and at most one empty line separates two paragraphs.
QString readableText(const QString& description);

} // namespace feedtext
