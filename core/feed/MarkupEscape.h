#pragma once

// Text made safe inside markup: "&", "<", ">", "'" and '"' become references.
// For an attribute value also tab, line feed and carriage return (a parser
// folds them to blanks), and control characters XML cannot hold are dropped.

#include <QString>

namespace markup {

enum class Place { Text, AttributeValue };

QString escaped(const QString& text, Place place = Place::Text);

} // namespace markup
