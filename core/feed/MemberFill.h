#pragma once

// Real feeds mix vocabularies: an <atom:link href=".." rel="self"/> after the
// channel's <link>, a podcast's <itunes:title> beside an item's <title>. Matched
// by local name alone they would replace (and often empty) the feed's own
// element. So an element with a namespace prefix fills a member only while no
// element without prefix has filled it; among elements of one kind the later
// one wins, prefixed or not.

#include "platform/XmlDocument.h"

#include <QString>

class MemberFill {
public:
    // Fills `member` (number `index` of its record) from `node` when the rule allows it.
    template <typename Record>
    void fill(Record& record, QString Record::*member, int index, const XmlNode& node) {
        if (mayFill(index, node))
            record.*member = node.text();
    }

    bool mayFill(int index, const XmlNode& node) {
        const quint32 bit = 1u << index;
        if (node.hasPrefix())
            return (m_plain & bit) == 0;
        m_plain |= bit;
        return true;
    }

private:
    quint32 m_plain = 0; // bit i: an element without prefix filled member i
};
