// Blocks pasted into a grid and copied out of one, without the widget: the one parser every
// grid pastes through, and where each field of a block lands.
#include "projectedits/gridpaste.h"
#include "support/gtest_qt.h"

#include <gtest/gtest.h>

namespace {

using Writes = std::vector<TCellText>;

// Data cells from column 1 and row 1 take values.
bool DataCell(int col, int row) {
    return col >= 1 && row >= 1;
}

TEST(GridPaste, Blocks) {
    struct Case {
        const char* name;
        QString clipboard;
        TPasteFields fields;
        std::vector<QStringList> block;
    };
    const Case cases[] = {
        {"tabs keep empty fields, blanks trimmed",
         "1\t\t 3 \r\n",
         TPasteFields::Tabs,
         {{"1", "", "3"}}},
        {"CR alone ends a line; a final line end adds none",
         "1\r2\r",
         TPasteFields::Tabs,
         {{"1"}, {"2"}}},
        {"blank inside a field kept at tabs", "1 2\t3", TPasteFields::Tabs, {{"1 2", "3"}}},
        {"readings split at blanks, & empty, quotes group",
         "a\tb\r\nc d\n&\t\"e f\"",
         TPasteFields::Readings,
         {{"a", "b"}, {"c", "d"}, {"", "e f"}}},
        {"no text: no block", "", TPasteFields::Tabs, {}},
        {"no text: no block (readings)", "", TPasteFields::Readings, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PastedBlock(c.clipboard, c.fields), c.block) << c.name;
}

TEST(GridPaste, WhereFieldsLand) {
    // A grid of 5 columns (row numbers + 4) and 4 rows (headings + 3); column 2 greyed.
    const auto greyed2 = [](int col, int row) { return DataCell(col, row) && col != 2; };
    const auto upper = [](int col, int row) { return row >= 1 && row < col; };
    struct Case {
        const char* name;
        std::vector<QStringList> block;
        int col, row;
        TTakesValue takes;
        bool passOver;
        Writes writes;
    };
    const Case cases[] = {
        {"each field under its cell",
         {{"1", "", "3"}},
         1,
         1,
         DataCell,
         false,
         {{1, 1, ""}, {1, 1, "1"}, {2, 1, ""}, {3, 1, "3"}}},
        {"beyond the last column and row dropped",
         {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g"}},
         4,
         2,
         DataCell,
         false,
         {{4, 2, ""}, {4, 2, "a"}, {4, 3, "c"}}},
        {"a greyed column passed over: X then Y",
         {{"1", "3.1"}, {"2", "4.9"}},
         1,
         1,
         greyed2,
         true,
         {{1, 1, ""}, {1, 1, "1"}, {3, 1, "3.1"}, {1, 2, "2"}, {3, 2, "4.9"}}},
        {"without passing over, the greyed cell drops its field",
         {{"1", "3.1", "0.1"}},
         1,
         1,
         greyed2,
         false,
         {{1, 1, ""}, {1, 1, "1"}, {3, 1, "0.1"}}},
        {"passed over to the last column, the rest dropped",
         {{"1", "2", "3", "4"}},
         3,
         1,
         greyed2,
         true,
         {{3, 1, ""}, {3, 1, "1"}, {4, 1, "2"}}},
        {"the diagonal and below dropped",
         {{"0.1", "0.2"}, {"0.3", "0.4"}},
         2,
         1,
         upper,
         false,
         {{2, 1, ""}, {2, 1, "0.1"}, {3, 1, "0.2"}, {3, 2, "0.4"}}},
        {"empty block writes nothing", {}, 3, 3, DataCell, false, {}},
        {"on a heading nothing is written", {{"x"}}, 1, 0, DataCell, false, {}},
        {"a current cell that takes no value keeps its text",
         {{"x", "y"}},
         2,
         1,
         greyed2,
         false,
         {{3, 1, "y"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PastedCells(c.block, c.col, c.row, 5, 4, c.takes, c.passOver), c.writes)
            << c.name;
}

TEST(GridPaste, CopiedBlock) {
    auto cell = [](int c, int r) { return QString(QChar(u'a' + (r - 1) * 3 + (c - 1))); };
    EXPECT_EQ(CopiedBlock(cell, 1, 1, 2, 2), "a\tb\r\nd\te\r\n");
    EXPECT_EQ(CopiedBlock(cell, 3, 2, 3, 2), "f\r\n");
    // What is copied pastes back cell for cell.
    EXPECT_EQ(PastedBlock(CopiedBlock(cell, 1, 1, 3, 2), TPasteFields::Tabs),
              (std::vector<QStringList>{{"a", "b", "c"}, {"d", "e", "f"}}));
    // A column that takes no value is left out, so that a paste passing over it puts every
    // field back in the cell it came from.
    const TTakesValue notColumn2 = [](int c, int) { return c != 2; };
    const QString copied = CopiedBlock(cell, 1, 1, 3, 2, notColumn2);
    EXPECT_EQ(copied, "a\tc\r\nd\tf\r\n");
    EXPECT_EQ(PastedCells(PastedBlock(copied, TPasteFields::Tabs), 1, 1, 4, 3, notColumn2, true),
              (std::vector<TCellText>{
                  {1, 1, ""}, {1, 1, "a"}, {3, 1, "c"}, {1, 2, "d"}, {3, 2, "f"}}));
}

} // namespace
