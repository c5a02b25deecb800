/*
 * Formats an enclosure for display: the file name an address ends in, a byte count in 1024-based
 * units, and a parenthesised text combining a media type with that size.
 */
#include "core/feed/EnclosureText.h"

#include <QUrl>

namespace enclosuretext {

QString fileName(const QString& url) {
    const QString name = QUrl(url.trimmed()).fileName(QUrl::FullyDecoded);
    // When the path names no file, the trimmed address itself is returned.
    return name.isEmpty() ? url.trimmed() : name;
}

QString sizeText(const QString& length) {
    bool ok = false;
    const qulonglong bytes = length.trimmed().toULongLong(&ok);
    // Unreadable text and zero both give an empty size.
    if (!ok || bytes == 0)
        return QString();
    if (bytes < 1024)
        return QStringLiteral("%1 字节").arg(bytes);
    static const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1024.0;
    int unit = 0;
    // The unit stops at TB: 2048 TB is divided four times and shown as "2048.0 TB" rather than
    // moving to a larger unit. Example: "1536" gives 1.5 and "1.5 KB".
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return QString::number(value, 'f', 1) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

QString details(const QString& type, const QString& length) {
    const QString size = sizeText(length);
    QString inner = type.trimmed();
    if (!size.isEmpty())
        inner += (inner.isEmpty() ? QString() : QStringLiteral(", ")) + size;
    // Either part alone is enough: a type with no usable length gives just "(type)".
    return inner.isEmpty() ? QString() : QLatin1Char('(') + inner + QLatin1Char(')');
}

} // namespace enclosuretext
