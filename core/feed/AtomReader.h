#pragma once

// Atom 1.0 and Atom 0.3 documents read into the same model as RSS: the feed
// becomes one channel, each entry one item.

#include <QtGlobal>

class colRSSChannels;
class XmlNode;

namespace atom {

// True when `root` is the `feed` element of Atom 1.0 or Atom 0.3.
bool isFeed(const XmlNode& root);

// Adds one channel and reads the `feed` element into it; 0, or 3 on a
// failure (the channel stays with what was read).
qint32 readFeed(colRSSChannels& channels, const XmlNode& feed);

} // namespace atom
