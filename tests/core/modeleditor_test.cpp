// The model editor's rules: palette insertions, scroll bars by line count and width, the title
// placeholder.

#include "projectedits/modeleditor.h"
#include "projectedits/symboltable.h"
#include "support/gtest_qt.h"

#include <gtest/gtest.h>

TEST(ModelEditor, PaletteInsertion) {
    EXPECT_EQ(PaletteInsertion("SQRT", "x+1"), "SQRT(x+1)");
    EXPECT_EQ(PaletteInsertion("LN", ""), "LN()");
    EXPECT_EQ(PaletteInsertion("PI", "x+1"), "PI");
    EXPECT_EQ(PaletteInsertion("REG_Y", "t"), "REG_Y(t)");
}

TEST(ModelEditor, PaletteTable) {
    const auto functions = PaletteFunctions();
    ASSERT_EQ(functions.size(), kPaletteFunctionCount);
    EXPECT_STREQ(functions[0].caption, "abs");
    EXPECT_STREQ(functions[6].name, "PI");
    EXPECT_STREQ(functions[7].name, "SIN");
    EXPECT_STREQ(functions[15].name, "ARCSIN");
    EXPECT_STREQ(functions[22].caption, "acoth");
    int curves = 0;
    for (const TPaletteFunction& f : functions)
        curves += f.curve ? 1 : 0;
    EXPECT_EQ(curves, 4);
    EXPECT_TRUE(functions[23].curve);
    EXPECT_STREQ(functions[26].name, "ORD2_X");
}

TEST(ModelEditor, ScrollBars) {
    const struct {
        const char* text;
        int widest;
        TScrollBars bars;
    } cases[] = {
        {"a\nb\nc\nd\ne", 100, {false, false}},
        {"a\nb\nc\nd\ne\n", 100, {true, false}}, // the caret's empty last line is a line
        {"a\nb\nc\nd\ne\nf", 100, {true, false}},
        {"a\r\nb\r\nc\r\nd\r\ne\r\nf", 100, {true, false}},
        {"a\nb\nc\nd\ne\nf", 717, {true, true}},
        {"y=a", 900, {false, true}},
        {"", 0, {false, false}},
        // One bar takes the room of a line, or of its own thickness, and the other follows.
        {"a\nb\nc\nd\ne", 717, {true, true}},
        {"a\nb\nc\nd", 717, {false, true}},
        {"a\nb\nc\nd\ne\nf", 701, {true, true}},
        {"a\nb\nc\nd\ne\nf", 700, {true, false}},
    };
    for (const auto& c : cases) {
        const int lines = static_cast<int>(QString(c.text).count(u'\n')) + 1;
        EXPECT_EQ(ModelScrollBars(lines, c.widest, 16), c.bars) << c.text;
    }
}

TEST(SymbolTable, RowStates) {
    Project project;
    EXPECT_EQ(QuantityRowState(project, 1), TRowState::Plain); // no quantity list

    project.ParameterList.resize(4);
    project.ParameterList[0].Distribucion = DistCode::Resultado;
    project.ParameterList[0].Inicializado = true;
    project.ParameterList[1].Distribucion = DistCode::Normal;
    project.ParameterList[1].Inicializado = true;
    project.ParameterList[2].Distribucion = DistCode::Intermedio;
    project.ParameterList[2].Inicializado = true;
    EXPECT_EQ(QuantityRowState(project, 0), TRowState::Plain); // headings
    EXPECT_EQ(QuantityRowState(project, 1), TRowState::Derived);
    EXPECT_EQ(QuantityRowState(project, 2), TRowState::Input);
    EXPECT_EQ(QuantityRowState(project, 3), TRowState::Derived);
    EXPECT_EQ(QuantityRowState(project, 4), TRowState::Plain); // not initialised
    EXPECT_EQ(QuantityRowState(project, 5), TRowState::Plain);
}

TEST(SymbolTable, EveryRowKindStaysReadable) {
    EXPECT_NEAR(ContrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(0x777777, 0x777777), 1.0, 1e-12);
    // White text on the derived rows' selection colour was the fault: about 1.3 : 1.
    EXPECT_LT(ContrastRatio(0xFFFFFF, 0xDEE2E7), 1.5);
    for (TRowState state : {TRowState::Plain, TRowState::Input, TRowState::Derived})
        for (bool selected : {false, true}) {
            const TRowColours look = RowColours(state, selected);
            EXPECT_GE(ContrastRatio(look.text, look.background), 4.5)
                << int(state) << (selected ? " selected" : "");
        }
    // The designed backgrounds stay.
    EXPECT_EQ(RowColours(TRowState::Derived, true).background, 0xDEE2E7u);
    EXPECT_EQ(RowColours(TRowState::Input, false).background, 0xECF9EDu);
    EXPECT_EQ(RowColours(TRowState::Plain, true).text, 0x000080u);
}
