#pragma once

// The lists of a channel filled aside and handed to the window's lists only
// when the channel is still the one to show: filling may wait for a download,
// and the user may have chosen another channel meanwhile.

#include "core/feed/NewsLists.h"

#include <QList>
#include <QSet>
#include <QString>

class DeferredLists : public HeadlineList, public DescriptionList, public DrawnNewsList {
public:
    NewsLists lists() { return NewsLists{*this, *this, *this}; }

    // Replaces the contents of `target` with what was filled here.
    void applyTo(NewsLists& target) const;
    qsizetype headlineCount() const { return m_rows.size(); }

    // HeadlineList
    void clear() override;
    bool addRow(const QString& key, const QString& text, const QString& smallIcon) override;
    void setColumn2(const QString& text) override;
    // DescriptionList
    void addRow(const QString& text) override;
    // DrawnNewsList
    bool setCaptionFont(const QString& key, bool bold, int size) override;
    bool setCaption(const QString& key, bool bold, quint32 colour) override;

private:
    using Row = ListedRow;
    struct Caption {
        bool font = false; // setCaptionFont, else setCaption
        QString key;
        bool bold = false;
        qint64 value = 0; // the font size or the colour
    };
    QList<Row> m_rows;
    QSet<QString> m_keys;
    QStringList m_descriptions;
    QList<Caption> m_captions;
};
