// The installed default language: "default.lng", "language.dat" and installing a module.

#include "texts/defaultlanguage.h"

#include "support/gtest_qt.h"
#include "support/languagefiles.h"
#include "support/scriptedprompts.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Four bytes of v in little-endian order, the integer form the default file uses for counts and
// lengths.
QByteArray Int32(qint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A string as the default file stores it: its count of UTF-16 code units, then each unit as low
// byte then high byte. For example, "0" gives a count of 1 followed by 0x30, 0x00.
QByteArray Str(const QString& s) {
    QByteArray b = Int32(qint32(s.size()));
    for (QChar c : s)
        b += char(c.unicode() & 0xFF), b += char(c.unicode() >> 8);
    return b;
}

// The built-in file starts with the pair count 185 and the first pair, and ends with the pair for
// caption 184.
TEST(DefaultLng, BuiltInFileIsByteExact) {
    const QByteArray bytes = EncodeDefaultLanguage(BuiltInDefaultPairs());
    EXPECT_EQ(bytes.size(), 8970);
    EXPECT_TRUE(bytes.startsWith(Int32(185) + Str("0") + Str("Integer")));
    EXPECT_TRUE(bytes.endsWith(Str("184") + Str("Number of replicates")));
}

// Empty keys, empty texts, quotes, equals signs and a character outside the basic plane, written
// as a surrogate pair, all survive encoding and decoding. A bare zero count decodes to an empty
// list, not to a failure.
TEST(DefaultLng, RoundTripsAnyText) {
    const TLanguageArray pairs = {{"0", ""}, {"", "empty key"}, {"7", "日本 \"=\" 𝄞"}};
    const std::optional<TLanguageArray> back = DecodeDefaultLanguage(EncodeDefaultLanguage(pairs));
    EXPECT_EQ(back, pairs);
    EXPECT_EQ(DecodeDefaultLanguage(Int32(0)), std::optional<TLanguageArray>(TLanguageArray{}));
}

// Each case must decode to nullopt: a missing or negative count, a count larger than the data
// holds, a negative or overlong string length, or a cut last text. A damaged file is refused
// rather than partly read.
TEST(DefaultLng, RefusesDamagedData) {
    const QByteArray good = Int32(1) + Str("0") + Str("Integer");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"short count", QByteArray("\x01\x00", 2)},
        {"huge count", Int32(0x7FFFFFFF) + Str("0") + Str("a")},
        {"negative count", Int32(-1)},
        {"count beyond pairs", Int32(2) + Str("0") + Str("Integer")},
        {"negative length", Int32(1) + Int32(-5) + Str("a")},
        {"overlong length", Int32(1) + Str("0") + Int32(0x40000000) + Str("a")},
        {"truncated text", good.left(good.size() - 1)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeDefaultLanguage(c.bytes)) << c.name;
}

// The record is three length-prefixed fields at fixed offsets: language at 0 (21 bytes), country
// at 21 (31 bytes) and author at 52. Unused bytes are zero, and an empty country is written as
// "Unknown".
TEST(LanguageDat, IsOneRecordOfThreeFields) {
    const QByteArray record = EncodeLanguageInfo({"French", "", "Ana"});
    ASSERT_EQ(record.size(), kLanguageInfoSize);
    EXPECT_EQ(record.left(7), QByteArray("\x06"
                                         "French"));
    EXPECT_EQ(record.mid(7, 14), QByteArray(14, '\0'));
    EXPECT_EQ(record.mid(21, 8), QByteArray("\x07"
                                            "Unknown"));
    EXPECT_EQ(record.mid(52, 4), QByteArray("\x03"
                                            "Ana"));

    // The language is cut to at most 20 UTF-8 bytes on whole characters. With two-byte É, ten fit
    // in 20 bytes. With three-byte characters, six fit in 18 and a seventh would need 21. In the
    // last case, 1 byte plus four 4-byte characters gives 17, and a fifth would need 21.
    const struct {
        QString language;
        QString stored;
        int bytes;
    } cuts[] = {
        {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrst", 20},
        {"ÉÉÉÉÉÉÉÉÉÉÉÉ", "ÉÉÉÉÉÉÉÉÉÉ", 20},         // two bytes each
        {"日本語日本語日本語", "日本語日本語", 18}, // three bytes each: a fourth would not fit
        {"a𝄞𝄞𝄞𝄞𝄞𝄞", "a𝄞𝄞𝄞𝄞", 17},                   // a surrogate pair is one character
    };
    for (const auto& c : cuts) {
        const QByteArray r = EncodeLanguageInfo({c.language, "x", "y"});
        // The first byte holds the byte count of the stored language.
        EXPECT_EQ(int(quint8(r[0])), c.bytes) << c.language.toStdString();
        EXPECT_EQ(DecodeLanguageInfo(r).language, c.stored);
    }
    // A length byte larger than the data is not refused: the decoder keeps the bytes that are
    // there, here "abc".
    EXPECT_EQ(DecodeLanguageInfo(QByteArray("\xFF"
                                            "abc",
                                            4))
                  .language,
              "abc");
}

// Each install test gets its own folder and recorded prompts.
class InstallTest : public ::testing::Test {
protected:
    TLanguageFolder folder;
    ScriptedPrompts prompts;
};

// Header values are trimmed, and an empty author is stored as "Unknown". Caption texts keep their
// leading blank (" un"), and entries keep file order, so cap1 is written before cap0.
TEST_F(InstallTest, WritesBothFilesFromTheModule) {
    const QString path = folder.WriteModule(
        "fr.vlg", {"language= French ", "country=France", "author=", "cap1 = un", "cap0=zéro"});
    EXPECT_EQ(InstallLanguageFile(path, prompts), TInstallResult::Installed);
    EXPECT_TRUE(prompts.log.isEmpty());
    EXPECT_EQ(TLanguageFolder::Read(DefaultLanguagePath()),
              Int32(2) + Str("1") + Str(" un") + Str("0") + Str("zéro"));
    const QByteArray info = TLanguageFolder::Read(LanguageInfoPath());
    EXPECT_EQ(info.size(), 103);
    const TLanguageInfo read = DecodeLanguageInfo(info);
    EXPECT_EQ(read.language, "French");
    EXPECT_EQ(read.country, "France");
    EXPECT_EQ(read.author, "Unknown");
}

// Each refusal happens before any write. A bad key, headers out of order and a missing file each
// return Refused with one message, and the old default file and record keep their bytes.
TEST_F(InstallTest, RefusesBeforeWritingAnything) {
    folder.WriteBytes("default.lng", "old default");
    folder.WriteBytes("language.dat", "old info");
    const struct {
        const char* name;
        QStringList lines;
        const char* message;
    } cases[] = {
        {"key.vlg", ModuleHeader() + QStringList{"cap0=a", "escape=x"},
         "error: Language file format not supported"},
        {"order.vlg",
         {"country=F", "language=L", "author=A"},
         "error: Language file format not supported"},
    };
    for (const auto& c : cases) {
        prompts.log.clear();
        EXPECT_EQ(InstallLanguageFile(folder.WriteModule(c.name, c.lines), prompts),
                  TInstallResult::Refused);
        EXPECT_EQ(prompts.log, QStringList{c.message}) << c.name;
    }
    prompts.log.clear();
    EXPECT_EQ(InstallLanguageFile(folder.Path("none.vlg"), prompts), TInstallResult::Refused);
    // The missing-file wording of the install differs from the apply flow's "is missing".
    EXPECT_EQ(prompts.log, QStringList{"plain: Language file \"" + folder.Path("none.vlg") +
                                       "\" does not exists."});
    EXPECT_EQ(TLanguageFolder::Read(DefaultLanguagePath()), "old default");
    EXPECT_EQ(TLanguageFolder::Read(LanguageInfoPath()), "old info");
}

// A product folder that does not exist makes the install return WriteFailed, reported once with
// the default file's path.
TEST_F(InstallTest, ReportsAFolderThatCannotBeWritten) {
    const QString module = folder.WriteModule("fr.vlg", ModuleHeader() + QStringList{"cap0=a"});
    SetProductFolderOverride(folder.Path("missing"));
    EXPECT_EQ(InstallLanguageFile(module, prompts), TInstallResult::WriteFailed);
    EXPECT_EQ(prompts.log,
              QStringList{"error: Cannot write file \"" + DefaultLanguagePath() + "\"."});
}

} // namespace
