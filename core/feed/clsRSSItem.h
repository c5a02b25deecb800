#pragma once

// One news item of a feed document.

#include "core/feed/FieldTable.h"

#include <QString>

class clsRSSItem {
public:
    enum Status : qint32 { New = 0, Read = 1, Deleted = 2 };

    QString strKey;
    QString strTitle;
    QString strLink;
    QString strComments;
    QString strAuthor;
    QString strPubDate;
    QString strCategory;
    QString strSubject;
    QString strGuid;
    QString strDescription;
    QString strContent;
    // The attached media file (a podcast's episode): address, size in bytes
    // and media type, as the feed gives them.
    QString strEnclosureURL;
    QString strEnclosureLength;
    QString strEnclosureType;
    qint32 intStatus = New;

    // Every text field, in cache file order; the state is not among them.
    static FieldTable<clsRSSItem> fields();

    // The fields a merge copies: every text field (key and state stay).
    void copyTextsFrom(const clsRSSItem& other) { fieldtable::copy(*this, other, fields()); }
};
