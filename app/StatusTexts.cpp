/*
 * Builds the status-line texts for failed channel downloads; one helper joins each as title,
 * colon, what failed and an optional bracketed reason.
 */
#include "app/StatusTexts.h"

namespace {

QString withReason(const QString& title, const QString& what, const QString& reason) {
    QString text = title + QStringLiteral(": ") + what;
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason + QLatin1Char(')');
    return text;
}

} // namespace

namespace statusTexts {

QString updateFailed(const QString& title, const QString& reason) {
    return withReason(title, QStringLiteral("更新失败"), reason);
}

QString channelNotRead(const QString& title, const QString& reason, const QStringList& feedsNamed) {
    QString text = withReason(title, QStringLiteral("无法读取频道"), reason);
    // Only the first named feed is appended: title "A", no reason and feeds {"x","y"} give "A:
    // 无法读取频道 - 此网页提供的频道地址: x".
    if (!feedsNamed.isEmpty())
        text += QStringLiteral(" - 此网页提供的频道地址: ") + feedsNamed.first();
    return text;
}

} // namespace statusTexts
