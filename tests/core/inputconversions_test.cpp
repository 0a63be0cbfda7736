// Unit words, the reliability/degrees-of-freedom conversions and ReadingsText parsing.

#include "projectedits/advancedoptions.h"
#include "projectedits/readingstext.h"
#include "projectedits/units.h"
#include "platform/errors.h"
#include "support/gtest_qt.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// NormalizeUnit is checked row by row. Micro words in any ASCII case become the µ prefix, and a 2
// or 3 after a unit becomes a power sign, so "kg·m2/s2" gives "kg·m²/s²". "M2" keeps its digit,
// and "microlitros2" keeps its word with only the power raised.
TEST(Units, MicroWordsAndPowers) {
    const struct {
        const char16_t* typed;
        const char16_t* stored;
    } cases[] = {
        {u"Microlitros", u"µl"},
        {u"µl", u"µl"},
        {u"MIKROMETER", u"µm"},
        {u"micrómetro", u"µm"},
        {u"MICRÓMETRO", u"MICRÓMETRO"}, // only A-Z ignore their case
        {u"microgramos", u"µg"},
        {u"m/s2", u"m/s²"},
        {u"km2", u"km²"},
        {u"M2", u"M2"},
        {u"kg·m2/s2", u"kg·m²/s²"},
        {u"m2m2", u"m²m²"},
        {u"m²", u"m²"},
        {u"ft3/in2", u"ft³/in²"},
        {u"yd3", u"yd³"},
        {u"microlitros2", u"microlitros²"},
        {u"", u""},
    };
    // Streaming the typed text names the row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeUnit(QString::fromUtf16(c.typed)), QString::fromUtf16(c.stored))
            << QString::fromUtf16(c.typed).toStdString();
}

// StoreUnit returns the normalised text even where the index has no record: index 5 in a list of
// two stores nothing but still yields "m²".
TEST(Units, ReachTheRecordAtOnce) {
    Project p;
    p.ParameterList.resize(2);
    EXPECT_EQ(StoreUnit(p, 1, "Microlitros"), QString::fromUtf16(u"µl"));
    EXPECT_EQ(p.ParameterList[1].Unidades, QString::fromUtf16(u"µl"));
    EXPECT_EQ(StoreUnit(p, 5, "m2"), QString::fromUtf16(u"m²")); // no record: nothing stored
    StoreSymbolTexts(p, 0, "kg", "mass");
    EXPECT_EQ(p.ParameterList[0].Descripcion, "mass");
    // An index of -1 has no record; the call must leave the list untouched without failing.
    StoreSymbolTexts(p, -1, "kg", "mass");
}

// A missing file gives neither names nor fault. An unreadable path gives the fault text with the
// path, and no names.
TEST(Units, ListFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("units.ini");
    // No file: no names, and nothing to say.
    EXPECT_TRUE(LoadUnitList(path).names.isEmpty());
    EXPECT_TRUE(LoadUnitList(path).fault.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The leading bytes and the CRLF line ends must not reach the names: the list read back holds
    // just the three units.
    f.write("\xEF\xBB\xBFm\r\n\xC2\xB5m\r\nkg\r\n");
    f.close();
    EXPECT_EQ(LoadUnitList(path).names, (QStringList{"m", QString::fromUtf16(u"µm"), "kg"}));
    EXPECT_TRUE(LoadUnitList(path).fault.isEmpty());
    // There but not readable (a folder of that name reads as no file can): said, no names.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(dir.path()).mkdir("units.ini"));
    const TUnitList folder = LoadUnitList(path);
    EXPECT_TRUE(folder.names.isEmpty());
    EXPECT_EQ(folder.fault, QStringLiteral("Cannot open file \"%1\". The unit editor offers no "
                                           "list of units.")
                                .arg(path));
}

// Each row is ν typed, the reliability R shown, and ν read back from R. R is whole, so the trip is
// not exact: 1 gives 29 and back 0, and 100 gives 93 and back 102. 10 and 50 come back unchanged.
TEST(AdvancedOptions, DegreesOfFreedomRoundTrip) {
    // ν typed, R shown, ν left in the entry once R has rewritten it.
    const int table[][3] = {{1, 29, 0},     {2, 50, 2},      {3, 59, 2},   {5, 68, 4},
                            {7, 73, 6},     {10, 78, 10},    {30, 87, 29}, {50, 90, 50},
                            {100, 93, 102}, {1000, 98, 1250}};
    for (const auto& row : table) {
        const QString r = ReliabilityFromDf(QString::number(row[0]));
        EXPECT_EQ(r, QString::number(row[1])) << row[0];
        EXPECT_EQ(DfFromReliability(r), QString::number(row[2])) << row[0];
    }
}

// Reliabilities of 100 and above all give 1000000 degrees of freedom. Empty entries pass through
// empty both ways, and ClampReliability caps a typed value at 100.
TEST(AdvancedOptions, ReliabilityTyped) {
    EXPECT_EQ(DfFromReliability("50"), "2");
    EXPECT_EQ(DfFromReliability("90"), "50");
    EXPECT_EQ(DfFromReliability("95"), "200");
    EXPECT_EQ(DfFromReliability("99"), "5000");
    EXPECT_EQ(DfFromReliability("100"), "1000000");
    EXPECT_EQ(DfFromReliability("120"), "1000000");
    EXPECT_EQ(DfFromReliability(""), "");
    EXPECT_EQ(ReliabilityFromDf(""), "");
    EXPECT_EQ(ClampReliability("120"), "100");
    EXPECT_EQ(ClampReliability("99"), "99");
    EXPECT_EQ(ClampReliability(""), "");
}

TEST(AdvancedOptions, BadEntriesRaiseThePlatformErrors) {
    // Below one degree of freedom there is no reliability: the entry empties, nothing divides.
    EXPECT_EQ(ReliabilityFromDf("0"), "");
    EXPECT_EQ(ReliabilityFromDf("-3"), "");
    // An eleven-digit entry raises ConvertError in both directions instead of emptying.
    EXPECT_THROW(ReliabilityFromDf("99999999999"), ConvertError);
    EXPECT_THROW(DfFromReliability("99999999999"), ConvertError);
}

// Fields split on runs of spaces, tabs and other control characters, and surrounding blanks are
// dropped. A quoted field keeps its spaces, a doubled quote inside it stands for one quote, and a
// quote left open takes the rest of the line.
TEST(ReadingsText, Fields) {
    for (const char* line : {"1 2", "1\t\t2", "1\t2",
                             "\x01"
                             "1\x1f 2\t"})
        EXPECT_EQ(SplitReadingFields(line), (QStringList{"1", "2"})) << line;
    EXPECT_EQ(SplitReadingFields("1.5\t2.5"), (QStringList{"1.5", "2.5"}));
    EXPECT_EQ(SplitReadingFields("  1 \t\t 2  "), (QStringList{"1", "2"}));
    EXPECT_EQ(SplitReadingFields("3\t&"), (QStringList{"3", "&"}));
    EXPECT_EQ(SplitReadingFields("\"a b\"\t\"say \"\"hi\"\"\""),
              (QStringList{"a b", "say \"hi\""}));
    EXPECT_EQ(SplitReadingFields("\"open"), (QStringList{"open"}));
    EXPECT_TRUE(SplitReadingFields(" \t ").isEmpty());
}

// The numbers trace as SX 1,10 → 9, XS 4,10 → 2.5 and SXS 1,10,3 → 8. A zero divisor and an
// overflowing difference raise MathError; a comma decimal or a missing field raises ConvertError.
TEST(ReadingsText, ValuesByMode) {
    EXPECT_DOUBLE_EQ(ReadingValue("10.1", ReadingMode::Directa), 10.1);
    EXPECT_DOUBLE_EQ(ReadingValue("1\t10", ReadingMode::SX), 9);
    EXPECT_DOUBLE_EQ(ReadingValue("1\t10\t12\t3", ReadingMode::SXXS), 9);
    EXPECT_DOUBLE_EQ(ReadingValue("4\t10", ReadingMode::XS), 2.5);
    EXPECT_DOUBLE_EQ(ReadingValue("1\t10\t3", ReadingMode::SXS), 8);
    EXPECT_THROW(ReadingValue("0\t10", ReadingMode::XS), MathError);
    EXPECT_THROW(ReadingValue("1,5", ReadingMode::Directa), ConvertError);
    EXPECT_THROW(ReadingValue("1", ReadingMode::SX), ConvertError); // X missing
    EXPECT_THROW(ReadingValue("1e308\t-1e308", ReadingMode::SX), MathError);
    // Tags match exactly, case included, so "directa" is unknown and gives -1.
    EXPECT_EQ(ReadingModeOfTag("X/S"), ReadingMode::XS);
    EXPECT_EQ(ReadingModeTag(ReadingMode::Directa), "Directa");
    EXPECT_EQ(ReadingModeOfTag("directa"), -1);
}
