// The language selector: the language icon slides a column of thirteen buttons in and out, one
// per tick; eleven apply a shipped module, one a module the user picks, the last only closes.
#include "controls/ashyperbtn.h"
#include "mainwindow/applylanguage_ui.h"
#include "mainwindow/graf_ui.h"
#include "mainwindow/pictures_ui.h"
#include "texts/defaultlanguage.h"
#include "texts/shippedmodules.h"

#include <QDir>
#include <QTimer>

namespace {
constexpr int kColumnLeft = 180;
constexpr int kButtonWidth = 221;
constexpr int kButtonHeight = 32;

struct TLanguageButtonDesign {
    TAsHyperBtn* TGraf::*member;
    const char* name;
    const char* picture;
    int top;
};

// Top to bottom; the first eleven in the order of ShippedModuleFiles().
const TLanguageButtonDesign kButtons[13] = {
    {&TGraf::BtnLng_chi, "BtnLng_chi", "lang_chi", 45},
    {&TGraf::BtnLng_Eng, "BtnLng_Eng", "lang_eng", 79},
    {&TGraf::BtnLng_Fra, "BtnLng_Fra", "lang_fra", 111},
    {&TGraf::BtnLng_Ale, "BtnLng_Ale", "lang_ale", 145},
    {&TGraf::BtnLng_Ind, "BtnLng_Ind", "lang_ind", 178},
    {&TGraf::BtnLng_Ita, "BtnLng_Ita", "lang_ita", 213},
    {&TGraf::BtnLng_Jap, "BtnLng_Jap", "lang_jap", 247},
    {&TGraf::BtnLng_Por, "BtnLng_Por", "lang_por", 281},
    {&TGraf::BtnLng_Rus, "BtnLng_Rus", "lang_rus", 315},
    {&TGraf::BtnLng_Esp, "BtnLng_Esp", "lang_esp", 349},
    {&TGraf::BtnLng_Swe, "BtnLng_Swe", "lang_swe", 383},
    {&TGraf::BtnLng_Use, "BtnLng_Use", "lang_use", 417},
    {&TGraf::BtnLng_Dow, "BtnLng_Dow", "lang_dow", 451},
};
} // namespace

void TGraf::CreateLanguageSelector() {
    const QSize size(kButtonWidth, kButtonHeight);
    for (const TLanguageButtonDesign& d : kButtons) {
        const QString picture = QLatin1String(d.picture);
        auto* button = MakeBitmapButton(PanelContainer, d.name, picture + u'_',
                                        QRect(QPoint(kColumnLeft, d.top), size));
        // A language button has no pressed picture of its own: it shows its hover face.
        button->SetBitmapDown(PictureImage(picture + QStringLiteral("_over"), size));
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
        button->raise();
        this->*d.member = button;
        connect(button, &TAsHyperBtn::OnClick, this, [this, button] { BtnLng_UseClick(button); });
    }
    Timer_Lang = new QTimer(this);
    Timer_Lang->setObjectName(QStringLiteral("Timer_Lang"));
    Timer_Lang->setInterval(20);
    connect(Timer_Lang, &QTimer::timeout, this, &TGraf::Timer_LangTimer);
}

std::array<TAsHyperBtn*, 13> TGraf::LanguageButtons() const {
    std::array<TAsHyperBtn*, 13> buttons{};
    for (int i = 0; i < 13; ++i)
        buttons[i] = this->*kButtons[i].member;
    return buttons;
}

void TGraf::Cargararchivodeidioma1Click(QObject*) {
    LanguageSelectorClosing = !BtnLng_chi->isHidden();
    Timer_Lang->start();
}

void TGraf::Timer_LangTimer() {
    const std::array<TAsHyperBtn*, 13> buttons = LanguageButtons();
    // isHidden, not isVisible: the column moves the same while the window is not shown.
    if (!LanguageSelectorClosing) {
        for (TAsHyperBtn* button : buttons) {
            if (!button->isHidden()) continue;
            button->show();
            if (button == BtnLng_Dow) Timer_Lang->stop();
            return;
        }
    } else {
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            if ((*it)->isHidden()) continue;
            (*it)->hide();
            if (*it == BtnLng_chi) Timer_Lang->stop();
            return;
        }
    }
}

void TGraf::BtnLng_UseClick(QObject* sender) {
    const std::array<TAsHyperBtn*, 13> buttons = LanguageButtons();
    const QStringList files = ShippedModuleFiles();
    for (int i = 0; i < files.size(); ++i)
        if (sender == buttons[i]) ApplyLanguage(QDir(LanguageModulesFolder()).filePath(files[i]));
    if (sender == BtnLng_Use) {
        const QString path = prompts().OpenFileNameIn(
            QString(), QStringLiteral("Velmora language Files (*.vlg)"), LanguageModulesFolder());
        if (!path.isEmpty()) ApplyLanguage(path);
    }
    LanguageSelectorClosing = true;
    Timer_Lang->start();
}
