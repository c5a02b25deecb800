// The HTML blocks of a feed document on the generated page, and its rows in
// the main window's lists. Feed text is written unescaped: descriptions carry
// HTML that the pane renders (the pane runs the page without scripts).

#include "core/feed/EnclosureText.h"
#include "core/feed/MarkupEscape.h"
#include "core/feed/NewsLists.h"
#include "core/feed/PageFile.h"
#include "core/feed/clsRSS.h"

namespace {

// True when the trimmed text reads as a number: " 88 " and "144.5" pass, "auto" and an empty text
// fail. A size that fails is left out of the IMG tag rather than written as given.
bool isNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

const QString kNbsp = QStringLiteral("&nbsp;");

} // namespace

void colRSSItems::writeHTML(PageFile& file) const {
    // One reservation covers the whole list, so the many small writes below do not keep growing
    // the page. Deleted items are counted too, and only the larger of content and description,
    // because only one of the two is written.
    qsizetype estimate = 0;
    for (const auto& item : *this)
        estimate += 420 + item->strLink.size() + item->strTitle.size() +
                    std::max(item->strContent.size(), item->strDescription.size()) +
                    item->strCategory.size() + item->strSubject.size() + item->strAuthor.size() +
                    item->strPubDate.size();
    file.reserveMore(estimate);
    for (const auto& item : *this) {
        // Deleted items stay in the collection but get no block here, just as they get no row in
        // loadList.
        if (item->intStatus == clsRSSItem::Deleted)
            continue;
        file.write({u"<DIV class='itemList'>"});
        file.write({u"<p></p>"});
        file.write({u"<DIV class='itemTitle'>"});
        // Only New gets the new-item icon; Read and any other status that reaches this point shows
        // as read.
        file.write({item->intStatus == clsRSSItem::New ? u"<IMG src='Images/newItem.bmp'>"
                                                       : u"<IMG src='Images/readItem.bmp'>"});
        file.write({u"<A href='", item->strLink, u"'>", item->strTitle, u"</A>"});
        file.write({u"</DIV>"});
        file.write({u"<p></p>"});
        file.write({u"<DIV class='itemDescription'>"});
        // Content wins whenever it is not empty and the description is the fallback, so an item
        // with both shows only its content.
        file.write({item->strContent.isEmpty() ? item->strDescription : item->strContent});
        if (!item->strEnclosureURL.trimmed().isEmpty()) {
            // The episode's file, last in the description so that it takes
            // its margins and size: the pane hands audio and video to the
            // user's player (ReadingPage). Unlike feed texts the address is
            // no markup, so it is escaped.
            namespace et = enclosuretext;
            // An empty result means nothing is known about type or length; then neither the
            // separating blank nor any text follows the file name.
            const QString about = et::details(item->strEnclosureType, item->strEnclosureLength);
            file.write(
                {u"<DIV class='itemEnclosure'>附件:&nbsp;<A href='",
                 markup::escaped(item->strEnclosureURL.trimmed()), u"'>",
                 markup::escaped(et::fileName(item->strEnclosureURL)), u"</A>",
                 about.isEmpty() ? QString() : QStringLiteral("&nbsp;") + markup::escaped(about),
                 u"</DIV>"});
        }
        file.write({u"</DIV>"});
        file.write({u"<p></p>"});
        file.write({u"<DIV class='itemDetails'>"});
        // Category and Subject are written even when empty, unlike the Author and date lines
        // below, which appear only when set.
        file.write({u"Category:&nbsp;", item->strCategory, u"&nbsp;&nbsp;&nbsp;Subject:&nbsp;",
                    item->strSubject, u"<BR>"});
        if (!item->strAuthor.isEmpty())
            file.write({u"Author:&nbsp;", item->strAuthor, u"<BR>"});
        if (!item->strPubDate.isEmpty())
            file.write({u"Publication date:&nbsp;", item->strPubDate, u"<BR>"});
        file.write({u"</DIV>"});
        file.write({u"<p></p>"});
        file.write({u"<HR>"});
    }
}

// Each channel writes its banner and then its own items straight after it, so a document with
// several channels reads banner, items, banner, items.
void colRSSChannels::writeHTML(PageFile& file) const {
    for (const auto& channel : *this) {
        const clsRSSImage& image = channel->objImage;
        file.write(QLatin1String("<DIV class='banner'>"));
        if (!image.strURL.isEmpty()) {
            QString row = QLatin1String("<A href='") + image.strLink +
                          QLatin1String("'><IMG src='") + image.strURL + QLatin1Char('\'');
            if (isNumber(image.strWidth))
                row += QLatin1String(" width='") + image.strWidth + QLatin1Char('\'');
            if (isNumber(image.strHeight))
                row += QLatin1String(" height='") + image.strHeight + QLatin1Char('\'');
            row += QLatin1String(" border='0' alt='") + image.strTitle + QLatin1String("'></A>");
            file.write(row);
        }
        file.write(QLatin1String("<SPAN class='channelName'>"));
        file.write(QString(QLatin1String("<A class='channelName' href='") + channel->strURL +
                           QLatin1String("'>") + channel->strTitle + QLatin1String("</A>")));
        file.write(QLatin1String("</SPAN>"));
        file.write(kNbsp);
        // The last build date is preferred and the publication date is the fallback; with both
        // empty the line still appears, with nothing after the colon.
        const QString updated =
            channel->strLastBuildDate.isEmpty() ? channel->strPubDate : channel->strLastBuildDate;
        file.write(QString(QLatin1String("<SPAN class='lastUpdateTime'>( Last update:") + kNbsp +
                           updated + QLatin1String(")</SPAN><BR>")));
        file.write(QLatin1String("<SPAN class='feedItemCountInfo'></SPAN>"));
        file.write(QLatin1String("<p></p>"));
        file.write(QLatin1String("<DIV class='channelDescription'>"));
        file.write(channel->strDescription);
        file.write(QLatin1String("</DIV>"));
        file.write(QLatin1String("<p></p>"));
        file.write(QLatin1String("<DIV class='channelDescription'>"));
        file.write(QString(QLatin1String("Copyright:") + kNbsp + channel->strCopyright));
        file.write(QLatin1String("</DIV>"));
        file.write(QLatin1String("</DIV>"));
        channel->objColItems.writeHTML(file);
    }
}

void clsRSS::writeHTML(PageFile& file) const {
    objColChannels.writeHTML(file);
}

// Walks the same channels and items as writeHTML, skipping deleted ones. For each item it adds a
// headline row keyed by the item's link, a matching description row and caption styling in the
// drawn list. The result is always true.
bool clsRSS::loadList(const QString& strKeyItem, NewsLists& lists) const {
    for (const auto& channel : objColChannels) {
        for (const auto& item : channel->objColItems) {
            if (item->intStatus == clsRSSItem::Deleted)
                continue;
            // The drawn list's key joins the three keys with '?': list key "A", channel "B" and
            // item "C" give "A?B?C".
            const QString headlineKey =
                strKeyItem + QLatin1Char('?') + channel->strKey + QLatin1Char('?') + item->strKey;
            const bool isNew = item->intStatus == clsRSSItem::New;
            // Skipping the rest after a refused row keeps the description list aligned with the
            // headlines, row n to row n.
            if (!lists.headlines.addRow(item->strLink, item->strTitle,
                                        isNew ? QStringLiteral("c") : QStringLiteral("b")))
                continue; // a second item with an already listed link gets no rows
            // An empty date is listed as "NON", which headline sorting cannot read as a date and
            // so places last.
            lists.headlines.setColumn2(item->strPubDate.isEmpty() ? QStringLiteral("NON")
                                                                  : item->strPubDate);
            lists.descriptions.addRow(item->strDescription);
            // The results are not checked: an item with no entry in the drawn list simply gets no
            // styling.
            lists.lsmRSS.setCaptionFont(headlineKey, true, 9);
            if (isNew)
                lists.lsmRSS.setCaption(headlineKey, true, 0xFF0000);
        }
    }
    return true;
}
