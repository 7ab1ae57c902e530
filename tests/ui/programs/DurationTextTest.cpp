#include "programs/StepTexts.h"
#include "programs/UnitEdit.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <optional>

// A duration is written with the seconds' unit of the window's language and
// must read back in either.
TEST(DurationText, SecondsReadInEitherLanguagesUnit)
{
    const struct {
        const char* text;
        std::optional<double> seconds;
    } cases[] = {{"5", 5.0}, {"5 с", 5.0}, {"5 s", 5.0}, {"2.5s", 2.5}, {"1:05 s", 65.0}, {"1:00:00", 3600.0},
        {"5 m", std::nullopt}, {"s", std::nullopt}, {"5 s s", std::nullopt}};
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(StepTexts::parseSeconds(QString::fromUtf8(text)), seconds) << text;
    }
}

TEST(DurationText, AnEnglishWindowsEditKeepsADurationUnderAMinute)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tendrel-controller_en.qm")));
    QCoreApplication::installTranslator(&english);
    UnitEdit edit(UnitEdit::Kind::Duration, QStringLiteral("s"));
    edit.setValue(5.0);
    const QString shown = edit.text();
    const std::optional<double> read = edit.value();
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(shown, QStringLiteral("5"));
    EXPECT_EQ(read, 5.0);
}
