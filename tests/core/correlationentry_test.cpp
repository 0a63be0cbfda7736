// The correlation link: checks into a temporary, the factor, and the box that follows it.

#include "projectedits/correlationentry.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

class CorrelationEntry : public ::testing::Test {
protected:
    void SetUp() override {
        UseBuiltInMessages();
        AddInput("a", 2.0);
        AddInput("b", 3.0);
        grid = {{"", "a", "b"}, {"a", "1", "0.5"}, {"b", "", "1"}};
    }

    void AddInput(const QString& name, double stddev) {
        TParameter r;
        r.Nombre = name;
        r.Distribucion = DistCode::Normal;
        r.Valor = "1";
        r.Par_a = QString::number(stddev);
        r.Inicializado = true;
        r.stddev = stddev;
        project.ParameterList.push_back(r);
        project.ParameterSamples.emplace_back(10, 1.0);
    }

    Project project;
    TGridRows grid;
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(CorrelationEntry, ConnectsWithTheFactor) {
    const TCorrelationOutcome o = ConnectCorrelation(project, grid, prompts);
    EXPECT_TRUE(o.connected);
    EXPECT_EQ(o.message, "");
    EXPECT_TRUE(project.CorrelationConnected);
    ASSERT_EQ(project.CholeskyFactor.size(), 2u);
    EXPECT_DOUBLE_EQ(project.CholeskyFactor[0][0], 2.0);
    EXPECT_DOUBLE_EQ(project.CholeskyFactor[0][1], 0.0);
    EXPECT_DOUBLE_EQ(project.CholeskyFactor[1][0], 1.5);
    EXPECT_NEAR(project.CholeskyFactor[1][1], 3 * std::sqrt(0.75), 1e-12);
    EXPECT_EQ(project.CorrelationMatrix[1][0], 0.5);
    EXPECT_EQ(CorrelationButtonCaption(o.connected), "Disconnect");
    EXPECT_EQ(CorrelationButtonCaption(false), "Connect to project");
}

TEST_F(CorrelationEntry, BadCellsAreNamedAndChangeNothing) {
    ASSERT_TRUE(ConnectCorrelation(project, grid, prompts).connected);
    const D2Array matrix = project.CorrelationMatrix, factor = project.CholeskyFactor;
    const struct {
        QString cell, message;
    } cases[] = {
        {"0,5", "Correlation of a and b: 0,5 is not a Real number"},
        {"", "Correlation of a and b:  is not a Real number"},
        {"NaN", "Correlation of a and b: NaN is not a Real number"},
        {"1.2", "Correlation of a and b: Matriz invàlida"},
        {"-1.5", "Correlation of a and b: Matriz invàlida"},
        // A huge cell is quoted by its start and its length.
        {QString(100000, u'7'),
         "Correlation of a and b: " + QString(80, u'7') +
             QString::fromUtf8("… (100000 characters) is not a Real number")},
    };
    for (const auto& c : cases) {
        grid[1][2] = c.cell;
        const TCorrelationOutcome o = ConnectCorrelation(project, grid, prompts);
        EXPECT_EQ(o.message, c.message);
        EXPECT_TRUE(o.connected); // the link stays as it was
        EXPECT_EQ(project.CorrelationMatrix, matrix);
        EXPECT_EQ(project.CholeskyFactor, factor);
    }
}

TEST_F(CorrelationEntry, FailuresLeaveTheLinkOff) {
    // A constant input has no spread: the rows after it divide by its zero pivot.
    AddInput("c", 0.0);
    grid = {
        {"", "c", "a", "b"}, {"c", "1", "0.5", "0.5"}, {"a", "", "1", "0.2"}, {"b", "", "", "1"}};
    TCorrelationOutcome o = ConnectCorrelation(project, grid, prompts);
    EXPECT_FALSE(o.connected);
    EXPECT_EQ(o.message, "Illegal value in correlation matrix");
    EXPECT_FALSE(project.CorrelationConnected);

    // A heading that names no quantity: its message, and the program goes on.
    grid = {{"", "a", "zz"}, {"a", "1", "0.5"}, {"zz", "", "1"}};
    o = ConnectCorrelation(project, grid, prompts);
    EXPECT_FALSE(o.connected);
    EXPECT_FALSE(prompts.log.isEmpty());
    EXPECT_TRUE(prompts.log.last().contains("zz"));

    grid = {{"", "a"}, {"a", ""}};
    o = ConnectCorrelation(project, grid, prompts);
    EXPECT_FALSE(o.connected);
    EXPECT_EQ(grid[1][1], "1");
}

TEST_F(CorrelationEntry, CheckBox) {
    grid[1][2] = "0";
    TCorrelationOutcome o = CorrelationBoxClicked(project, grid, true, prompts);
    EXPECT_TRUE(o.showStep);
    EXPECT_FALSE(o.connected);

    grid[1][2] = "0.3";
    o = CorrelationBoxClicked(project, grid, true, prompts);
    EXPECT_TRUE(o.connected);
    EXPECT_TRUE(project.CorrelationConnected);

    o = CorrelationBoxClicked(project, grid, false, prompts);
    EXPECT_FALSE(o.connected);
    EXPECT_FALSE(project.CorrelationConnected);
}

// A cell written while connected keeps the link only when it still reads as the coefficient the
// link was made of.
TEST_F(CorrelationEntry, EditedCellKeepsTheLinkOnlyWithItsCoefficient) {
    grid[1][2] = "0.9";
    ASSERT_TRUE(ConnectCorrelation(project, grid, prompts).connected);
    const struct {
        qsizetype row, column;
        QString text;
        bool keeps;
    } cases[] = {
        {1, 2, "0.9", true}, {1, 2, " 0.90 ", true}, {1, 2, "0", false}, {1, 2, "0,9", false},
        {1, 2, "", false},   {1, 2, "x", false},     {2, 1, "5", true},  {1, 1, "7", true},
        {0, 2, "zz", true},  {1, 5, "0", false}, // a cell the connected matrix does not have
    };
    for (const auto& c : cases)
        EXPECT_EQ(CorrelationCellKeepsLink(project, c.row, c.column, c.text), c.keeps)
            << c.row << "," << c.column << " " << c.text.toStdString();
    project.CorrelationConnected = false;
    EXPECT_TRUE(CorrelationCellKeepsLink(project, 1, 2, "0"));
}

// A user's edits of the grid: typing over a coefficient breaks the link, Escape on that same cell
// gives it back once every coefficient reads as connected again, and nothing else does.
TEST_F(CorrelationEntry, EscapeGivesBackTheLinkItsCellsTypingBroke) {
    AddInput("c", 1.0);
    grid = {{"", "a", "b", "c"}, {"a", "1", "0.5", "0"}, {"b", "", "1", "0.2"}, {"c", "", "", "1"}};
    ASSERT_TRUE(ConnectCorrelation(project, grid, prompts).connected);
    const auto cell = [this](int row, int column) { return grid[row][column]; };
    TCorrelationLinkEdit broken;
    const auto edit = [&](int row, int column, const QString& text, bool restored) {
        grid[row][column] = text;
        return CorrelationCellEdited(project, broken, row, column, restored, 4, cell);
    };
    const struct {
        int row, column;
        QString text;
        bool restored, changes, connected;
    } steps[] = {
        {1, 2, "0.50", false, false, true}, // reads as the coefficient
        {2, 1, "9", false, false, true},    // below the diagonal: no coefficient
        {1, 2, "5", false, true, false},    // typed over: broken
        {1, 2, "57", false, false, false},  // typing on in the same cell
        {1, 2, "0.5", true, true, true},    // Escape: the link is back
        {1, 3, "0.1", false, true, false},  // broken by another cell
        {1, 2, "0.5", true, false, false},  // Escape elsewhere gives nothing back
        {1, 3, "0", false, false, false},   // typed back by hand: still off
        {1, 3, "0", true, false, false},    // the cell's Escape after it: nothing to give back
        {2, 3, "x", false, false, false},   // typed while off: nothing to break
    };
    for (const auto& s : steps) {
        EXPECT_EQ(edit(s.row, s.column, s.text, s.restored), s.changes)
            << s.row << "," << s.column << " " << s.text.toStdString();
        EXPECT_EQ(project.CorrelationConnected, s.connected) << s.text.toStdString();
    }

    // Broken by typing, then a cell still unlike the link: Escape keeps it off.
    grid[2][3] = "0.2";
    ASSERT_TRUE(ConnectCorrelation(project, grid, prompts).connected);
    broken = {};
    EXPECT_TRUE(edit(1, 2, "5", false));
    grid[2][3] = "0.3"; // written by the program meanwhile
    EXPECT_FALSE(edit(1, 2, "0.5", true));
    EXPECT_FALSE(project.CorrelationConnected);
}
