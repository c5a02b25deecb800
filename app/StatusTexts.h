#pragma once

// Status-line texts for channels whose download brought no feed.

#include <QString>
#include <QStringList>

namespace statusTexts {

// "<title>: 更新失败 (<reason>)": an update (a walk's step or the single
// update) that brought no feed. Without a reason, no brackets.
QString updateFailed(const QString& title, const QString& reason);
// "<title>: 无法读取频道 (<reason>)": a channel shown that has no stored copy
// and whose download is no readable feed. When that download was a web page
// naming feeds, the first of them follows, so the user can subscribe to it.
QString channelNotRead(const QString& title, const QString& reason,
                       const QStringList& feedsNamed = {});

} // namespace statusTexts
