#include "text/LanguageChoice.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Language = LanguageChoice::Language;
using Variables = std::map<std::string, std::string>;

Language fromLocale(const Variables& variables)
{
    return LanguageChoice::fromLocale([&variables](const char* name) {
        const auto found = variables.find(name);
        return found != variables.end() ? found->second : std::string();
    });
}

} // namespace

TEST(LanguageChoice, TheLocaleChoosesEnglishOnlyWhereItAsksForIt)
{
    const struct {
        Variables variables;
        Language language;
    } cases[] = {
        {{}, Language::Russian},
        {{{"LANG", "C"}}, Language::Russian},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, Language::Russian},
        {{{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}}, Language::Russian},
        {{{"LANG", "ru_RU.UTF-8"}}, Language::Russian},
        {{{"LANG", "de_DE.UTF-8"}}, Language::Russian},
        {{{"LANG", "en_GB.UTF-8"}}, Language::English},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, Language::English},
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, Language::Russian},
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "de:en_US:ru"}}, Language::English},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru"}}, Language::Russian},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:de"}}, Language::English},
    };
    for (const auto& [variables, language] : cases) {
        std::string told;
        for (const auto& [name, value] : variables) {
            told += name + "=" + value + " ";
        }
        EXPECT_EQ(fromLocale(variables), language) << told;
    }
}

TEST(LanguageChoice, TheOptionWinsOverTheSettingsWhichWinOverTheLocale)
{
    const auto english = [](const char* name) { return std::string(name) == "LANG" ? "en_US.UTF-8" : ""; };
    Phrase problem;
    EXPECT_EQ(LanguageChoice::choose(Language::Russian, "en", english, problem), Language::Russian);
    EXPECT_EQ(LanguageChoice::choose(std::nullopt, "ru", english, problem), Language::Russian);
    EXPECT_EQ(LanguageChoice::choose(std::nullopt, "", english, problem), Language::English);
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_EQ(LanguageChoice::choose(std::nullopt, "english", english, problem), Language::English);
    EXPECT_EQ(problem.inEnglish(), QStringLiteral("[Window] Language is ru or en, not 'english'; the locale chose"));
    for (const char* name : {"ru_RU", "", "e", "eng"}) {
        EXPECT_EQ(LanguageChoice::named(name), std::nullopt) << name;
    }
}
