#pragma once

// One table per feed record lists its text fields once, in the order the
// cache file writes them. Reading, writing and the merge's copy all walk the
// same table, so a field is added in one place.

#include "core/feed/FeedText.h"
#include "core/feed/MemberFill.h"
#include "platform/XmlDocument.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <span>

template <typename Record> struct Field {
    enum Form {
        Element,  // <name>CDATA</name>; read by local name
        Guid,     // as Element, written with isPermaLink='false'
        Optional, // read only under its own prefix; written only when not empty
        Attribute // an attribute of an empty element; written when any of its group is set
    };
    enum Merge { Copied, Kept };

    const char* name; // the element as written, prefix included
    QString Record::*member;
    Form form = Element;
    const char* attribute = nullptr; // for Attribute
    Merge merge = Copied;            // Kept: a merge leaves the stored value alone
};

template <typename Record> using FieldTable = std::span<const Field<Record>>;

namespace fieldtable {

// Reads `node` into the member its table names; false when none does.
// Attribute groups (an enclosure) are read from the first element that
// carries them; later ones are passed over.
template <typename Record>
bool read(Record& record, FieldTable<Record> table, MemberFill& fill, const XmlNode& node) {
    Q_ASSERT(table.size() < 32); // MemberFill keeps one bit per field, and one for the state
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Field<Record>& f = table[i];
        switch (f.form) {
        case Field<Record>::Element:
        case Field<Record>::Guid:
            if (!node.localNameIs(f.name))
                continue;
            fill.fill(record, f.member, int(i), node);
            return true;
        case Field<Record>::Optional: {
            // Compared in place: this runs for most elements of every item.
            const char* colon = std::strchr(f.name, ':');
            if (!colon || !node.localNameIs(colon + 1))
                continue;
            char prefix[32] = {};
            std::memcpy(prefix, f.name, std::min<std::size_t>(colon - f.name, sizeof prefix - 1));
            if (!node.prefixIs(prefix))
                continue;
            record.*f.member = node.text();
            return true;
        }
        case Field<Record>::Attribute: {
            if (!node.localNameIs(f.name))
                continue;
            std::size_t end = i;
            bool empty = true;
            for (; end < table.size() && table[end].form == Field<Record>::Attribute &&
                   qstrcmp(table[end].name, f.name) == 0;
                 ++end)
                empty = empty && (record.*table[end].member).isEmpty();
            if (empty && fill.mayFill(int(i), node))
                for (std::size_t a = i; a < end; ++a)
                    record.*table[a].member =
                        node.attribute(QLatin1String(table[a].attribute)).trimmed();
            return true;
        }
        }
    }
    return false;
}

// The record's fields as cache file lines, each after `indent`.
template <typename Record>
void append(QString& out, const char* indent, const Record& record, FieldTable<Record> table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Field<Record>& f = table[i];
        switch (f.form) {
        case Field<Record>::Element:
            feedtext::appendElement(out, indent, f.name, record.*f.member);
            break;
        case Field<Record>::Guid:
            feedtext::appendGuid(out, indent, f.name, record.*f.member);
            break;
        case Field<Record>::Optional:
            if (!(record.*f.member).isEmpty())
                feedtext::appendElement(out, indent, f.name, record.*f.member);
            break;
        case Field<Record>::Attribute: {
            std::size_t end = i;
            bool any = false;
            for (; end < table.size() && table[end].form == Field<Record>::Attribute &&
                   qstrcmp(table[end].name, f.name) == 0;
                 ++end)
                any = any || !(record.*table[end].member).isEmpty();
            if (any) {
                feedtext::openEmptyElement(out, indent, f.name);
                for (std::size_t a = i; a < end; ++a)
                    feedtext::appendAttribute(out, table[a].attribute, record.*table[a].member);
                out += QLatin1String("/>\r\n");
            }
            i = end - 1;
            break;
        }
        }
    }
}

// Copies every field a merge carries.
template <typename Record> void copy(Record& to, const Record& from, FieldTable<Record> table) {
    for (const Field<Record>& f : table)
        if (f.merge == Field<Record>::Copied)
            to.*f.member = from.*f.member;
}

} // namespace fieldtable
