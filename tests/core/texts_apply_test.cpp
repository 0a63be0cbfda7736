// Applying a language up to the windows: the sources, the start-up rules of "default.lng",
// the missing-terms flow and the message table it leaves behind.

#include "texts/applylanguage.h"
#include "texts/defaultlanguage.h"
#include "texts/messagetable.h"

#include "support/gtest_qt.h"
#include "support/languagefiles.h"
#include "support/scriptedprompts.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Fixture for applying a language. Each test gets its own language folder and scripted prompts,
// and the shared message table is cleared before and after, so texts applied by one test cannot
// show up in another test's Msg checks.
class ApplyLanguageTest : public ::testing::Test {
protected:
    void SetUp() override { MessageTable().Clear(); }
    void TearDown() override { MessageTable().Clear(); }

    // Every apply goes through the fixture's prompts, so each error, question and information the
    // flow gives is recorded in prompts.log, and any question receives the answers scripted in
    // prompts.answers.
    std::optional<TCaptionList> Apply(const QString& source) {
        return ApplyLanguageTexts(source, prompts);
    }
    // Reads the installed default file as raw bytes, so tests compare it byte for byte with
    // BuiltInBytes rather than by its decoded texts.
    QByteArray DefaultBytes() const { return TLanguageFolder::Read(DefaultLanguagePath()); }
    // The reference that a newly written or replaced default file must equal: the built-in pairs
    // encoded as the default file stores them.
    static QByteArray BuiltInBytes() { return EncodeDefaultLanguage(BuiltInDefaultPairs()); }

    TLanguageFolder folder;
    ScriptedPrompts prompts;
};

// On a first start no default file exists, so applying "default" writes the built-in file and the
// language record, shows the built-in texts and asks nothing.
TEST_F(ApplyLanguageTest, FirstStartWritesTheBuiltInDefaultOnce) {
    ASSERT_TRUE(Apply("default"));
    EXPECT_EQ(Msg(3), "Cannot run the simulation. Incomplete initialization of parameters");
    EXPECT_EQ(DefaultBytes(), BuiltInBytes());
    // The size is pinned so that any change to the encoding or to the built-in pairs shows up
    // here.
    EXPECT_EQ(DefaultBytes().size(), 8970);
    const QByteArray info = TLanguageFolder::Read(LanguageInfoPath());
    EXPECT_EQ(info.size(), kLanguageInfoSize);
    const TLanguageInfo record = DecodeLanguageInfo(info);
    EXPECT_EQ(QStringList({record.language, record.country, record.author}),
              QStringList({"English", "Unknown", "Unknown"}));

    // A second start reads the files and writes nothing.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    // Both files are aged by three days; if the second apply rewrote either one, its modification
    // time would move to now and the checks below would fail.
    for (const QString& path : {DefaultLanguagePath(), LanguageInfoPath()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Cleared so that Msg(0) below can only come from the second apply reading the files.
    MessageTable().Clear();
    ASSERT_TRUE(Apply("default"));
    EXPECT_EQ(Msg(0), "Normal");
    EXPECT_EQ(QFileInfo(DefaultLanguagePath()).lastModified(), old);
    EXPECT_EQ(QFileInfo(LanguageInfoPath()).lastModified(), old);
    EXPECT_TRUE(prompts.log.isEmpty());
}

// With only the record present, the default file is rebuilt from the built-in pairs, but the
// record, here naming French, is kept rather than replaced by the built-in one.
TEST_F(ApplyLanguageTest, LostDefaultKeepsTheInstalledModulesRecord) {
    const QByteArray french = EncodeLanguageInfo({"French", "France", "Test"});
    folder.WriteBytes("language.dat", french);
    ASSERT_TRUE(Apply("default"));
    EXPECT_EQ(DefaultBytes(), BuiltInBytes());
    EXPECT_EQ(TLanguageFolder::Read(LanguageInfoPath()), french);
    EXPECT_TRUE(prompts.log.isEmpty());
}

// The stored file holds 101 pairs, fewer than the 185 captions, and key 61 appears twice. Applying
// it fills in the missing captions from the built-in ones, keeps the first text of the repeated
// key and writes the completed file back.
TEST_F(ApplyLanguageTest, ShortDefaultIsCompletedByPositionAndRewritten) {
    TLanguageArray stored;
    for (int i = 0; i < 100; ++i)
        stored.append(TULanguage{QString::number(i), QStringLiteral("«%1»").arg(i)});
    stored[10] = {"61", "first"}; // a repeated key: the first pair wins
    stored.append(TULanguage{"61", "second"});
    ASSERT_TRUE(WriteDefaultLanguage(DefaultLanguagePath(), stored));

    const std::optional<TCaptionList> captions = Apply("default");
    ASSERT_TRUE(captions);
    // 185 captions, whatever the stored count.
    EXPECT_EQ(captions->Count(), 185);
    EXPECT_EQ(Msg(0), "first");           // cap61
    // This message is built from several captions, all of them below 100, so every part comes from
    // the stored markers.
    EXPECT_EQ(Msg(17), "«22» «29» «23»"); // all below 100
    EXPECT_EQ(Msg(66), "«22» Scale «23»");
    // Caption 108 lies beyond the stored keys, so its text is the built-in one.
    EXPECT_EQ(Msg(28), "Normal (Gaussian)"); // cap108
    EXPECT_TRUE(prompts.log.isEmpty());

    // The next start reads the same texts from a file that is now complete.
    const QByteArray rewritten = DefaultBytes();
    MessageTable().Clear();
    ASSERT_TRUE(Apply("default"));
    EXPECT_EQ(Msg(0), "first");
    EXPECT_EQ(Msg(28), "Normal (Gaussian)");
    EXPECT_EQ(DecodeDefaultLanguage(rewritten)->size(), 185);
    EXPECT_EQ(DefaultBytes(), rewritten);
}

// Bytes that do not decode as a default file are treated like a missing file: they are replaced by
// the built-in file, without a prompt.
TEST_F(ApplyLanguageTest, DamagedDefaultGivesTheBuiltInTexts) {
    folder.WriteBytes("default.lng", QByteArray("\xFF\xFF\xFF\x7F\x01\x00\x00\x00", 8));
    ASSERT_TRUE(Apply("default"));
    EXPECT_EQ(Msg(0), "Normal");
    EXPECT_EQ(DefaultBytes(), BuiltInBytes());
    EXPECT_TRUE(prompts.log.isEmpty());
}

TEST_F(ApplyLanguageTest, UnwritableFolderIsReportedOnceAndTextsApplied) {
    // A product folder that does not exist makes every write fail. The failure is reported as one
    // error naming the default file's full path, and the built-in texts are applied all the same.
    SetProductFolderOverride(folder.Path("missing"));
    ASSERT_TRUE(Apply("default"));
    EXPECT_EQ(Msg(0), "Normal");
    EXPECT_EQ(prompts.log,
              QStringList{"error: Cannot write file \"" + DefaultLanguagePath() + "\"."});

    // A module with missing terms fails to write three times and is still applied.
    prompts.log.clear();
    // The module carries only captions 0 to 99, so it lacks terms.
    const QString module = folder.WriteModule("m.vlg", ModuleHeader() + MarkerEntries(0, 99));
    ASSERT_TRUE(Apply(module));
    // The log holds one write error followed by the missing-terms question. No answer is scripted,
    // yet the module's texts are applied, so Msg(0) shows the marker of caption 61.
    EXPECT_EQ(prompts.log.size(), 2);
    EXPECT_TRUE(prompts.log[0].startsWith("error: Cannot write file"));
    EXPECT_TRUE(prompts.log[1].startsWith("ask: Missing terms error."));
    EXPECT_EQ(Msg(0), "«61»");
}

// A module with all 185 captions is installed without a question: the default file and the record
// are written from it.
TEST_F(ApplyLanguageTest, CompleteModuleIsInstalledWithoutQuestion) {
    const QString module = folder.WriteModule("fr.vlg", ModuleHeader() + MarkerEntries(0, 184));
    ASSERT_TRUE(Apply(module));
    EXPECT_TRUE(prompts.log.isEmpty());
    EXPECT_EQ(Msg(17), "«22» «29» «23»");
    const std::optional<TLanguageArray> installed = ReadDefaultLanguage(DefaultLanguagePath());
    ASSERT_TRUE(installed);
    EXPECT_EQ(installed->size(), 185);
    // The last pair keeps the module's key and marker text, so the installed file holds the
    // module's entries and not the built-in texts.
    EXPECT_EQ(installed->at(184), (TULanguage{"184", "«184»"}));
    EXPECT_EQ(DecodeLanguageInfo(TLanguageFolder::Read(LanguageInfoPath())).language, "French");

    // The next start shows the module's texts.
    MessageTable().Clear();
    // "default" now reads the installed file, so the module's texts survive a restart.
    ASSERT_TRUE(Apply("default"));
    EXPECT_EQ(Msg(0), "«61»");
    EXPECT_TRUE(prompts.log.isEmpty());
}

// Each refused source returns nullopt and logs exactly one message. Nothing is written: the
// default file keeps its bytes, no record appears and the built-in messages stay.
TEST_F(ApplyLanguageTest, RefusedSourcesChangeNothing) {
    // Starting from the built-in messages means Msg(0) below shows that no refused source replaced
    // them.
    UseBuiltInMessages();
    folder.WriteBytes("default.lng", "kept");
    // "cap=x" has no caption number, so the module is refused as a format it does not support.
    const QString bad = folder.WriteModule("bad.vlg", ModuleHeader() + QStringList{"cap=x"});
    // "Default" with a capital D is not taken as the default keyword; it is treated as a file name
    // and reported missing.
    const struct {
        QString source;
        QString message;
    } cases[] = {
        {folder.Path("none.vlg"),
         "plain: Language file \"" + folder.Path("none.vlg") + "\" is missing."},
        {"Default", "plain: Language file \"Default\" is missing."},
        {bad, "error: Language file format not supported"},
    };
    for (const auto& c : cases) {
        prompts.log.clear();
        EXPECT_FALSE(Apply(c.source));
        EXPECT_EQ(prompts.log, QStringList{c.message});
    }
    EXPECT_EQ(Msg(0), "Normal");
    EXPECT_EQ(DefaultBytes(), "kept");
    EXPECT_FALSE(QFileInfo::exists(LanguageInfoPath()));
}

// A module with captions 0 to 179 raises the question. Answering Yes appends the five missing
// captions to the module file, confirmed with a single OK, and the module's own texts are applied.
TEST_F(ApplyLanguageTest, MissingTermsYesCompletesTheModule) {
    const QString module = folder.WriteModule("fr.vlg", ModuleHeader() + MarkerEntries(0, 179));
    const QByteArray before = TLanguageFolder::Read(module);
    prompts.answers = {TAnswer::Yes};
    ASSERT_TRUE(Apply(module));
    EXPECT_EQ(prompts.log, (QStringList{"ask: " + MissingTermsQuestion(module),
                                        "information: " + MissingTermsFixed()}));
    EXPECT_EQ(prompts.buttons, QStringList{"ok"}); // a single OK
    EXPECT_EQ(Msg(77), "«171»");
    EXPECT_EQ(Msg(79), "«175»");
    // The original bytes stay untouched; each appended caption carries its built-in text and ends
    // in CR LF.
    EXPECT_EQ(TLanguageFolder::Read(module),
              before + "cap180=MONTE CARLO SIMULATION RESULTS\r\ncap181=GUM UNCERTAINTY BUDGET\r\n"
                       "cap182=COMPREHENSIVE MATHEMATHICAL MODEL\r\ncap183=QUANTITIES AND "
                       "SIMULATION DATA\r\ncap184=Number of replicates\r\n");
    EXPECT_EQ(DefaultBytes(), BuiltInBytes());
    EXPECT_EQ(DecodeLanguageInfo(TLanguageFolder::Read(LanguageInfoPath())).language, "French");

    // The module is now complete, so a second apply asks nothing.
    prompts.log.clear();
    ASSERT_TRUE(Apply(module));
    EXPECT_TRUE(prompts.log.isEmpty());
}

// Answering No applies the module and takes the missing captions from the built-in table in memory
// only. The file is left as it was, so the next apply asks again, and this time the answer is
// Cancel.
TEST_F(ApplyLanguageTest, MissingTermsNoLeavesTheModuleAndAsksAgain) {
    const QString module = folder.WriteModule("fr.vlg", ModuleHeader() + MarkerEntries(0, 179));
    const QByteArray before = TLanguageFolder::Read(module);
    prompts.answers = {TAnswer::No, TAnswer::Cancel};
    const std::optional<TCaptionList> captions = Apply(module);
    ASSERT_TRUE(captions);
    // Caption 179 is the last one the module carries; caption 180 comes from the built-in table.
    EXPECT_EQ(captions->Text(179), "«179»");
    EXPECT_EQ(captions->Text(180), "MONTE CARLO SIMULATION RESULTS");
    EXPECT_EQ(TLanguageFolder::Read(module), before);
    EXPECT_EQ(DefaultBytes(), BuiltInBytes());

    ASSERT_TRUE(Apply(module));
    EXPECT_EQ(prompts.log, (QStringList{"ask: " + MissingTermsQuestion(module),
                                        "ask: " + MissingTermsQuestion(module)}));
    EXPECT_EQ(TLanguageFolder::Read(module), before);
}

// Pins the full wording of the question, with the module path placed after "Source language file".
TEST_F(ApplyLanguageTest, MissingTermsQuestionText) {
    EXPECT_EQ(MissingTermsQuestion("m.vlg"),
              "Missing terms error. Source language file m.vlg is not update to this version. "
              "Velmora will complete application interface with default (english) terms. \n\n"
              "Want to update source language file with new english terms to be edited?");
}

// English report headings are replaced by captions 172 to 183 of the language. Matching is
// case-sensitive, so the lower-case "mcm results" is left as it is.
TEST(ReportHeadings, AreReplacedByTheLanguagesCaptions) {
    TCaptionList captions;
    for (int i = 0; i < 185; ++i)
        captions.Append(CaptionKey(i), QStringLiteral("«%1»").arg(i));
    const QString page = "<h1>OVERALL SUMMARY RESULTS</h1><p>MCM results|GUM results|Combined "
                         "standard uncertainty|Effective degrees of freedom|Numerical tolerance "
                         "of GUM uncertainty|Difference MCM-GUM|GENERAL RESULTS|MONTE CARLO "
                         "SIMULATION RESULTS|GUM UNCERTAINTY BUDGET|COMPREHENSIVE MATHEMATHICAL "
                         "MODEL|QUANTITIES AND SIMULATION DATA|mcm results</p>";
    EXPECT_EQ(TranslateReportHeadings(page, captions),
              "<h1>«172»</h1><p>«173»|«174»|«175»|«176»|«177»|«178»|«179»|«180»|«181»|«182»|"
              "«183»|mcm results</p>");
    // With the built-in captions every heading maps to itself, so an English page is unchanged.
    EXPECT_EQ(TranslateReportHeadings(page, TCaptionList::BuiltIn()), page);
    // A module's caption is text, never markup of the page.
    TCaptionList markup;
    // A caption is HTML-escaped before it replaces a heading, so its angle brackets and ampersand
    // stay text.
    markup.Append(CaptionKey(179), QStringLiteral("<b>R&D</b>"));
    EXPECT_EQ(TranslateReportHeadings("<h2>GENERAL RESULTS</h2>", markup),
              "<h2>&lt;b&gt;R&amp;D&lt;/b&gt;</h2>");
}

} // namespace
