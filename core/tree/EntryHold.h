#pragma once

// What an operation of the core holds while window events run (a download,
// a parse on the worker): the entry stays alive whatever a handler does
// meanwhile, and `removed()` is the one way to learn that the entry left the
// tree during the wait, after which nothing may be written for it.

#include "core/tree/clsItem.h"

#include <memory>

class EntryHold {
public:
    // An entry owned by a shared pointer is kept alive; any other entry (one
    // on the stack) must outlive the operation itself.
    explicit EntryHold(clsItem& entry) : m_entry(entry), m_keep(entry.weak_from_this().lock()) {}
    bool removed() const { return m_entry.isRemoved(); }

private:
    clsItem& m_entry;
    std::shared_ptr<clsItem> m_keep;
};
