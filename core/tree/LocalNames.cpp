#include "core/tree/LocalNames.h"

#include <QCryptographicHash>

namespace {

QString claimant(const QString& address, const void* owner) {
    // A character no address holds keeps the two kinds of claimant apart.
    return address.isEmpty() ? QStringLiteral("\x01") + QString::number(quintptr(owner), 16)
                             : address;
}

} // namespace

QString LocalNames::nameFor(const QString& plain, const QString& address, const QString& kind,
                            const void* owner, const QString& ownerKey) {
    const QString who = claimant(address, owner);
    const auto first = m_firstClaim.constFind(plain);
    if (first == m_firstClaim.constEnd()) {
        m_firstClaim.insert(plain, who);
        return plain;
    }
    if (*first == who)
        return plain;
    // "_" never occurs in a plain name, so a distinct name never meets one.
    const QString seed = address.isEmpty() ? ownerKey : address;
    const QByteArray hash =
        QCryptographicHash::hash(seed.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    const QString stem = plain.left(plain.size() - kind.size() - 1);
    return stem + QLatin1Char('_') + QString::fromLatin1(hash) + QLatin1Char('.') + kind;
}
