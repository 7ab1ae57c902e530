#include "DialogHarness.h"

#include "app/WindowTranslation.h"
#include "station/EventLog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A visible control's text, and whether it fits the control's size: a button's
// text within its margins, a label's and a frame's within what they need.
struct Shown {
    QString what;
    QString text;
    bool fits = true;
};

bool fitsIn(const QWidget& widget, QSize needed)
{
    return needed.width() <= widget.width() && needed.height() <= widget.height();
}

std::optional<Shown> shownBy(QWidget& widget)
{
    const QString what = QString::fromLatin1(widget.metaObject()->className()) + QLatin1Char(' ') + widget.objectName();
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : fitsIn(*label, label->minimumSizeHint());
        return Shown{what, label->text(), fits};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return Shown{what, button->text(), button->fontMetrics().horizontalAdvance(text) + margin <= button->width()};
    }
    if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        return Shown{what, box->title(), fitsIn(*box, box->minimumSizeHint())};
    }
    return std::nullopt;
}

std::vector<Shown> shownTexts(QWidget& window)
{
    std::vector<Shown> texts;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) {
            continue;
        }
        if (auto shown = shownBy(*widget); shown && !shown->text.isEmpty()) {
            texts.push_back(*shown);
        }
        if (!widget->toolTip().isEmpty()) {
            texts.push_back({widget->objectName() + QStringLiteral(" tooltip"), widget->toolTip(), true});
        }
    }
    return texts;
}

} // namespace

TEST(EnglishWindow, EveryTextOfTheMainWindowIsEnglishAndFitsItsControl)
{
    const WindowTranslation english(LanguageChoice::Language::English);
    DialogHarness window{missingPorts()};
    window.dialog().show();
    window.identify({1, 500, 200});
    QApplication::processEvents();
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    const std::vector<Shown> texts = shownTexts(window.dialog());
    EXPECT_GT(texts.size(), 10U);
    for (const Shown& shown : texts) {
        EXPECT_FALSE(shown.text.contains(cyrillic)) << shown.what.toStdString() << ": " << shown.text.toStdString();
        EXPECT_TRUE(shown.fits) << shown.what.toStdString() << ": " << shown.text.toStdString();
    }
}

TEST(EnglishWindow, TheEventLogNamesTheSupplyAsInEveryLanguage)
{
    const WindowTranslation english(LanguageChoice::Language::English);
    DialogHarness window{missingPorts()};
    std::ostringstream lines;
    EventLog log(lines, EventLog::Style::Journal);
    log.follow(window.station());
    window.identify({1, 500, 200});
    EXPECT_NE(lines.str().find("identified Лабораторный Quarel"), std::string::npos) << lines.str();
}
