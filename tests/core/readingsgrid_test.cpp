// The readings grid without its window: held text to cells and back, the check.

#include "projectedits/readingsgrid.h"
#include "projectedits/readingstext.h"
#include "support/gtest_qt.h"

#include <gtest/gtest.h>

TEST(ReadingsGrid, ColumnsAndHeadings) {
    const struct {
        int mode;
        QStringList headings;
    } cases[] = {
        {0, {"Nº", "L"}},
        {1, {"Nº", "Standard", "L"}},
        {2, {"Nº", "Standard", "L", "L", "Standard"}},
        {3, {"Nº", "Standard", "L"}},
        {4, {"Nº", "Standard", "L", "Standard"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadingGridColumns(c.mode), c.headings.size()) << c.mode;
        EXPECT_EQ(ReadingGridHeadings(c.mode, "L", "Standard"), c.headings) << c.mode;
    }
}

TEST(ReadingsGrid, TextRoundTrip) {
    const TReadingCells direct{{"10.1"}, {""}, {"10.3"}};
    const QString text = ReadingsTextFromCells(ReadingMode::Directa, direct);
    EXPECT_EQ(text, "Directa\r\n10.1\r\n&\r\n10.3");
    EXPECT_EQ(ReadingCellsFromText(text, ReadingMode::Directa, 3), direct);

    const TReadingCells sx{{"1", "2"}, {"3", ""}};
    EXPECT_EQ(ReadingsTextFromCells(ReadingMode::SX, sx), "SX\r\n1\t2\r\n3\t&");
    EXPECT_EQ(ReadingCellsFromText("SX\r\n1\t2\r\n3\t&", ReadingMode::SX, 2), sx);

    // A cell that would split or vanish on reading back stays one cell.
    const TReadingCells odd{{"1 2", "say \"x\""}, {"a\tb", "\"q"}};
    EXPECT_EQ(ReadingCellsFromText(ReadingsTextFromCells(ReadingMode::XS, odd), ReadingMode::XS, 2),
              odd);
}

TEST(ReadingsGrid, BlanksAroundAReadingAreNotStored) {
    // What the window lets through, the evaluation takes: " 10.1" is a number in both.
    const TReadingCells typed{{" 10.1"}, {"10.3\t"}, {" 10.2 "}};
    EXPECT_EQ(FirstInvalidReading(typed), std::nullopt);
    EXPECT_EQ(ReadingsTextFromCells(ReadingMode::Directa, typed),
              "Directa\r\n10.1\r\n10.3\r\n10.2");
    // A cell of blanks is an empty cell.
    EXPECT_EQ(ReadingsTextFromCells(ReadingMode::Directa, {{"  "}}), "Directa\r\n&");
    EXPECT_EQ(ReadingsTextFromCells(ReadingMode::SX, {{" 1", "2 "}}), "SX\r\n1\t2");
    // A text stored quoted by an earlier version reads as the window shows it.
    EXPECT_EQ(ReadingCellsFromText("Directa\r\n\" 10.1\"\r\n10.3", ReadingMode::Directa, 2),
              (TReadingCells{{" 10.1"}, {"10.3"}}));
    EXPECT_EQ(ReadingValue("\" 10.1\"", ReadingMode::Directa), 10.1);
    EXPECT_EQ(ReadingValues({"Directa", " 10.1", "10.3"}, 2, ReadingMode::Directa),
              (std::vector<double>{10.1, 10.3}));
}

TEST(ReadingsGrid, HeldTextShownOnlyWhenItFits) {
    const TReadingCells empty3(3, QStringList{""});
    // Only the tag and one row; another mode's tag; no text at all.
    EXPECT_EQ(ReadingCellsFromText("Directa\r\n5", ReadingMode::Directa, 3), empty3);
    EXPECT_EQ(ReadingCellsFromText("SX\r\n1\t2\r\n3\t4", ReadingMode::Directa, 3), empty3);
    EXPECT_EQ(ReadingCellsFromText("", ReadingMode::Directa, 3), empty3);
    // Fewer rows than held lines, extra fields, missing fields; memo lines end in LF.
    EXPECT_EQ(ReadingCellsFromText("SXS\n1\t2\t3\t4\n5\n7\t8\t9", ReadingMode::SXS, 2),
              (TReadingCells{{"1", "2", "3"}, {"5", "", ""}}));
    EXPECT_EQ(ReadingCellsFromText("Directa\r\n1\r\n2", ReadingMode::Directa, 4),
              (TReadingCells{{"1"}, {"2"}, {""}, {""}}));
}

TEST(ReadingsGrid, FirstInvalidReading) {
    EXPECT_EQ(FirstInvalidReading({{"1", ""}, {"", "2e3"}}), std::nullopt);
    EXPECT_EQ(FirstInvalidReading({{"1", "2"}, {"10,5", "x"}}), (TCellPos{1, 2}));
    EXPECT_EQ(FirstInvalidReading({{" 1 ", "nan"}}), (TCellPos{2, 1}));
    EXPECT_EQ(NotAValidNumberMessage("10,5"), QString::fromUtf8("10,5 no es un número válido."));
}
