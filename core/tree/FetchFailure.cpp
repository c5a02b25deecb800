/*
 * Turns a transfer result into status-line text: a transport failure takes precedence, otherwise
 * the HTTP status decides.
 */
#include "core/tree/FetchFailure.h"

#include "platform/Transfer.h"

namespace fetchFailure {

QString text(const TransferResult& result) {
    using F = TransferResult::Failure;
    switch (result.failure) {
    case F::None:
        break;
    case F::NotHttp:
        return QStringLiteral("地址无效");
    case F::Cancelled:
        return QStringLiteral("下载已取消");
    case F::Timeout:
        return QStringLiteral("连接超时");
    case F::Refused:
        return QStringLiteral("连接被拒绝");
    case F::Reset:
        return QStringLiteral("连接被重置");
    case F::HostNotFound:
        return QStringLiteral("无法解析主机");
    case F::TooLarge:
        return QStringLiteral("频道超过 64 MB");
    case F::Other:
        return QStringLiteral("网络错误");
    }
    // These three statuses give an empty text; any other, for example 500, gives "HTTP 500".
    if (result.status == 200 || result.status == 206 || result.status == 304)
        return QString();
    return QStringLiteral("HTTP %1").arg(result.status);
}

// A fixed text for a body or stored copy that the feed parser could not read.
QString notAFeed() {
    return QStringLiteral("不是有效的频道");
}

} // namespace fetchFailure
