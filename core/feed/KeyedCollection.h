#pragma once

// Ordered collection that owns its members and finds them by key through a
// hash index. The feed collections store each member under a key made of a
// fixed prefix and the first free number from Count + 1; the channel tree
// makes its own keys and shares its entries (Holder = std::shared_ptr), so
// that an operation waiting for a download can keep its entry alive.
//
// The key a member was added under is kept with it: lookups and removal use
// that key, whatever the member's own key field says later.

#include <QHash>
#include <QString>

#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

template <typename T, typename Holder = std::unique_ptr<T>> class KeyedCollection {
    struct Entry {
        QString key; // the key the member was added under
        Holder member;
    };

public:
    // What Add and Item hand out: a plain pointer into owned members, or a
    // share of a shared member; null for "nothing".
    using Handle = std::conditional_t<std::is_same_v<Holder, std::shared_ptr<T>>, Holder, T*>;

    explicit KeyedCollection(QString prefix = QString()) : m_prefix(std::move(prefix)) {}
    KeyedCollection(const KeyedCollection&) = delete;
    KeyedCollection& operator=(const KeyedCollection&) = delete;
    // Moving hands the members over (a document read on a worker thread
    // becomes an entry's); the key prefix stays with each collection.
    KeyedCollection(KeyedCollection&& other) noexcept
        : m_prefix(other.m_prefix), m_items(std::move(other.m_items)),
          m_index(std::move(other.m_index)) {
        other.m_items.clear();
        other.m_index.clear();
    }
    KeyedCollection& operator=(KeyedCollection&& other) noexcept {
        if (this != &other) {
            Clear();
            m_items = std::move(other.m_items);
            m_index = std::move(other.m_index);
            other.m_items.clear();
            other.m_index.clear();
        }
        return *this;
    }
    ~KeyedCollection() { Clear(); }

    // A key that is empty once blanks are trimmed gets a new key; a key already
    // present fails and yields null.
    Handle Add(const QString& key = QString()) {
        const QString k = key.trimmed().isEmpty() ? newKey() : key;
        Holder member(new T());
        member->strKey = k;
        return insert(k, std::move(member));
    }
    // Appends a member made by the caller under exactly `key`; null when the
    // key is already present.
    Handle insert(const QString& key, Holder member) {
        if (m_index.contains(key))
            return nullptr;
        m_index.insert(key, member.get());
        m_items.push_back(Entry{key, std::move(member)});
        return handle(m_items.back().member);
    }

    // Replaces the members with copies of `other`'s, each made by `copyMember`
    // (const T& -> Holder) and kept under the key it was added under there.
    template <typename CopyMember>
    void assignCopies(const KeyedCollection& other, CopyMember copyMember) {
        Clear();
        m_items.reserve(other.m_items.size());
        m_index.reserve(qsizetype(other.m_items.size()));
        for (const Entry& entry : other.m_items)
            insert(entry.key, copyMember(*entry.member));
    }

    Handle Item(const QString& key) const {
        T* found = m_index.value(key, nullptr);
        if (!found)
            return nullptr;
        if constexpr (std::is_same_v<Handle, T*>) {
            return found;
        } else {
            return found->shared_from_this();
        }
    }
    Handle Item(qint32 index) const {
        return index >= 1 && index <= Count() ? handle(m_items[size_t(index - 1)].member) : nullptr;
    }
    qint32 Count() const { return qint32(m_items.size()); }
    bool contains(const QString& key) const { return m_index.contains(key); }

    void Remove(const QString& key) {
        const T* member = m_index.value(key, nullptr);
        if (!member)
            return;
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].member.get() == member) {
                Remove(qint32(i + 1));
                return;
            }
    }
    // Takes the member out before it is released, so that its destruction
    // never sees a half-removed collection; the member is handed back.
    Holder Remove(qint32 index) {
        if (index < 1 || index > Count())
            return nullptr;
        Entry entry = std::move(m_items[size_t(index - 1)]);
        m_items.erase(m_items.begin() + (index - 1));
        m_index.remove(entry.key);
        return std::move(entry.member);
    }
    // Removes from the last member to the first.
    void Clear() {
        while (!m_items.empty())
            Remove(Count());
    }

    QString newKey() const {
        qint32 n = Count() + 1;
        while (m_index.contains(m_prefix + QString::number(n)))
            ++n;
        return m_prefix + QString::number(n);
    }

    // Range-for over the members in order, as handles.
    class const_iterator {
    public:
        using Base = typename std::vector<Entry>::const_iterator;
        using iterator_category = std::forward_iterator_tag;
        using value_type = Holder;
        using difference_type = std::ptrdiff_t;
        using pointer = const Holder*;
        using reference = const Holder&;
        explicit const_iterator(Base at) : m_at(at) {}
        const Holder& operator*() const { return m_at->member; }
        const Holder* operator->() const { return &m_at->member; }
        const_iterator& operator++() {
            ++m_at;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        Base m_at;
    };
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

private:
    static Handle handle(const Holder& member) {
        if constexpr (std::is_same_v<Handle, T*>)
            return member.get();
        else
            return member;
    }

    QString m_prefix;
    std::vector<Entry> m_items;
    QHash<QString, T*> m_index;
};
