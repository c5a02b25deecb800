/*
 * Implements the three list interfaces by recording every call and replays the record into a
 * window's real lists in applyTo. Rows with their key set, description texts and caption calls are
 * each kept in call order. applyTo clears the target, hands over the rows whole through takeRows
 * or replays them one by one, does the same for descriptions, ends both lists, and only then
 * replays the caption calls.
 */
#include "core/feed/DeferredLists.h"

void DeferredLists::clear() {
    // All four records are emptied, descriptions and captions too.
    m_rows.clear();
    m_keys.clear();
    m_descriptions.clear();
    m_captions.clear();
}

bool DeferredLists::addRow(const QString& key, const QString& text, const QString& smallIcon) {
    // The window's list refuses a second row with a key already listed.
    if (!key.isEmpty()) {
        if (m_keys.contains(key))
            return false;
        m_keys.insert(key);
    }
    m_rows.append({key, text, smallIcon, QString(), false});
    return true;
}

void DeferredLists::setColumn2(const QString& text) {
    // The text goes to the most recently added row; with no rows it is dropped.
    if (m_rows.isEmpty())
        return;
    m_rows.last().column2 = text;
    m_rows.last().hasColumn2 = true;
}

void DeferredLists::addRow(const QString& text) {
    m_descriptions.append(text);
}

bool DeferredLists::setCaptionFont(const QString& key, bool bold, int size) {
    // Always true here: whether the target accepts the call is known only when it is replayed.
    m_captions.append({true, key, bold, size});
    return true;
}

bool DeferredLists::setCaption(const QString& key, bool bold, quint32 colour) {
    // The colour is widened into the shared value field and narrowed back to quint32 in applyTo.
    m_captions.append({false, key, bold, qint64(colour)});
    return true;
}

void DeferredLists::applyTo(NewsLists& target) const {
    // The target is cleared first so that it ends with exactly what was recorded.
    target.headlines.clear();
    target.descriptions.clear();
    target.lsmRSS.clear();
    // A list that takes the rows whole shares them: a listing of tens of
    // thousands costs the window nothing per row.
    if (!target.headlines.takeRows(m_rows, m_keys)) {
        for (const Row& row : m_rows) {
            // A row the target refuses is skipped together with its second column.
            if (!target.headlines.addRow(row.key, row.text, row.icon))
                continue;
            if (row.hasColumn2)
                target.headlines.setColumn2(row.column2);
        }
    }
    if (!target.descriptions.takeRows(m_descriptions))
        for (const QString& description : m_descriptions)
            target.descriptions.addRow(description);
    // Both lists are ended only after both are filled, and captions are replayed after that so
    // their keys already have rows.
    target.headlines.endOfRows();
    target.descriptions.endOfRows();
    for (const Caption& caption : m_captions) {
        if (caption.font)
            target.lsmRSS.setCaptionFont(caption.key, caption.bold, int(caption.value));
        else
            target.lsmRSS.setCaption(caption.key, caption.bold, quint32(caption.value));
    }
}
