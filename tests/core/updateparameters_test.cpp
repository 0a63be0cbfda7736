// "Update parameters": the quantity list, carried definitions, sample arrays and grids.

#include "platform/random.h"
#include "projectedits/updateparameters.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "texts/captionlists.h"
#include "texts/captiontable.h"
#include "texts/messagetable.h"

#include <gtest/gtest.h>

namespace {

class UpdateParametersTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseBuiltInMessages();
        SetRandSeed(7);
        names = DistributionListItems(TCaptionList::BuiltIn());
    }

    TUpdateResult Update(const QString& model, int trials = 1000) {
        TUpdateInput input;
        input.modelText = model;
        input.trials = trials;
        input.distributionNames = names;
        input.correlationGrid = grid;
        TUpdateResult r = UpdateParameters(project, input, context, prompts);
        if (r.updated) grid = r.correlationGrid;
        return r;
    }

    void DefineNormal(int index) {
        TParameter& r = project.ParameterList[index];
        r.Distribucion = DistCode::Normal;
        r.Valor = "1";
        r.Par_a = "0.1";
        r.Unidades = "m";
        r.Inicializado = true;
    }

    Project project;
    TInputContext context;
    ScriptedPrompts prompts;
    QStringList names;
    TGridRows grid;
};

} // namespace

TEST_F(UpdateParametersTest, IntermediateQuantities) {
    const TUpdateResult r = Update("y = x + z\r\n\r\nz = 2*w\r\n");
    ASSERT_TRUE(r.updated) << prompts.log.join("|").toStdString();
    EXPECT_EQ(r.modelText, "y = x + z\r\nz = 2*w");
    ASSERT_EQ(project.ParameterList.size(), 4u);
    const QStringList expectedNames{"y", "x", "z", "w"};
    const int expectedCodes[] = {25, 0, 24, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(project.ParameterList[i].Nombre, expectedNames[i]);
        EXPECT_EQ(project.ParameterList[i].Distribucion, expectedCodes[i]);
        // The result and the intermediate quantities are never drawn: they hold no samples.
        EXPECT_EQ(project.ParameterSamples[i].size(), expectedCodes[i] == 0 ? 1000u : 0u);
    }
    EXPECT_EQ(project.SampledTrials, 1000);
    EXPECT_EQ(r.quantityGrid[0], (QStringList{"y", "", "Result"}));
    EXPECT_EQ(r.quantityGrid[2], (QStringList{"z", "", "Interim result"}));
    EXPECT_EQ(r.contributionTable[2][3], "Interim result");
    ASSERT_EQ(r.correlationGrid.size(), 3);
    EXPECT_EQ(r.correlationGrid[0][1], "x");
    EXPECT_EQ(r.correlationGrid[0][2], "w");
    EXPECT_EQ(r.correlationGrid[2][0], "w");
    EXPECT_EQ(r.correlationGrid[1][1], "1");
    EXPECT_EQ(r.correlationGrid[1][2], "0");
    EXPECT_FALSE(project.PostfixModel.isEmpty());
}

TEST_F(UpdateParametersTest, DefinitionsCarriedByExactName) {
    ASSERT_TRUE(Update("y=a*c").updated);
    DefineNormal(1); // a
    project.CorrelationConnected = true;
    project.CalibrationModelOrder = 2;
    project.SimulStats.GUM_interpolation_model = true;
    TUpdateResult r = Update("y=a*b", 2000);
    ASSERT_TRUE(r.updated);
    EXPECT_EQ(project.ParameterList[1].Nombre, "a");
    EXPECT_TRUE(project.ParameterList[1].Inicializado);
    EXPECT_EQ(project.ParameterList[1].Valor, "1");
    EXPECT_EQ(r.quantityGrid[1], (QStringList{"a", "m", "Normal"}));
    // Drawn again at the new trial count.
    EXPECT_EQ(project.ParameterSamples[1].size(), 2000u);
    EXPECT_NE(project.ParameterSamples[1][1999], 0.0);
    EXPECT_GT(project.ParameterList[1].stddev, 0.05);
    EXPECT_FALSE(project.ParameterList[2].Inicializado); // b is new
    EXPECT_EQ(project.ParameterList[2].Nombre, "b");
    EXPECT_FALSE(project.CorrelationConnected);
    EXPECT_EQ(project.CalibrationModelOrder, 0);
    EXPECT_FALSE(project.SimulStats.GUM_interpolation_model);

    r = Update("y=A*b");
    EXPECT_FALSE(project.ParameterList[1].Inicializado); // letter case counts
    EXPECT_EQ(r.symbolTable[1], (QStringList{"A", "", ""}));
}

TEST_F(UpdateParametersTest, RolesChange) {
    ASSERT_TRUE(Update("y=a+k\r\nk=b").updated);
    DefineNormal(1); // a
    // a becomes an intermediate quantity: code 24, its definition not copied.
    ASSERT_TRUE(Update("y=a\r\na=k+b").updated);
    EXPECT_EQ(project.ParameterList[1].Distribucion, 24);
    // k was intermediate and becomes an input: it starts uninitialised.
    ASSERT_TRUE(Update("y=k+a2").updated);
    EXPECT_EQ(project.ParameterList[1].Nombre, "k");
    EXPECT_EQ(project.ParameterList[1].Distribucion, 0);
    EXPECT_FALSE(project.ParameterList[1].Inicializado);
}

TEST_F(UpdateParametersTest, CorrelationCoefficientsFollowTheirPair) {
    ASSERT_TRUE(Update("y=a+b+c").updated);
    grid[1][2] = "0.5";  // a, b
    grid[1][3] = "-0.2"; // a, c
    grid[2][1] = "kept";
    // The same model: every coefficient stays.
    ASSERT_TRUE(Update("y=a+b+c").updated);
    EXPECT_EQ(grid[1][2], "0.5");
    EXPECT_EQ(grid[1][3], "-0.2");
    EXPECT_EQ(grid[2][3], "0");
    EXPECT_EQ(grid[2][1], "kept");
    // c leaves and d comes in before b: the pair a, b keeps its coefficient at its new place.
    ASSERT_TRUE(Update("y=a+d+b").updated);
    ASSERT_EQ(grid[0], (QStringList{"", "a", "d", "b"}));
    EXPECT_EQ(grid[1][2], "0");
    EXPECT_EQ(grid[1][3], "0.5");
    EXPECT_EQ(grid[2][3], "0");
    // A pair whose order turns keeps it too.
    ASSERT_TRUE(Update("y=b+a").updated);
    EXPECT_EQ(grid[1][2], "0.5");
}

// An update of the same inputs gives their grid back as it stands only where rebuilding it
// would: a grid that differs from the rebuilt one anywhere is rebuilt.
TEST_F(UpdateParametersTest, AGridAlreadyOfTheInputsIsRebuiltOnlyWhereItDiffers) {
    const TGridRows built = {{"", "a", "b", "c"},
                             {"a", "1", "0", "0"},
                             {"b", "", "1", "0"},
                             {"c", "", "", "1"}};
    const struct {
        const char* name;
        bool keepCoefficients;
        int row, column; // the cell changed in the grid given (-1: none)
        QString given;
        QString expected; // in that cell of the grid returned
    } cases[] = {
        {"unchanged", false, -1, -1, "", ""},
        {"a coefficient kept", true, 1, 2, "0.5", "0.5"},
        {"a coefficient cleared", false, 1, 2, "0.5", "0"},
        {"the lower triangle", false, 3, 1, "x", "x"},
        {"a diagonal", true, 2, 2, "0.9", "1"},
        {"a heading", true, 0, 2, "q", "b"},
        {"a row heading", false, 2, 0, "q", "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project = Project();
        grid = built;
        if (c.row >= 0) grid[c.row][c.column] = c.given;
        TUpdateInput input;
        input.modelText = "y=a+b+c";
        input.trials = 10;
        input.distributionNames = names;
        input.correlationGrid = grid;
        input.keepCoefficients = c.keepCoefficients;
        const TUpdateResult r = UpdateParameters(project, input, context, prompts);
        ASSERT_TRUE(r.updated);
        TGridRows expected = built;
        if (c.row >= 0) expected[c.row][c.column] = c.expected;
        EXPECT_EQ(r.correlationGrid, expected);
    }
    // A row cut short is filled out; a grid of other inputs is rebuilt for these.
    grid = built;
    grid[2] = QStringList{"b", "0.3"};
    ASSERT_TRUE(Update("y=a+b+c").updated);
    EXPECT_EQ(grid[2], (QStringList{"b", "0.3", "1", "0"}));
    grid = built;
    ASSERT_TRUE(Update("y=c+a").updated);
    EXPECT_EQ(grid, (TGridRows{{"", "c", "a"}, {"c", "1", "0"}, {"a", "", "1"}}));
}

TEST_F(UpdateParametersTest, EveryQuantityKeepsItsUnitAndDescription) {
    ASSERT_TRUE(Update("y=k*a\r\nk=2*b").updated);
    const char* units[] = {"mg", "m", "kg/m3", "s"};
    for (size_t i = 0; i < 4; ++i) {
        project.ParameterList[i].Unidades = units[i];
        project.ParameterList[i].Descripcion = QStringLiteral("about ") + units[i];
    }
    // Unchanged model: output, intermediate and inputs all keep theirs.
    TUpdateResult r = Update("y=k*a\r\nk=2*b");
    ASSERT_TRUE(r.updated);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(project.ParameterList[i].Unidades, units[i]);
        EXPECT_EQ(r.symbolTable[qsizetype(i)],
                  (QStringList{project.ParameterList[i].Nombre, units[i],
                               QStringLiteral("about ") + units[i]}));
        EXPECT_EQ(r.quantityGrid[qsizetype(i)][1], units[i]);
    }
    EXPECT_EQ(project.ParameterList[0].Distribucion, DistCode::Resultado);
    // Roles change: k becomes an input and a an intermediate quantity; the names keep their
    // texts, the codes follow the new model.
    r = Update("y=k*a\r\na=3*b");
    ASSERT_TRUE(r.updated);
    EXPECT_EQ(project.ParameterList[1].Nombre, "k");
    EXPECT_EQ(project.ParameterList[1].Unidades, "m");
    EXPECT_EQ(project.ParameterList[1].Distribucion, 0);
    EXPECT_EQ(project.ParameterList[2].Nombre, "a");
    EXPECT_EQ(project.ParameterList[2].Descripcion, "about kg/m3");
    EXPECT_EQ(project.ParameterList[2].Distribucion, DistCode::Intermedio);
    EXPECT_EQ(project.ParameterList[0].Unidades, "mg");
}

TEST_F(UpdateParametersTest, ModelThatDoesNotParse) {
    ASSERT_TRUE(Update("y=a*b").updated);
    DefineNormal(1);
    project.ModelEditedFlag = true;
    const QStringList postfix = project.PostfixModel;
    const TUpdateResult bad = Update("y=a**b");
    EXPECT_FALSE(bad.updated);
    EXPECT_FALSE(prompts.log.isEmpty());
    EXPECT_TRUE(project.ModelEditedFlag);
    EXPECT_EQ(project.PostfixModel, postfix);
    EXPECT_TRUE(project.ParameterList[1].Inicializado);

    EXPECT_FALSE(Update("").updated);
}

// A run asks for an update unless the model box holds the model in force, empty lines aside
// (the update deletes them, and the box may end its lines otherwise).
TEST_F(UpdateParametersTest, ModelTextInForce) {
    EXPECT_TRUE(ModelTextInForce(project, "")); // nothing typed, nothing in force
    EXPECT_FALSE(ModelTextInForce(project, "l=ls*dth"));
    ASSERT_TRUE(Update("l=ls*dth\r\n\r\nls=2*a").updated);
    const struct {
        const char* text;
        bool inForce;
    } rows[] = {
        {"l=ls*dth\r\nls=2*a", true},
        {"l=ls*dth\nls=2*a\n", true},
        {"\nl=ls*dth\n\n\nls=2*a", true},
        {"l=ls*dtheta\nls=2*a", false}, // a symbol renamed
        {"l=ls*dth\nls=2*a ", false},
        {"l=ls*dth", false},
        {"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ModelTextInForce(project, row.text), row.inForce) << row.text;

    // A model that does not parse leaves the former one in force.
    EXPECT_FALSE(Update("l=ls*(dtheta").updated);
    EXPECT_TRUE(ModelTextInForce(project, "l=ls*dth\nls=2*a"));
    EXPECT_FALSE(ModelTextInForce(project, "l=ls*(dtheta"));
}

// A model of many chained intermediate lines costs memory for its inputs only: 3000 lines at
// M = 10^5 once held 2.4 GB of samples nobody drew.
TEST_F(UpdateParametersTest, ManyIntermediateLinesHoldNoSamples) {
    QString model = QStringLiteral("y=a2999-1");
    for (int i = 2999; i > 1; --i)
        model += QStringLiteral("\r\na%1=a%2+1").arg(i).arg(i - 1);
    model += QStringLiteral("\r\na1=x");
    ASSERT_TRUE(Update(model, 100000).updated) << prompts.log.join("|").toStdString();
    ASSERT_EQ(project.ParameterList.size(), 3001u);
    size_t held = 0;
    for (const TSampleArray& samples : project.ParameterSamples)
        held += samples.capacity();
    EXPECT_EQ(held, 100000u); // x alone
    EXPECT_EQ(project.ParameterSamples[3000].size(), 100000u);
    EXPECT_EQ(project.ParameterList[3000].Nombre, "x");

    // An intermediate quantity that becomes an input gets its array; x, now gone, holds none.
    ASSERT_TRUE(Update("y=a2+a1\r\na2=3", 100000).updated);
    ASSERT_EQ(project.ParameterList.size(), 3u);
    EXPECT_EQ(project.ParameterSamples[2].size(), 100000u);
    EXPECT_EQ(project.ParameterSamples[1].size(), 0u);
}
