#pragma once

// Which address of a tree owns which local feed file name. A name made of an
// address's letters, digits and dots can be the same for two addresses
// ("/feed?id=1" and "/feed/id1"); the first address to ask keeps that plain
// name, so stored copies made before keep working, and every later address
// gets the plain name with a short hash of the address in front of the kind
// word. Channels without an address each count as an address of their own.
// Claims last for the run: a name never passes to another address while the
// program runs, or one channel would read another's stored copy.

#include <QHash>
#include <QString>

class LocalNames {
public:
    // The local file name for `address`, whose plain name is `plain` and
    // whose kind word is `kind`; `owner` tells channels without an address
    // apart, `ownerKey` names such a channel in its distinct name.
    QString nameFor(const QString& plain, const QString& address, const QString& kind,
                    const void* owner, const QString& ownerKey);

private:
    QHash<QString, QString> m_firstClaim; // plain name -> the claimant that keeps it
};
