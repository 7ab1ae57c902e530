#include "app/WindowTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

WindowTranslation::WindowTranslation(LanguageChoice::Language language)
{
    const bool loaded = language == LanguageChoice::Language::English
        ? translator_.load(QStringLiteral(":/i18n/tendrel-controller_en.qm"))
        : translator_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installed_ = loaded && QCoreApplication::installTranslator(&translator_);
}

WindowTranslation::~WindowTranslation()
{
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
    }
}
