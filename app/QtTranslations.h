#pragma once

// Qt's own Chinese texts, for what Qt draws itself: the buttons of message
// boxes, the file, print and print-preview dialogs, the browser's menu.

#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

class QtTranslations {
public:
    // Installs every catalogue found in Qt's translations folder; they stay
    // installed for the life of the object.
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Catalogues that were not found (their dialogs stay in English).
    QStringList missing() const { return m_missing; }

private:
    std::vector<std::unique_ptr<QTranslator>> m_installed;
    QStringList m_missing;
};
