#pragma once

// Small text rules shared by the feed parser, the cache file and the merge.

#include <QString>

namespace feedtext {

// The form in which titles, links and dates are compared: blanks trimmed, upper case.
QString compareForm(const QString& text);
// compareForm(text) == form, for a `form` already in compare form, without
// making a string when the text is ASCII (a link, nearly always).
bool hasCompareForm(const QString& text, const QString& form);

// "Read" (1) and "Deleted" (2), trimmed and without regard to case; anything else 0.
qint32 statusFromWord(const QString& word);
QLatin1String statusWord(qint32 status);

// indent + "<name>" + CDATA(value) + "</name>" CR LF
void appendElement(QString& out, const char* indent, const char* name, const QString& value);
// indent + "<name isPermaLink='false'>" + CDATA(value) + "</name>" CR LF
void appendGuid(QString& out, const char* indent, const char* name, const QString& value);
// indent + "<name"; attributes and "/>" follow.
void openEmptyElement(QString& out, const char* indent, const char* name);
// " name='value'", the value escaped so that it reads back unchanged.
void appendAttribute(QString& out, const char* name, const QString& value);

} // namespace feedtext
