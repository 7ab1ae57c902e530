#pragma once

#include "text/Phrase.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The language the windows speak. Russian is the program's own and stays the
// default; English is chosen by --language, by the settings' [Window]
// Language, or by a locale that asks for it.
class LanguageChoice {
public:
    enum class Language { Russian, English };

    // "ru" or "en"; none for anything else.
    static std::optional<Language> named(std::string_view name);
    // What the locale's variables ask for, in Qt's order: LANGUAGE's list, then
    // the first set of LC_ALL, LC_MESSAGES and LANG. The first of them that is
    // Russian or English decides; a C or POSIX locale names no language, and
    // neither does one that asks for neither, so Russian stays.
    static Language fromLocale(const std::function<std::string(const char*)>& variable);
    // The option wins over the settings' value, which wins over the locale.
    // A value that names no language is passed over, and `problem` says so.
    static Language choose(std::optional<Language> option, const std::string& setting,
        const std::function<std::string(const char*)>& variable, Phrase& problem);
    // The environment's variable, empty when unset.
    static std::string environment(const char* name);
};
