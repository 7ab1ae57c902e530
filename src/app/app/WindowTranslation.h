#pragma once

#include "text/LanguageChoice.h"

#include <QTranslator>

// The windows' texts in their language, for as long as it lives. In Russian
// the program's own texts stand as they are and Qt's (an edit's context menu:
// Undo, Cut, Copy, Paste) come from Debian's qt6-translations-l10n, English
// without it; in English the program's texts come from its built-in
// catalogue, and Qt's are English already.
class WindowTranslation {
public:
    explicit WindowTranslation(LanguageChoice::Language language);
    ~WindowTranslation();
    WindowTranslation(const WindowTranslation&) = delete;
    WindowTranslation& operator=(const WindowTranslation&) = delete;

    bool installed() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_ = false;
};
