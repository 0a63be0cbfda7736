// The shipped language modules: each one complete and read as the selector reads it, every
// caption translated except the words a language shares with English, the numbers, file
// extensions and leading blanks of each caption kept; and their installation.
#include "support/languagefiles.h"
#include "texts/captiontable.h"
#include "texts/defaultlanguage.h"
#include "texts/languagemodule.h"
#include "texts/shippedmodules.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
const QString kSourceModules = QStringLiteral(VELMORA_SOURCE_DIR "/resources/languages");

// Captions a language writes as English does: the distributions named after people (Gamma,
// Beta, Poisson, Cauchy, Weibull: 112, 114, 116, 120, 121) and the words listed.
const std::map<QString, std::set<int>> kSameAsEnglish = {
    {QStringLiteral("chinese_Velmora2020.vlg"), {}},
    // Description, Restrictions, Simulation, Variance, Observations, Interpolation
    {QStringLiteral("french_Velmora2020.vlg"), {17, 67, 73, 84, 99, 112, 116, 120, 121, 139, 147}},
    // Exponential, optional, Normal, Parameter, Simulation, Binomial, Interpolation,
    // Regression, Median, Standard
    {QStringLiteral("deutsch_Velmora2020.vlg"),
     {28, 51, 61, 62, 73, 112, 113, 114, 116, 117, 120, 121, 139, 150, 159, 164}},
    {QStringLiteral("hindi_Velmora2020.vlg"), {}},
    // File
    {QStringLiteral("italian_Velmora2020.vlg"), {91, 112, 114, 116, 120, 121}},
    {QStringLiteral("japanese_Velmora2020.vlg"), {}},
    // Experimental, Normal, Triangular, Binomial
    {QStringLiteral("portugues_Velmora2020.vlg"), {27, 61, 77, 110, 114, 116, 117, 120, 121}},
    {QStringLiteral("russian_Velmora2020.vlg"), {}},
    // Experimental, General, Normal, Rectangular, Triangular, Binomial
    {QStringLiteral("espanol_Velmora2020.vlg"),
     {27, 31, 61, 66, 77, 110, 112, 114, 116, 117, 120, 121}},
    // Histogram, Normal, Parameter, Binomial, Interpolation, Regression, Median, Standard
    {QStringLiteral("sweden_Velmora2020.vlg"),
     {35, 61, 62, 112, 114, 116, 117, 120, 121, 139, 150, 159, 164}},
};

// What a translation must carry over from the English caption: its numbers and file
// extensions (messages compose with them) and its leading blanks.
QStringList Kept(const QString& text) {
    static const QRegularExpression pieces(QStringLiteral("\\d+|\\.(csv|jpg|xls)|^ +"));
    QStringList found;
    for (auto it = pieces.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    return found;
}
} // namespace

TEST(ShippedModules, EveryFileOfTheSourceTreeIsShipped) {
    const QStringList files = QDir(kSourceModules).entryList({QStringLiteral("*.vlg")});
    QStringList shipped = ShippedModuleFiles();
    shipped.sort();
    EXPECT_EQ(files, shipped);
    EXPECT_EQ(shipped.size(), 11);
}

TEST(ShippedModules, CompleteTranslationsOfTheCaptionTable) {
    for (const QString& name : ShippedModuleFiles()) {
        SCOPED_TRACE(name.toStdString());
        const TModuleRead read = ReadLanguageModule(QDir(kSourceModules).filePath(name));
        ASSERT_EQ(read.status, TModuleStatus::Ok);
        const TLanguageModule& module = read.module;
        EXPECT_FALSE(module.language.isEmpty());
        // The reference captions, then the extra ones, each translated.
        ASSERT_EQ(module.entries.size(), kCaptionCount + kExtraCaptionCount);
        const bool english = name.startsWith(QStringLiteral("english"));
        for (int i = kCaptionCount; i < kCaptionCount + kExtraCaptionCount; ++i) {
            EXPECT_EQ(module.entries[i].first, i);
            EXPECT_FALSE(module.entries[i].second.trimmed().isEmpty());
            EXPECT_EQ(module.entries[i].second == BuiltInCaption(i), english) << i;
        }
        const std::set<int> same = english ? std::set<int>{} : kSameAsEnglish.at(name);
        for (int i = 0; i < kCaptionCount; ++i) {
            const auto& [number, text] = module.entries[i];
            SCOPED_TRACE(number);
            // In table order, so a module read by position gives the same captions.
            ASSERT_EQ(number, i);
            EXPECT_FALSE(text.trimmed().isEmpty());
            EXPECT_EQ(Kept(text), Kept(BuiltInCaption(i)));
            if (english)
                EXPECT_EQ(text, BuiltInCaption(i));
            else
                EXPECT_EQ(text == BuiltInCaption(i), same.count(i) == 1) << text.toStdString();
        }
    }
}

TEST(ShippedModules, InstalledWhereMissingAndAnEditedOneKept) {
    TLanguageFolder folder;
    const QDir modules(LanguageModulesFolder());
    ASSERT_TRUE(QDir().mkpath(modules.path()));
    const QString edited = modules.filePath(QStringLiteral("french_Velmora2020.vlg"));
    {
        QFile f(edited);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("language=Mine\r\n");
    }
    EXPECT_TRUE(InstallShippedModules(kSourceModules));
    for (const QString& name : ShippedModuleFiles())
        EXPECT_TRUE(QFileInfo::exists(modules.filePath(name))) << name.toStdString();
    EXPECT_EQ(TLanguageFolder::Read(edited), QByteArray("language=Mine\r\n"));
    EXPECT_EQ(TLanguageFolder::Read(modules.filePath(QStringLiteral("deutsch_Velmora2020.vlg"))),
              TLanguageFolder::Read(
                  QDir(kSourceModules).filePath(QStringLiteral("deutsch_Velmora2020.vlg"))));
    // A source folder without the modules: reported, nothing half written.
    QDir(modules).removeRecursively();
    EXPECT_FALSE(InstallShippedModules(folder.Path(QStringLiteral("nowhere"))));
    EXPECT_TRUE(QDir(modules).entryList(QDir::Files).isEmpty());
}
