#pragma once

// Why a download brought no feed, in the words of the status line.

#include <QString>

struct TransferResult;

namespace fetchFailure {

// "HTTP 500", "连接超时", "连接被拒绝", ...; empty for an answer that carries
// the resource or says it has not changed (304).
QString text(const TransferResult& result);

// A body, or a stored copy, that is no readable feed.
QString notAFeed();

} // namespace fetchFailure
