#include "text/LanguageChoice.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// "en_GB.UTF-8@euro" speaks "en".
std::string languageOf(std::string_view locale)
{
    std::string language(locale.substr(0, locale.find_first_of("_.@-")));
    std::transform(language.begin(), language.end(), language.begin(),
        [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return language;
}

std::vector<std::string> listed(const std::string& languages)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= languages.size()) {
        const std::size_t end = std::min(languages.find(':', start), languages.size());
        names.push_back(languages.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

} // namespace

std::optional<LanguageChoice::Language> LanguageChoice::named(std::string_view name)
{
    const std::string language = languageOf(name);
    if (language.size() != name.size()) {
        return std::nullopt;
    }
    if (language == "ru") {
        return Language::Russian;
    }
    if (language == "en") {
        return Language::English;
    }
    return std::nullopt;
}

LanguageChoice::Language LanguageChoice::fromLocale(const std::function<std::string(const char*)>& variable)
{
    std::string messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = variable(name);
        if (!messages.empty()) {
            break;
        }
    }
    const std::string messagesLanguage = languageOf(messages);
    // As gettext does, a C locale leaves LANGUAGE unread.
    if (messagesLanguage == "c" || messagesLanguage == "posix") {
        return Language::Russian;
    }
    std::vector<std::string> candidates = listed(variable("LANGUAGE"));
    candidates.push_back(messages);
    for (const std::string& candidate : candidates) {
        if (const auto language = named(languageOf(candidate))) {
            return *language;
        }
    }
    return Language::Russian;
}

LanguageChoice::Language LanguageChoice::choose(std::optional<Language> option, const std::string& setting,
    const std::function<std::string(const char*)>& variable, Phrase& problem)
{
    if (option) {
        return *option;
    }
    if (!setting.empty()) {
        if (const auto language = named(setting)) {
            return *language;
        }
        problem = Phrase::translate("LanguageChoice", "[Window] Language — ru или en, а не «%1»; язык выбран по локали")
                      .arg(QString::fromStdString(setting));
    }
    return fromLocale(variable);
}

std::string LanguageChoice::environment(const char* name)
{
    return qEnvironmentVariable(name).toStdString();
}
