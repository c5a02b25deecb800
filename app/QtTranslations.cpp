#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtTranslations::QtTranslations() {
    // The interface is Chinese whatever the desktop's language, so the
    // catalogues are chosen by name, not by the system locale.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString name :
         {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qtwebengine_zh_CN")}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator.get()))
            m_installed.push_back(std::move(translator));
        else
            m_missing << folder + QLatin1Char('/') + name + QStringLiteral(".qm");
    }
}

QtTranslations::~QtTranslations() {
    for (const auto& translator : m_installed)
        QCoreApplication::removeTranslator(translator.get());
}
