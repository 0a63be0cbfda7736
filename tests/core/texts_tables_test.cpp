// The caption table, the merged caption list, the message table and the lists built from them.

#include "texts/captioncompositions.h"
#include "texts/captionlists.h"
#include "texts/captiontable.h"
#include "texts/languagemodule.h"
#include "texts/messagetable.h"

#include "support/gtest_qt.h"

#include <gtest/gtest.h>

namespace {

// Wraps a number in guillemets so a test can tell which caption a composed text came from;
// Marker(39) gives "«39»".
QString Marker(int number) {
    return QStringLiteral("«%1»").arg(number);
}

// Holds one pair per caption position, keyed by CaptionKey(i) with its marker. Since the table
// test asserts that kCaptionCount equals the table size of 185, the list stops before cap185.
TCaptionList MarkerList() {
    TCaptionList list;
    for (int i = 0; i < kCaptionCount; ++i)
        list.Append(CaptionKey(i), Marker(i));
    return list;
}

TEST(CaptionTable, HoldsTheBuiltInTextsInKeyOrder) {
    const TLanguageArray table = BuildCaptionTable();
    // ASSERT rather than EXPECT, so a table of the wrong size stops before the loops below index
    // past its end.
    ASSERT_EQ(table.size(), 185);
    for (int i = 0; i < 185; ++i)
        EXPECT_EQ(table[i].item, QStringLiteral("cap%1").arg(i));

    const struct {
        int number;
        const char* text;
    } cases[] = {
        {0, "Integer"},
        {16, "Cannot run the simulation. Incomplete initialization of parameters"},
        {41, "Start Simulation"},
        {49, "Then, click on \"Update parameters\"."},
        {119, "Von Misses"},
        {157, "Force mean = 0"},
        {163, "Export frequency histogram (100 intervals) as .xls file"},
        {182, "COMPREHENSIVE MATHEMATHICAL MODEL"},
        {184, "Number of replicates"},
    };
    // The number is streamed with each check so a failure names the entry that differs.
    for (const auto& c : cases)
        EXPECT_EQ(table[c.number].txt, QString::fromUtf8(c.text)) << c.number;

    // Shared English texts stay separate entries.
    for (auto [a, b] :
         {std::pair{3, 98}, {6, 47}, {10, 111}, {28, 113}, {70, 131}, {77, 110}, {99, 147}})
        EXPECT_EQ(table[a].txt, table[b].txt) << a << " " << b;

    // A negative index gives an empty string instead of reading outside the table.
    EXPECT_EQ(BuiltInCaption(-1), QString());
    // The extra caption after the reference ones, and nothing beyond.
    EXPECT_EQ(table.size(), kCaptionCount);
    // Index 185 lies one past the table yet still has a built-in text; 186 and above give an empty
    // string.
    EXPECT_EQ(BuiltInCaption(185), "Discard");
    EXPECT_EQ(BuiltInCaption(186), QString());
}

// Append keeps duplicates, so Count is 3, but lookup compares keys without case and returns the
// first match. Text(999) finds the pair keyed "cap999" by its number.
TEST(CaptionList, FirstPairWinsAndKeysIgnoreCase) {
    TCaptionList list;
    list.Append("cap5", "first");
    list.Append("CAP5", "second");
    list.Append("cap999", "never asked");
    EXPECT_EQ(list.Text("cap5"), "first");
    EXPECT_EQ(list.Text("Cap5"), "first");
    EXPECT_EQ(list.Text(999), "never asked");
    EXPECT_EQ(list.Count(), 3);
}

// Complete appends built-in texts from position Count up to 184 and assumes each position holds
// the key of the same number. With 100 pairs it appends cap100..cap184, so Text(100) gives the
// built-in "Ok".
TEST(CaptionList, CompletesByPositionNotByKey) {
    TCaptionList list;
    for (int i = 0; i < 100; ++i)
        list.Append(CaptionKey(i), Marker(i));
    list.Complete();
    ASSERT_EQ(list.Count(), 185);
    EXPECT_EQ(list.Text(99), Marker(99));
    EXPECT_EQ(list.Text(100), "Ok");
    EXPECT_EQ(list.Text(184), "Number of replicates");

    // A source out of order: position 2 is taken to be cap2, so cap1 is never appended.
    TCaptionList gaps;
    gaps.Append("cap0", "zero");
    // This pair sits at position 1, so Complete starts at position 2 and later appends its own
    // cap150. The first pair still wins, so Text(150) stays "hundred fifty".
    gaps.Append("cap150", "hundred fifty");
    gaps.Complete();
    EXPECT_EQ(gaps.Count(), 185);
    EXPECT_EQ(gaps.Pairs()[2].item, "cap2");
    EXPECT_EQ(gaps.Text(150), "hundred fifty");
    // No pair holds cap1: the built-in text stands in.
    EXPECT_EQ(gaps.Text(1), "already exists");
    // A key with no number after "cap", or with other characters before the number, gives an empty
    // string.
    EXPECT_EQ(gaps.Text("cap"), QString());
    EXPECT_EQ(gaps.Text("capx1"), QString());

    // 185 or more pairs: nothing is appended, whatever the keys.
    TCaptionList full;
    // With 185 pairs all keyed cap7, Complete appends nothing. Text(7) is the first pair,
    // Marker(0).
    for (int i = 0; i < 185; ++i)
        full.Append("cap7", Marker(i));
    full.Complete();
    EXPECT_EQ(full.Count(), 185);
    EXPECT_EQ(full.Text(7), Marker(0));
}

// The message table is global, so it is cleared before and after each test to keep one test's
// language from reaching the next.
class MessageTableTest : public ::testing::Test {
protected:
    void SetUp() override { MessageTable().Clear(); }
    void TearDown() override { MessageTable().Clear(); }
};

TEST_F(MessageTableTest, IsEmptyBeforeAnyLanguage) {
    // After a clear, every slot and the out-of-range slots -1 and 101 read empty.
    for (int slot = -1; slot <= 101; ++slot)
        EXPECT_EQ(Msg(slot), QString()) << slot;
}

TEST_F(MessageTableTest, BuiltInTextsComposeAsListed) {
    // Some slots join several built-in captions. For example, slot 21 is caption 26 followed by
    // "...", which gives "wait...".
    UseBuiltInMessages();
    const struct {
        int slot;
        const char* text;
    } cases[] = {
        {0, "Normal"},
        {3, "Cannot run the simulation. Incomplete initialization of parameters"},
        {13, "Degrees of freedom must be integer > 0"},
        {15, "Error of parameters. n must be real > 0 and p must take values between 0 and 1"},
        {16, "Error of parameters. k must be real and take values between 0 and 10"},
        {17, "Error of parameters. Shape must be real > 0"},
        {21, "wait..."},
        {23, "already exists. Do you want to overwrite with updated model?"},
        {28, "Normal (Gaussian)"},
        {35, "Student t"},
        {66, "Error of parameters. Scale must be real > 0"},
        {77, "UNNAMED PROJECT"},
        {78, "Value"},
        {81, "Coverage Factor"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Msg(c.slot), QString::fromUtf8(c.text)) << c.slot;
}

// Each slot reads the right captions in the right order, whatever the language.
TEST_F(MessageTableTest, EverySlotIsBuiltFromItsCaptions) {
    // Starts with kMessageSlots empty strings. Slots listed neither in `single` nor below, such as
    // 10 and 20, are expected to stay empty.
    QStringList expected(kMessageSlots);
    const int single[][2] = {
        {0, 61},   {1, 38},   {2, 63},   {3, 16},   {4, 62},   {5, 78},   {6, 17},   {7, 45},
        {8, 48},   {9, 30},   {11, 57},  {12, 5},   {14, 56},  {18, 59},  {19, 75},  {22, 21},
        {24, 4},   {25, 58},  {26, 53},  {27, 14},  {28, 108}, {29, 109}, {30, 110}, {31, 111},
        {32, 112}, {33, 113}, {34, 114}, {35, 115}, {36, 116}, {37, 117}, {38, 118}, {39, 119},
        {40, 120}, {41, 121}, {42, 122}, {43, 123}, {44, 85},  {45, 86},  {46, 69},  {47, 68},
        {48, 50},  {49, 18},  {50, 71},  {51, 33},  {52, 79},  {53, 70},  {54, 133}, {55, 134},
        {56, 140}, {57, 141}, {58, 142}, {59, 143}, {60, 146}, {61, 149}, {62, 130}, {63, 153},
        {64, 154}, {65, 155}, {67, 160}, {68, 161}, {69, 162}, {70, 163}, {71, 164}, {72, 166},
        {73, 167}, {74, 168}, {75, 169}, {76, 170}, {77, 171}, {78, 79},  {79, 175}, {80, 176},
        {81, 106}};
    for (const auto& s : single)
        expected[s[0]] = Marker(s[1]);
    // Composite slots join captions with the separators shown. With built-in texts, slot 13 (33 +
    // " " + 34) reads "Degrees of freedom must be integer > 0".
    expected[13] = Marker(33) + " " + Marker(34);
    expected[15] = Marker(22) + " " + Marker(25);
    expected[16] = Marker(22) + " " + Marker(24);
    expected[17] = Marker(22) + " " + Marker(29) + " " + Marker(23);
    expected[21] = Marker(26) + "...";
    // Slot 23 joins caption 1 ("already exists") and caption 2 with ". ".
    expected[23] = Marker(1) + ". " + Marker(2);
    expected[66] = Marker(22) + " " + Marker(158) + " " + Marker(23);
    // The caption after the reference ones: a source without it shows its built-in text.
    expected[82] = "Discard";

    // Filling the marker list after the built-in texts checks that Fill overwrites every slot,
    // including the composite ones.
    UseBuiltInMessages(); // a second language must leave nothing of the first
    // MarkerList has no cap185, so kSlotDiscard keeps the built-in "Discard".
    MessageTable().Fill(MarkerList());
    for (int slot = 0; slot < kMessageSlots; ++slot)
        EXPECT_EQ(Msg(slot), expected[slot]) << slot;
    TCaptionList withExtra = MarkerList();
    // Adding cap185 lets the language supply the Discard slot, which then reads Marker(185).
    withExtra.Append(CaptionKey(kCaptionCount), Marker(kCaptionCount));
    MessageTable().Fill(withExtra);
    EXPECT_EQ(Msg(kSlotDiscard), Marker(kCaptionCount));
}

} // namespace

namespace {

TEST(CaptionLists, FollowTheLanguage) {
    // Builds the 20 distribution names from the built-in captions. Another language changes only
    // the items whose captions it supplies.
    const QStringList kinds = DistributionListItems(TCaptionList::BuiltIn());
    ASSERT_EQ(kinds.size(), 20);
    EXPECT_EQ(kinds[0], "Prob. Distribution");
    EXPECT_EQ(kinds[3], "Triangular");
    EXPECT_EQ(kinds[17], "Experimental");
    EXPECT_EQ(kinds[18], "Regression");
    EXPECT_EQ(kinds[19], "U-shaped");

    TCaptionList french;
    // cap111 supplies the fifth uncertainty kind. The other four keep their built-in texts because
    // Complete filled them in.
    french.Append("cap111", "Constante");
    french.Complete();
    EXPECT_EQ(
        UncertaintyKindItems(french),
        (QStringList{"Prob. Distribution", "Normal", "Rectangular", "Triangular", "Constante"}));
    EXPECT_EQ(ShippedModuleNames().size(), 11);
}

// The composition table is looked up by position: every name at its own, each component once,
// and the pieces composed in any script (capitals where asked).
TEST(CaptionCompositions, OneRowPerNameInOrder) {
    // Rows are looked up by position, so row i must carry the enum value i. Because the count is
    // unchanged after removeDuplicates, no two rows share a component.
    const std::vector<TCaptionComposition>& table = CaptionCompositions();
    ASSERT_EQ(table.size(), size_t(kCaptionNameCount));
    QStringList components;
    for (int i = 0; i < kCaptionNameCount; ++i) {
        EXPECT_EQ(int(table[i].name), i);
        components << QLatin1String(table[i].component);
    }
    components.removeDuplicates();
    EXPECT_EQ(components.size(), kCaptionNameCount);

    TCaptionList russian;
    // ResultsStep asks for capitals, and this Cyrillic text checks that upper-casing is not
    // limited to Latin letters.
    russian.Append("cap131", QString::fromUtf8("Результаты"));
    russian.Complete();
    const struct {
        TCaptionName name;
        const char* builtIn;
        const char* composed; // under MarkerList(), or `russian` for the results step
    } cases[] = {
        {TCaptionName::ResultIs, "Result =", "«68» ="},
        {TCaptionName::StudentMean, "Mean (optional)", "«50» («51»)"},
        {TCaptionName::ReadingsXOverS, "Indirect X/S", "«39» X/S"},
        {TCaptionName::ResultsStep, "RESULTS", "РЕЗУЛЬТАТЫ"},
    };
    for (const auto& c : cases) {
        const TCaptionList& other = c.name == TCaptionName::ResultsStep ? russian : MarkerList();
        EXPECT_EQ(ComposeCaption(c.name, TCaptionList::BuiltIn()), QString::fromUtf8(c.builtIn));
        EXPECT_EQ(ComposeCaption(c.name, other), QString::fromUtf8(c.composed));
    }
    // Only reading modes 0 to 4 have a caption name; values outside that range give nullopt.
    EXPECT_EQ(ReadingModeCaptionName(0), TCaptionName::ReadingsDirect);
    EXPECT_EQ(ReadingModeCaptionName(4), TCaptionName::ReadingsSXS);
    EXPECT_EQ(ReadingModeCaptionName(-1), std::nullopt);
    EXPECT_EQ(ReadingModeCaptionName(5), std::nullopt);
}

// The captions in force follow the message table: a language's when one is filled, the
// built-in ones before any and after a clear.
TEST(CaptionCompositions, CaptionsInForceFollowTheLanguage) {
    // This test does not use the fixture, so it clears the global table itself before and after.
    // CaptionInForce then falls back to the built-in captions.
    MessageTable().Clear();
    EXPECT_EQ(CaptionInForce(TCaptionName::ReadingsSX), "Indirect SX");
    MessageTable().Fill(MarkerList());
    EXPECT_EQ(CaptionInForce(TCaptionName::ReadingsSX), "«39» SX");
    // Upper-casing leaves the marker unchanged, so it reads exactly "«131»".
    EXPECT_EQ(CaptionInForce(TCaptionName::ResultsStep), "«131»");
    MessageTable().Clear();
    EXPECT_EQ(CaptionInForce(TCaptionName::ReadingsSX), "Indirect SX");
}

// The built-in texts hold nothing that a module line would lose ("//", trailing blanks).
TEST(CaptionLists, BuiltInModuleReadsBackWhole) {
    // Joins the built-in module lines with CR LF, as a module file would. CheckLanguageText must
    // keep every line, and parsing must give back all 185 pairs of number and built-in text under
    // the language "English".
    const std::optional<QStringList> kept = CheckLanguageText(BuiltInModuleLines().join("\r\n"));
    ASSERT_TRUE(kept);
    const std::optional<TLanguageModule> module = ParseLanguageModule(*kept);
    ASSERT_TRUE(module);
    ASSERT_EQ(module->entries.size(), 185);
    for (int i = 0; i < 185; ++i)
        EXPECT_EQ(module->entries[i], std::make_pair(i, BuiltInCaption(i)));
    EXPECT_EQ(module->language, "English");
}

} // namespace
