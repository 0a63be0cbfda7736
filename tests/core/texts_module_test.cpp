// Language module files: the check, entry parsing, encodings and the missing-captions repair.

#include "platform/errors.h"
#include "texts/captiontable.h"
#include "texts/languagemodule.h"

#include "support/gtest_qt.h"
#include "support/languagefiles.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// The three headers in their required order, with CR LF line ends; tests append entries after
// them.
const QString kHeaders = QStringLiteral("language=Fr\r\ncountry=F\r\nauthor=A\r\n");

// CheckLanguageText returns the kept lines, or nullopt when it refuses. Header words are matched
// regardless of case and may follow other text, but they must come first and in the order
// language, country, author. Empty lines and lines starting with a slash are dropped, and text
// from "//" on is cut. A line of spaces, a later line without "cap", or fewer than three lines
// left after dropping refuses the whole text. CR, LF and CR LF all end a line.
TEST(LanguageModuleCheck, DropsCutsAndChecksLines) {
    const struct {
        const char* name;
        QString text;
        std::optional<QStringList> kept;
    } cases[] = {
        {"headers in capitals", "LANGUAGE=Fr\nCountry=F\nAUTHOR=A\nCAP0=a",
         QStringList{"LANGUAGE=Fr", "Country=F", "AUTHOR=A", "CAP0=a"}},
        {"text before a header word", "my language=Fr\ncountry=F\nauthor=A",
         QStringList{"my language=Fr", "country=F", "author=A"}},
        {"headers out of order", "country=F\nlanguage=Fr\nauthor=A", std::nullopt},
        {"fewer than three lines", "language=Fr\ncountry=F\n\n// author=A", std::nullopt},
        {"empty and comment lines dropped", kHeaders + "cap0=a\r\n\r\n// note\r\n/x\r\ncap1=b",
         QStringList{"language=Fr", "country=F", "author=A", "cap0=a", "cap1=b"}},
        {"blank line fails", kHeaders + "cap0=a\r\n   \r\n", std::nullopt},
        {"comment after the text", kHeaders + "cap5=Texte   // c",
         QStringList{"language=Fr", "country=F", "author=A", "cap5=Texte   "}},
        {"address loses its slashes", kHeaders + "cap9=http://x.org",
         QStringList{"language=Fr", "country=F", "author=A", "cap9=http:"}},
        {"// as second character is text", kHeaders + "a// c", std::nullopt},
        {"entry without cap", kHeaders + "cp1=x", std::nullopt},
        {"header comment cut", "language=Fr // fr\ncountry=F\nauthor=A",
         QStringList{"language=Fr ", "country=F", "author=A"}},
        {"CR-only line ends", "language=Fr\rcountry=F\rauthor=A\rcap0=a\r",
         QStringList{"language=Fr", "country=F", "author=A", "cap0=a"}},
        {"LF-only line ends", "language=Fr\ncountry=F\nauthor=A\ncap0=a\n",
         QStringList{"language=Fr", "country=F", "author=A", "cap0=a"}},
        {"nothing at all", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckLanguageText(c.text), c.kept) << c.name;
}

// TryCaptionIndex reads the digits after "cap" and before "=". It accepts any case, leading zeros
// and spaces around the key, and fails on no digits, spaces inside the number or a number too big.
// CaptionText is everything after the first "=", trailing blanks removed and leading ones kept; a
// line without "=" is its own text, so "cap5" reads as number 5, text "cap5".
TEST(LanguageModuleCheck, ParsesKeysAndTexts) {
    const struct {
        const char* line;
        std::optional<int> number;
        const char* text;
    } cases[] = {
        {" cap12  =  Hi", 12, "  Hi"},
        {"cap157=Force mean = 0", 157, "Force mean = 0"},
        {"CAP7=Seven", 7, "Seven"},
        {"cap007=Seven", 7, "Seven"},
        {"cap5=Texte \t", 5, "Texte"},
        {"cap5", 5, "cap5"},
        {"cap3=", 3, ""},
        {"escape=x", std::nullopt, "x"},
        {"cap=x", std::nullopt, "x"},
        {"cap 1 2=x", std::nullopt, "x"},
        {"cap99999999999=x", std::nullopt, "x"},
    };
    for (const auto& c : cases) {
        int number = -1;
        const bool ok = TryCaptionIndex(QString::fromUtf8(c.line), number);
        EXPECT_EQ(ok ? std::optional<int>(number) : std::nullopt, c.number) << c.line;
        EXPECT_EQ(CaptionText(QString::fromUtf8(c.line)), QString::fromUtf8(c.text)) << c.line;
    }
    // The throwing form raises ConvertError where the Try form returns false.
    EXPECT_THROW(CaptionIndex("escape=x"), ConvertError);
    // HeaderValue trims both ends, unlike CaptionText, which keeps leading blanks.
    EXPECT_EQ(HeaderValue("language= French \t"), "French");
    EXPECT_EQ(HeaderValue("author="), "");
}

// A module is read from UTF-8 with or without a BOM, and from UTF-16 LE or BE with its BOM. Bytes
// with no BOM that are not valid UTF-8 are read as Windows-1252, so 0xE7 gives ç and 0x80 gives €.
TEST(LanguageModuleFile, ReadsEveryEncoding) {
    TLanguageFolder folder;
    const QString text = kHeaders + QStringLiteral("cap0=Français ✓\r\n");
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const struct {
        const char* name;
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"utf8", text.toUtf8(), "Français ✓"},
        {"utf8bom", "\xEF\xBB\xBF" + text.toUtf8(), "Français ✓"},
        {"utf16le", "\xFF\xFE" + QByteArray(le(text)), "Français ✓"},
        {"utf16be", "\xFE\xFF" + QByteArray(be(text)), "Français ✓"},
        {"cp1252", (kHeaders + "cap0=Fran").toLatin1() + "\xE7" + "ais \x80", "Français €"},
    };
    for (const auto& c : cases) {
        const TModuleRead read = ReadLanguageModule(folder.WriteBytes(c.name, c.bytes));
        ASSERT_EQ(read.status, TModuleStatus::Ok) << c.name;
        ASSERT_EQ(read.module.entries.size(), 1) << c.name;
        EXPECT_EQ(read.module.entries[0].second, c.expected) << c.name;
        EXPECT_EQ(read.module.language, "Fr") << c.name;
    }
}

// LoadLanguageFile reports Missing for an absent path and for a folder, and BadFormat when the
// line check fails. A bad caption key passes that check; only ReadLanguageModule, which parses the
// keys, refuses it.
TEST(LanguageModuleFile, ReportsMissingAndRefusedFiles) {
    TLanguageFolder folder;
    EXPECT_EQ(LoadLanguageFile(folder.Path("none.vlg")).status, TModuleStatus::Missing);
    EXPECT_EQ(LoadLanguageFile(folder.Path("")).status, TModuleStatus::Missing); // a folder
    EXPECT_EQ(LoadLanguageFile(folder.WriteModule("bad.vlg", {"country=F"})).status,
              TModuleStatus::BadFormat);
    const QString badKey = folder.WriteModule("key.vlg", ModuleHeader() + QStringList{"escape=x"});
    EXPECT_EQ(LoadLanguageFile(badKey).status, TModuleStatus::Ok); // passes the line check
    EXPECT_EQ(ReadLanguageModule(badKey).status, TModuleStatus::BadFormat);
}

// Rebuilds each entry as the "capN=text" line a reader sees, so tests can compare a module before
// and after a repair.
QStringList Entries(const QString& path) {
    QStringList keys;
    for (const auto& [number, text] : ReadLanguageModule(path).module.entries)
        keys.append(CaptionKey(number) + "=" + text);
    return keys;
}

// The repair appends captions 180 to 184 with their built-in texts and CR LF ends. They are
// encoded like the file, in the same UTF-16 byte order and without a second BOM, and every earlier
// byte, comments and blank lines included, is left untouched.
TEST(LanguageModuleRepair, AppendsTheMissingCaptionsInTheFilesEncoding) {
    TLanguageFolder folder;
    const QString body =
        (ModuleHeader() + QStringList{"// translated by hand", ""} + MarkerEntries(0, 179))
            .join("\r\n") +
        "\r\n";
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const QString tail = "cap180=MONTE CARLO SIMULATION RESULTS\r\ncap181=GUM UNCERTAINTY "
                         "BUDGET\r\ncap182=COMPREHENSIVE MATHEMATHICAL MODEL\r\ncap183="
                         "QUANTITIES AND SIMULATION DATA\r\ncap184=Number of replicates\r\n";
    const struct {
        const char* name;
        QByteArray before;
        QByteArray appended;
    } cases[] = {
        {"utf8", body.toUtf8(), tail.toUtf8()},
        {"utf8bom", "\xEF\xBB\xBF" + body.toUtf8(), tail.toUtf8()},
        {"utf16le", "\xFF\xFE" + QByteArray(le(body)), le(tail)},
        {"utf16be", "\xFE\xFF" + QByteArray(be(body)), be(tail)},
        {"cp1252", body.toLatin1(), tail.toLatin1()}, // « and » are single bytes
    };
    for (const auto& c : cases) {
        const QString path = folder.WriteBytes(c.name, c.before);
        const TModuleRead read = ReadLanguageModule(path);
        ASSERT_EQ(read.status, TModuleStatus::Ok) << c.name;
        EXPECT_EQ(AppendMissingCaptions(path, read.module), TModuleRepair::Repaired) << c.name;
        EXPECT_EQ(TLanguageFolder::Read(path), c.before + c.appended) << c.name;
    }
}

// Lacking captions are found by key, not from the last key: the trailing cap5 does not hide that
// 151 to 184 are absent. The file's LF-only ends are kept, and a line end is added before the
// first appended entry because the file has no final one.
TEST(LanguageModuleRepair, AppendsEveryLackingKeyOnce) {
    TLanguageFolder folder;
    // The last entry is cap5 while earlier ones reach cap150; no final line end; LF only.
    const QString path = folder.WriteBytes(
        "m.vlg",
        ((ModuleHeader() + MarkerEntries(0, 150) + QStringList{"cap5=again"}).join("\n")).toUtf8());
    ASSERT_EQ(AppendMissingCaptions(path, ReadLanguageModule(path).module), TModuleRepair::Repaired);
    const QStringList entries = Entries(path);
    // 152 is the 151 entries cap0 to cap150 plus the repeated cap5; 34 is captions 151 to 184.
    EXPECT_EQ(entries.size(), 152 + 34);
    EXPECT_EQ(entries[152], "cap151=Include residuals");
    EXPECT_EQ(entries.last(), "cap184=Number of replicates");
    EXPECT_FALSE(TLanguageFolder::Read(path).contains("\r"));

    // Headers only: every caption, cap0 included.
    const QString empty = folder.WriteModule("e.vlg", ModuleHeader());
    ASSERT_EQ(AppendMissingCaptions(empty, ReadLanguageModule(empty).module),
              TModuleRepair::Repaired);
    // A module of headers only receives all 185 captions, starting with cap0.
    const QStringList all = Entries(empty);
    ASSERT_EQ(all.size(), 185);
    EXPECT_EQ(all[0], "cap0=Integer");
    EXPECT_EQ(all[49], "cap49=Then, click on \"Update parameters\".");
}

// An odd byte count in UTF-16 leaves half a code unit at the end, which the reader ignores, so
// cap0 reads "ab". The repair appends only when completing that half changes no caption: half a
// line end may be completed, half a character may not, and then the file is left byte for byte.
TEST(LanguageModuleRepair, AnOddLengthUtf16ModuleKeepsEveryCaption) {
    TLanguageFolder folder;
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const QString head = ModuleHeader().join("\r\n") + "\r\n";
    const struct {
        const char* name;
        QByteArray bytes; // the last code unit cut in half
        TModuleRepair outcome;
    } cases[] = {
        // "cap0=abc" without the high byte of 'c': padding would revive the 'c'.
        {"le-char", "\xFF\xFE" + QByteArray(le(head + "cap0=abc")).chopped(1),
         TModuleRepair::WouldChangeCaptions},
        // A final LF cut in half: its low byte plus the padding is the LF again.
        {"le-lf", "\xFF\xFE" + QByteArray(le(head + "cap0=ab\r\n")).chopped(1),
         TModuleRepair::Repaired},
        {"be-lf", "\xFE\xFF" + QByteArray(be(head + "cap0=ab\r\n")).chopped(1),
         TModuleRepair::Repaired},
        // Half of a euro sign: its high byte completed would read as another character.
        {"be-char", "\xFE\xFF" + QByteArray(be(head + QString::fromUtf8("cap0=ab€"))).chopped(1),
         TModuleRepair::WouldChangeCaptions},
    };
    for (const auto& c : cases) {
        const QString path = folder.WriteBytes(c.name, c.bytes);
        const TModuleRead read = ReadLanguageModule(path);
        ASSERT_EQ(read.status, TModuleStatus::Ok) << c.name;
        const QStringList before = Entries(path);
        EXPECT_EQ(before[0], "cap0=ab") << c.name;
        EXPECT_EQ(AppendMissingCaptions(path, read.module), c.outcome) << c.name;
        const QByteArray after = TLanguageFolder::Read(path);
        // Whatever the outcome, the original bytes stay at the start of the file.
        EXPECT_TRUE(after.startsWith(c.bytes)) << c.name; // only appended to
        const QStringList entries = Entries(path);
        EXPECT_EQ(entries.mid(0, before.size()), before) << c.name;
        // Repaired means all 185 captions now read; a refusal means the file did not change at
        // all.
        if (c.outcome == TModuleRepair::Repaired) EXPECT_EQ(entries.size(), 185) << c.name;
        else EXPECT_EQ(after, c.bytes) << c.name;
    }
}

TEST(LanguageModuleRepair, AHalfCharacterEndingAHeaderIsNotCompleted) {
    // A module of headers only whose author ends in half a code unit: completing it would
    // change the author the module names.
    TLanguageFolder folder;
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    const QString headers = "language=Fr\r\ncountry=F\r\nauthor=Ab";
    // In the LE case the cut removes the high byte of the final 'b'; in the BE case it removes the
    // low byte of a euro sign after "Ab".
    const QByteArray cases[] = {"\xFF\xFE" + QByteArray(le(headers)).chopped(1),
                                "\xFE\xFF" + QByteArray(be(headers + QString::fromUtf8("€"))).chopped(1)};
    for (const QByteArray& bytes : cases) {
        const QString path = folder.WriteBytes("m.vlg", bytes);
        const TModuleRead read = ReadLanguageModule(path);
        ASSERT_EQ(read.status, TModuleStatus::Ok);
        // The same refusal holds when the half character ends the headers rather than a caption.
        EXPECT_EQ(AppendMissingCaptions(path, read.module), TModuleRepair::WouldChangeCaptions);
        EXPECT_EQ(TLanguageFolder::Read(path), bytes);
    }
}

} // namespace
