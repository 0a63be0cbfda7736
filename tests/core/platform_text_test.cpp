#include "platform/folders.h"
#include "platform/textfile.h"
#include "platform/textutil.h"
#include "support/gtest_qt.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TextUtil, AsciiCaseAndTrimming) {
    EXPECT_EQ(UpperCaseAscii(QString::fromUtf8("año µ")), QString::fromUtf8("AñO µ"));
    EXPECT_EQ(LowerCaseAscii(QString::fromUtf8("ÑAB")), QString::fromUtf8("Ñab"));
    EXPECT_EQ(Trim(QString::fromUtf8("\t a b \r\n")), "a b");
    // A no-break space is no blank for trimming.
    EXPECT_EQ(Trim(QString::fromUtf8("\u00A0x ")), QString::fromUtf8("\u00A0x"));
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
}

TEST(TextUtil, QuotedValueKeepsMessagesShort) {
    const QString clef = QString::fromUtf8("\U0001D11E"); // two UTF-16 units
    const struct {
        QString value, quoted;
    } cases[] = {
        {"", ""},
        {"1.2.3", "1.2.3"},
        {QString(80, u'x'), QString(80, u'x')},
        {QString(81, u'x'), QString(80, u'x') + QString::fromUtf8("… (81 characters)")},
        {QString(100000000, u'7'),
         QString(80, u'7') + QString::fromUtf8("… (100000000 characters)")},
        // Characters are counted as a reader counts them, a pair of two units as one, and
        // never cut in half.
        {QString(79, u'x') + clef + "y",
         QString(79, u'x') + clef + QString::fromUtf8("… (81 characters)")},
        {clef.repeated(80), clef.repeated(80)},
        {clef.repeated(100), clef.repeated(80) + QString::fromUtf8("… (100 characters)")},
        {QString(80, u'x') + clef, QString(80, u'x') + QString::fromUtf8("… (81 characters)")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedValue(c.value), c.quoted) << c.value.size();
}

TEST(TextUtil, UpperCaseByUnicode) {
    const std::pair<const char*, const char*> cases[] = {
        {"Définition du modèle", "DÉFINITION DU MODÈLE"},
        {"Dados da simulação", "DADOS DA SIMULAÇÃO"},
        {"Данные моделирования", "ДАННЫЕ МОДЕЛИРОВАНИЯ"},
        {"ελληνικά ς", "ΕΛΛΗΝΙΚΆ Σ"},
        {"ǆ ǅ", "Ǆ Ǆ"},
        // No single capital: kept, so the text keeps its length.
        {"straße", "STRAßE"},
        // Outside the basic plane, in a surrogate pair.
        {"\U00010428x", "\U00010400X"},
        {"日本語 123", "日本語 123"},
    };
    for (const auto& [text, upper] : cases) {
        const QString result = UpperCaseText(QString::fromUtf8(text));
        EXPECT_EQ(result, QString::fromUtf8(upper)) << text;
        EXPECT_EQ(result.size(), QString::fromUtf8(text).size()) << text;
    }
    // A lone surrogate stays as it was.
    const QString lone = QString(QChar(0xD801)) + u'a';
    EXPECT_EQ(UpperCaseText(lone), QString(QChar(0xD801)) + u'A');
}

TEST(TextFile, DecodingByMarkAndFallback) {
    const QString text = QString::fromUtf8("ñ€x");
    EXPECT_EQ(DecodeText(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
    EXPECT_EQ(DecodeText(text.toUtf8()), text);
    QByteArray le("\xFF\xFE", 2);
    for (QChar c : text)
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    EXPECT_EQ(DecodeText(le), text);
    QByteArray be("\xFE\xFF", 2);
    for (QChar c : text)
        be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    EXPECT_EQ(DecodeText(be), text);
    // Not valid UTF-8: Windows-1252.
    EXPECT_EQ(DecodeText(QByteArray("\xF1\x80x")), text);
    // UTF-16 without a mark is known by its NUL bytes.
    const QString model = QString::fromUtf8("%Modelo%\r\ny=a·b\r\n%/Modelo%\r\n");
    EXPECT_EQ(DecodeText(QStringEncoder(QStringEncoder::Utf16LE)(model)), model);
    EXPECT_EQ(DecodeText(QStringEncoder(QStringEncoder::Utf16BE)(model)), model);
    EXPECT_EQ(DetectTextEncoding(QStringEncoder(QStringEncoder::Utf16BE)(model)).encoding,
              TTextEncoding::Utf16Be);
    // A few stray NULs among other bytes are no UTF-16.
    const QByteArray binary("ab\0cdefgh\0ijklmnopq", 20);
    EXPECT_EQ(DetectTextEncoding(binary).encoding, TTextEncoding::Utf8);
}

TEST(TextFile, LineSplitting) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").isEmpty());
}

TEST(TextFile, AtomicWritesWithCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    ASSERT_TRUE(WriteTextLines(path, {"a", QString::fromUtf8("ñ")}, true));
    QByteArray bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF"
                                "a\r\n\xC3\xB1\r\n"));
    ASSERT_TRUE(WriteTextLines(path, {"b"}, false));
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, QByteArray("b\r\n"));
    // A write into a missing folder fails and creates nothing.
    EXPECT_FALSE(WriteTextLines(dir.filePath("missing/f.txt"), {"x"}, false));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/f.txt")));
}

TEST(Folders, ProductFolderIsNeverTheRoot) {
    const QString folder = ProductFolder();
    EXPECT_TRUE(folder.endsWith("Velmora/"));
    EXPECT_FALSE(QDir(folder).isRoot());
    SetProductFolderOverride("/tmp/x");
    EXPECT_EQ(ProductFolder(), "/tmp/x/");
    SetProductFolderOverride(QString());
    EXPECT_EQ(GetSpecialFolder(0x05), QString());
}

TEST(TextUtil, SingleLineTextDropsPastedLineEnds) {
    const struct {
        QString text;
        int cursor;
        QString kept;
        int keptCursor;
    } cases[] = {
        {"10.5\r\n", 6, "10.5", 4}, // a spreadsheet cell with its line end
        {"10.5\n", 5, "10.5", 4},
        {"ab10.5\r\ncd", 8, "ab10.5cd", 6}, // pasted into the middle: its line end goes
        {"one\r\ntwo", 8, "one two", 7},    // two lines become one
        {"one\n\ntwo\r", 9, "one two", 7},  // a run of breaks is one blank
        {"a\tb\tc", 5, "a b c", 5},         // cells of a row
        {"a\rb", 0, "a b", 0},
        {"plain", 2, "plain", 2},
        {"", 0, "", 0},
    };
    for (const auto& c : cases) {
        int cursor = c.cursor;
        EXPECT_EQ(SingleLineText(c.text, cursor), c.kept) << c.text.toStdString();
        EXPECT_EQ(cursor, c.keptCursor) << c.text.toStdString();
    }
}
