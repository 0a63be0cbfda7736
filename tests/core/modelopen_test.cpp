// Opening a model file: the rebuild of the project, refused records, correlation, the reduced
// command-line reader and save -> open -> save.

#include "files/modelcommands.h"
#include "files/modelopen.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "projectedits/curveconnection.h"
#include "support/enginefixture.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "texts/captionlists.h"
#include "texts/messagetable.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

TParameter Output(const QString& name) {
    TParameter p;
    p.Nombre = name;
    p.Distribucion = DistCode::Resultado;
    p.Inicializado = true;
    return p;
}

TModelFileContent ThreeInputModel() {
    TModelFileContent c;
    c.Titulo = "Sum";
    c.Desc = {"one", "two", "three"};
    c.Modelo = {"y=a+b+d"};
    c.Probabilidad = 4;
    c.Iteraciones = 200000;
    TParameter a = Quantity("a", DistCode::Normal, "10", "0.1");
    a.Unidades = "mm";
    a.Descripcion = "first";
    TParameter b = Quantity("b", DistCode::Rectangular, "0", "0.2");
    b.ForzarCero = true;
    TParameter d = Quantity("d", DistCode::Normal, "1", "0.5");
    c.Records = {Output("y"), a, b, d};
    return c;
}

class ModelOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseBuiltInMessages();
        SetRandSeed(11);
        input.trials = 100000;
        input.coverageIndex = 2;
        input.distributionNames = DistributionListItems(TCaptionList::BuiltIn());
    }

    TOpenResult Open(const TModelFileContent& c, TModelFileReader reader = TModelFileReader::Full) {
        return OpenModel(project, c, reader, input, context, prompts);
    }

    const TParameter& Named(const QString& name) {
        for (const TParameter& p : project.ParameterList)
            if (p.Nombre == name) return p;
        throw std::runtime_error("no quantity " + name.toStdString());
    }

    Project project;
    TOpenInput input;
    TInputContext context;
    ScriptedPrompts prompts;
};

} // namespace

// The file's blocks are reordered to d, b, a, y by the two swaps, yet the rebuilt list still
// starts with y, and each quantity keeps the values of its own block.
TEST_F(ModelOpenTest, RebuildsInTheModelsOrderWithEveryInputDrawn) {
    TModelFileContent c = ThreeInputModel();
    // Blocks in another order than the model's symbols keep their definitions.
    std::swap(c.Records[0], c.Records[3]);
    std::swap(c.Records[1], c.Records[2]);
    const TOpenResult r = Open(c);
    // On failure the joined prompt log is printed, so any message the open showed appears in the
    // test output.
    ASSERT_TRUE(r.update.updated) << prompts.log.join('|').toStdString();
    EXPECT_EQ(r.Titulo, "Sum");
    EXPECT_EQ(r.Desc, QStringList({"one", "two", "three"}));
    // The file's 200000 iterations and probability 4 replace the fixture's 100000 and 2, because
    // the Full reader takes the settings from the file.
    EXPECT_EQ(r.trials, 200000);
    EXPECT_EQ(r.coverageIndex, 4);
    ASSERT_EQ(project.ParameterList.size(), 4u);
    EXPECT_EQ(project.ParameterList[0].Nombre, "y");
    EXPECT_EQ(project.ParameterList[0].Distribucion, DistCode::Resultado);
    EXPECT_EQ(Named("a").Valor, "10");
    EXPECT_EQ(Named("a").Unidades, "mm");
    EXPECT_EQ(Named("b").Distribucion, DistCode::Rectangular);
    EXPECT_TRUE(Named("b").ForzarCero);
    EXPECT_TRUE(r.ready);
    EXPECT_EQ(r.firstUninitialised, -1);
    EXPECT_TRUE(r.refused.empty());
    EXPECT_TRUE(r.failures.empty());
    EXPECT_FALSE(r.correlationRead);
    // The grids show the records read.
    EXPECT_EQ(r.update.symbolTable[1], QStringList({"a", "mm", "first"}));
    // There is one sample slot for each quantity, and slot 0 is the output. The loop starts at 1,
    // so it checks only the three inputs, each drawn with the file's 200000 trials.
    ASSERT_EQ(project.ParameterSamples.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        ASSERT_EQ(project.ParameterSamples[i].size(), 200000u);
        EXPECT_GT(project.ParameterList[i].stddev, 0.0);
    }
    // The second value of a is 0.1 and a is normal, so the spread of its 200000 draws must land
    // within 0.002 of 0.1.
    EXPECT_NEAR(Named("a").stddev, 0.1, 0.002);
    EXPECT_EQ(project.SampledTrials, 200000);
}

// Here 2 and 3 are the places of b and d both in the file and in the list. firstUninitialised is 2
// because a, at place 1, still opens.
TEST_F(ModelOpenTest, ARecordItsPageRefusesOpensUninitialised) {
    TModelFileContent c = ThreeInputModel();
    c.Records[2].Par_a = "wide"; // b: not a number
    c.Records[3].Par_a = "";     // d: no uncertainty
    const TOpenResult r = Open(c);
    ASSERT_TRUE(r.update.updated);
    EXPECT_EQ(r.refused, std::vector<int>({2, 3}));
    EXPECT_FALSE(Named("b").Inicializado);
    EXPECT_FALSE(Named("d").Inicializado);
    EXPECT_EQ(Named("b").Par_a, "wide"); // the typed texts stay for the user to mend
    EXPECT_TRUE(Named("a").Inicializado);
    EXPECT_FALSE(r.ready);
    // firstUninitialised is the first place in list order whose quantity is not initialised.
    EXPECT_EQ(r.firstUninitialised, 2);
}

// The seed is fixed again after the fixture's 11, so the stream that the open draws from can be
// replayed below.
TEST_F(ModelOpenTest, EachInputIsDrawnOnceFromItsRecord) {
    TModelFileContent c = ThreeInputModel();
    SetRandSeed(23);
    Open(c);
    // The first draws of the stream are the first input's: a second pass would have moved on.
    TSampleArray expected(200000);
    SetRandSeed(23);
    ASSERT_TRUE(DrawSamples(Named("a"), expected, context));
    EXPECT_EQ(project.ParameterSamples[1], expected);
}

// The message of the draw of a record.
QString DrawError(const TParameter& record) {
    // This gives the message of a failed draw, or an empty string when the draw succeeds. The test
    // then compares against the draw's own text rather than a copy of it.
    std::vector<double> samples(1000);
    try {
        DrawSamples(record, samples, {});
    } catch (const VelmoraError& e) {
        return e.Text();
    }
    return QString();
}

// Once a curve is connected the problems of the regression-kind inputs it defines are gone;
// the others (a quantity still undefined, a block not read) stand.
TEST_F(ModelOpenTest, AConnectedCurveLeavesTheProblemsItDoesNotSettle) {
    // There are three faults: a has an empty value (Par1), d is a regression with no curve (Par3),
    // and a second b block is added as Par4. Problems keep that block order, so d's problem is at
    // index 1.
    TModelFileContent file = ThreeInputModel();
    file.Records[1].Par_a = ""; // a: refused by its page
    file.Records[3] = Quantity("d", DistCode::Regresion, "0", "0.1");
    file.Records[3].Par_b = "B1";
    file.Records.push_back(Quantity("b", DistCode::Normal, "1", "1"));
    const TOpenResult r = Open(file);
    ASSERT_EQ(r.problems.size(), 3);
    EXPECT_EQ(r.problems[1], "Block Par3 (d): There is no connected curve");

    // The five rows hold 1 to 5 in the first column and 3, 5, 7, 9, 11 in the third. Each fills
    // grid.Rows[i] for i from 0 to 4.
    TCalibrationGrid grid;
    for (int i = 0; i < 5; ++i)
        grid.Rows[i] = {QString::number(i + 1), "", QString::number(2 * i + 3), ""};
    const QStringList remaining{
        "Block Par1 (a): a value its distribution needs is empty",
        "Block Par4 (b): block Par2 defines this quantity already; this block is not read"};
    // A curve of fewer fits than the model's trials cannot draw d: its own failure says so.
    const TConnectOutcome few = ConnectCurve(project, grid, r.trials / 2, context);
    ASSERT_TRUE(few.connected);
    ASSERT_EQ(few.failures.size(), 1u);
    EXPECT_FALSE(Named("d").Inicializado);
    // Passing the connection's failures removes d's open problem, because that failure already
    // reports d. The problems of a and of the duplicate b stay.
    EXPECT_EQ(RemainingOpenProblems(r, project, few.failures), remaining);

    // With as many fits as trials, d draws and becomes initialised, and the same two problems
    // remain without any failures passed in.
    const TConnectOutcome enough = ConnectCurve(project, grid, r.trials, context);
    ASSERT_TRUE(enough.connected);
    EXPECT_TRUE(enough.failures.empty());
    EXPECT_TRUE(Named("d").Inicializado);
    EXPECT_EQ(RemainingOpenProblems(r, project), remaining);
}

TEST_F(ModelOpenTest, EveryQuantityThatDoesNotOpenIsNamedWithItsBlockAndCause) {
    const QString noValues =
        "Values have not been entered therefore probability distribution will no be assigned";
    // This turns d into an experimental quantity with the given readings text and "Student t" in
    // Par_b. Each case below picks the readings.
    auto experimental = [](TParameter& d, const char* readings) {
        d.Distribucion = DistCode::Experimental;
        d.Lecturas = readings;
        d.Par_b = "Student t";
    };
    const struct {
        const char* name;
        std::function<void(TParameter&)> damage;
        QString cause;
    } cases[] = {
        {"empty value", [](TParameter& d) { d.Par_a = ""; },
         "a value its distribution needs is empty"},
        {"draw fails", [](TParameter& d) { d = Quantity("d", DistCode::Poisson, "1e19", ""); },
         DrawError(Quantity("d", DistCode::Poisson, "1e19", ""))},
        {"empty reading", [&](TParameter& d) { experimental(d, "Directa\r\n10.1\r\n&\r\n10.2"); },
         noValues + " (#2)"},
        {"one reading", [&](TParameter& d) { experimental(d, "Directa\r\n10.1"); },
         "Degrees of freedom must be integer > 0"},
        {"regression without a curve",
         [](TParameter& d) {
             d = Quantity("d", DistCode::Regresion, "0", "0.1");
             d.Par_b = "B0";
         },
         "There is no connected curve"},
        {"readings beyond the run's range",
         [&](TParameter& d) { experimental(d, "Directa\r\n1e308\r\n1e308"); },
         "The readings of d cannot be used: their value or uncertainty overflows the range of "
         "real numbers."},
        {"mode not the tag's", [&](TParameter& d) { experimental(d, "SX\r\n1\t2\r\n1\t3"); },
         "The readings were entered in the mode \"SX\", but the mode \"Directa\" is chosen: "
         "readings are evaluated only in the mode they were entered in."},
        {"pooled without its degrees of freedom",
         [&](TParameter& d) {
             experimental(d, "Directa\r\n10.1\r\n10.2\r\n10.3");
             d.UsePooled = true;
             d.S_pooled = "0.1";
         },
         kNoPooledDf},
        {"normal pooled without its degrees of freedom",
         [](TParameter& d) {
             d = Quantity("d", DistCode::Normal, "1", "");
             d.UsePooled = true;
             d.S_pooled = "0.1";
             d.df_pooled = " ";
         },
         kNoPooledDf},
    };
    // Each case starts from an empty project and a cleared log and damages only record 3. So the
    // single problem always names Par3 (d), and a must still open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project = Project();
        prompts.log.clear();
        TModelFileContent file = ThreeInputModel();
        c.damage(file.Records[3]);
        const TOpenResult r = Open(file);
        ASSERT_TRUE(r.update.updated);
        EXPECT_EQ(r.problems, QStringList({"Block Par3 (d): " + c.cause}));
        EXPECT_FALSE(Named("d").Inicializado);
        EXPECT_TRUE(Named("a").Inicializado);
        // The grid names no kind for the quantity that is not defined, as its page shows none.
        ASSERT_EQ(r.update.quantityGrid.size(), 4);
        EXPECT_EQ(r.update.quantityGrid[3].value(2), "");
        EXPECT_EQ(r.update.quantityGrid[1].value(2), input.distributionNames[DistCode::Normal]);
        EXPECT_FALSE(r.ready);
        EXPECT_TRUE(prompts.log.isEmpty()); // the caller shows the problems
    }

    // A block of no quantity of the model is named too, as it would be lost on saving.
    TModelFileContent extra = ThreeInputModel();
    extra.Records.push_back(Quantity("z", DistCode::Normal, "1", "1"));
    project = Project();
    EXPECT_EQ(Open(extra).problems,
              QStringList({"Block Par4 (z): no quantity of the model has this name"}));

    // A second block of one name is said and not read, whatever it holds; the first is read.
    const struct {
        bool firstInitialised;
        QString secondValue;
    } twins[] = {{true, "7"}, {false, "7"}, {true, "x"}};
    for (const auto& twin : twins) {
        TModelFileContent file = ThreeInputModel();
        file.Records[1].Inicializado = twin.firstInitialised;
        file.Records.push_back(Quantity("a", DistCode::Normal, twin.secondValue, "1"));
        project = Project();
        const TOpenResult r = Open(file);
        EXPECT_EQ(r.problems,
                  QStringList({"Block Par4 (a): block Par1 defines this quantity already; this "
                               "block is not read"}))
            << twin.secondValue.toStdString();
        // The value 10 and the initialised flag both come from the first a block. This shows the
        // second block is ignored even when the first is uninitialised.
        EXPECT_EQ(Named("a").Valor, "10");
        EXPECT_EQ(Named("a").Inicializado, twin.firstInitialised);
    }

    // The message shows a screenful and counts the rest.
    QStringList many;
    // There are 25 problems, Par0 to Par24.
    for (int i = 0; i < 25; ++i)
        many.append(QString("Block Par%1 (q%1): cause").arg(i));
    // Twenty-two lines come back: one line before the problems, Par0 to Par19 at places 1 to 20,
    // and a last line counting the 5 (25 − 20) that are not shown.
    const QStringList shown = OpenProblemsMessage(many).split('\n');
    ASSERT_EQ(shown.size(), 22);
    EXPECT_EQ(shown[20], "Block Par19 (q19): cause");
    EXPECT_EQ(shown[21], "... and 5 more");
}

TEST_F(ModelOpenTest, AFileThatCannotOpenSaysWhy) {
    QTemporaryDir dir;
    // The valid file is a UTF-8 byte-order mark followed by the SaveAs lines joined with CRLF. The
    // damaged cases below are made by text replacement on a copy of it.
    const QByteArray valid =
        "\xEF\xBB\xBF" +
        BuildModelFileLines(ThreeInputModel(), TInnerTagOrder::SaveAs).join("\r\n").toUtf8();
    // 4096 fixed filler bytes that hold no model tag.
    QByteArray noise(4096, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    // The tag is matched by exact case and only at the start of a line, so the lowercase copy and
    // the copy with a leading space both count as having no %Modelo% block. An empty ParDistrib
    // value for a fails as a conversion of a's integer.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message; // %1: the path
    } cases[] = {
        {"empty.vmd", "", "The file \"%1\" is empty."},
        {"blank.vmd", "\r\n  \r\n", "The file \"%1\" is empty."},
        {"noise.vmd", noise, "The file \"%1\" holds no model: it has no %Modelo% block."},
        {"case.vmd",
         QByteArray(valid).replace("%Modelo%", "%modelo%").replace("%/Modelo%", "%/modelo%"),
         "The file \"%1\" holds no model: it has no %Modelo% block."},
        {"indented.vmd", QByteArray(valid).replace("%Modelo%\r\ny=a+b+d", " %Modelo%\r\ny=a+b+d"),
         "The file \"%1\" holds no model: it has no %Modelo% block."},
        {"distrib.vmd", QByteArray(valid).replace("%ParDistrib%\r\n1\r\n", "%ParDistrib%\r\n\r\n"),
         "ParDistrib of a: '' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        try {
            ReadModelFile(path, TModelFileReader::Full);
            // Reaching this line means the read did not throw, which is a failure.
            ADD_FAILURE() << c.name;
        } catch (const ConvertError& e) {
            // Only messages that contain %1 get the temporary path filled in.
            EXPECT_EQ(e.Text(), c.message.contains("%1") ? c.message.arg(path) : c.message)
                << c.name;
        }
    }
    // A file that does not exist also throws ConvertError.
    EXPECT_THROW(ReadModelFile(dir.filePath("missing.vmd"), TModelFileReader::Full), ConvertError);

    // UTF-16 without a byte-order mark is read as UTF-16.
    const QString utf16 = dir.filePath("utf16.vmd");
    QFile f(utf16);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Little-endian UTF-16 is written with no byte-order mark, so the encoding has to be found
    // from the bytes themselves.
    f.write(QStringEncoder(QStringEncoder::Utf16LE)(
        BuildModelFileLines(ThreeInputModel(), TInnerTagOrder::SaveAs).join("\r\n")));
    f.close();
    EXPECT_EQ(ReadModelFile(utf16, TModelFileReader::Full).Modelo, QStringList({"y=a+b+d"}));
}

// A model saved with a title and no model text (a new model, or one of blank lines) opens as a
// new model with its title, description and settings, over whatever model was open.
TEST_F(ModelOpenTest, AFileOfNoModelTextOpensWithItsTitleAndDescription) {
    // The cases are: no model text with one default record; blank model lines with no records; and
    // no model text with an output record y, which has no quantity to match and is reported as
    // Par0.
    QTemporaryDir dir;
    TParameter blank;
    const struct {
        QStringList model;
        std::vector<TParameter> records;
        QStringList problems;
    } cases[] = {
        {{}, {blank}, {}},
        {{"", "   "}, {}, {}},
        {{}, {Output("y")}, {"Block Par0 (y): no quantity of the model has this name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model.join('|').toStdString());
        // Each draft opens over a loaded three-input model, so the checks below show that the
        // former project is replaced.
        ASSERT_TRUE(Open(ThreeInputModel()).update.updated);
        TModelFileContent content;
        content.Titulo = "Gauge block, draft";
        content.Desc = {"To be modelled", "next week"};
        content.Modelo = c.model;
        content.Probabilidad = 4;
        content.Iteraciones = 300000;
        content.Records = c.records;
        const QString path = dir.filePath("draft.vmd");
        ASSERT_TRUE(SaveModelFile(path, content, TInnerTagOrder::SaveAs));
        prompts.log.clear();
        const std::optional<TOpenResult> opened =
            OpenModelPath(project, path, TModelFileReader::Full, input, context, prompts);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(prompts.log.isEmpty()) << prompts.log.join('|').toStdString();
        EXPECT_EQ(opened->Titulo, content.Titulo);
        EXPECT_EQ(opened->Desc, content.Desc);
        EXPECT_EQ(opened->trials, 300000);
        EXPECT_EQ(opened->coverageIndex, 4);
        EXPECT_EQ(opened->problems, c.problems);
        EXPECT_FALSE(opened->ready);
        // After the open, one blank record and one grid row remain, with no postfix model and no
        // connected correlation.
        EXPECT_EQ(opened->update.quantityGrid.size(), 1);
        EXPECT_EQ(project.ModelFileName, path);
        ASSERT_EQ(project.ParameterList.size(), 1u);
        EXPECT_TRUE(IsBlankRecord(project, 0));
        EXPECT_TRUE(project.PostfixModel.isEmpty());
        EXPECT_FALSE(project.CorrelationConnected);
    }
}

TEST_F(ModelOpenTest, ANegativeWidthIsRefusedByItsPage) {
    TModelFileContent c = ThreeInputModel();
    // A negative width reaches the page check. The problems carry the messages of those pages, in
    // block order.
    c.Records[2].Par_a = "-0.2"; // b: rectangular half-width
    c.Records[3].Par_a = "-0.5"; // d: normal standard deviation
    const TOpenResult r = Open(c);
    ASSERT_TRUE(r.update.updated);
    EXPECT_EQ(r.refused, std::vector<int>({2, 3}));
    EXPECT_FALSE(Named("b").Inicializado);
    EXPECT_FALSE(Named("d").Inicializado);
    EXPECT_FALSE(r.ready);
    EXPECT_EQ(r.problems, QStringList({"Block Par2 (b): half-width of the interval < 0 !!!",
                                       "Block Par3 (d): Standard Deviation < 0 !!!"}));
}

TEST_F(ModelOpenTest, CoefficientsOfTheFormerProjectAreNotInherited) {
    // The window's grid holds a coefficient typed for the former project's a and b.
    input.correlationGrid = {{"", "a", "b"}, {"a", "1", "0.7"}, {"b", "", "1"}};
    const TOpenResult r = Open(ThreeInputModel());
    ASSERT_TRUE(r.update.updated);
    // The new project's a–b cell is 0 even though the names match, so the former grid's typed
    // cells are not carried into the new project.
    EXPECT_EQ(r.update.correlationGrid[1][2], "0");
}

TEST_F(ModelOpenTest, ABadFileChangesNothing) {
    Open(ThreeInputModel());
    const std::vector<TParameter> before = project.ParameterList;
    const TSampleArray samples = project.ParameterSamples[1];
    QString text = BuildModelFileLines(ThreeInputModel(), TInnerTagOrder::SaveAs).join("\r\n");
    // The bad integer belongs to b's block, as the expected message shows. The model is also
    // changed to q=r, so a project built from this text would differ.
    text.replace("%ParDistrib%\r\n2\r\n", "%ParDistrib%\r\nx\r\n");
    text.replace("%Modelo%\r\ny=a+b+d", "%Modelo%\r\nq=r");
    // The conversion error is thrown before the project changes. The names in the list and a's
    // 200000 samples from the first open are compared afterwards.
    try {
        OpenModelText(project, text, TModelFileReader::Full, input, context, prompts);
        FAIL() << "no error";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.Text(), "ParDistrib of b: 'x' is not a valid integer value");
    }
    ASSERT_EQ(project.ParameterList.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(project.ParameterList[i].Nombre, before[i].Nombre);
    EXPECT_EQ(project.ParameterSamples[1], samples);
}

TEST_F(ModelOpenTest, AModelThatDoesNotParseKeepsTheFormerQuantities) {
    Open(ThreeInputModel());
    TModelFileContent c = ThreeInputModel();
    // The model line is left unclosed.
    c.Modelo = {"y=(a+"};
    const TOpenResult r = Open(c);
    // A model that does not parse is reported through a prompt and updates nothing. The four
    // quantities of the earlier open, with a still initialised, stay.
    EXPECT_FALSE(r.update.updated);
    EXPECT_FALSE(prompts.log.isEmpty());
    EXPECT_EQ(project.ParameterList.size(), 4u);
    EXPECT_TRUE(Named("a").Inicializado);
}

TEST_F(ModelOpenTest, TheCorrelationBlockIsConnected) {
    TModelFileContent c = ThreeInputModel();
    c.Correlated = true;
    // A width of 4 means one header row and column plus a, b and d. The three coefficients fill
    // the cells above the diagonal row by row: a–b, a–d, b–d.
    c.CorrelWidth = 4;
    c.CorrelMatrix = {"0.5", "0", "-0.2"};
    const TOpenResult r = Open(c);
    ASSERT_TRUE(r.correlationRead);
    EXPECT_TRUE(r.correlation.connected) << r.correlation.message.toStdString();
    EXPECT_TRUE(project.CorrelationConnected);
    const TGridRows& g = r.update.correlationGrid;
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g[0], QStringList({"", "a", "b", "d"}));
    EXPECT_EQ(g[1][2], "0.5"); // (column 2, row 1)
    EXPECT_EQ(g[1][3], "0");
    EXPECT_EQ(g[2][3], "-0.2");
    // The matrix has no header, so 0 is a, 1 is b and 2 is d. Cell [1][2] is therefore b–d, which
    // is −0.2.
    EXPECT_NEAR(project.CorrelationMatrix[1][2], -0.2, 1e-15);

    EXPECT_FALSE(CorrelationNotApplied(r));
}

// The coefficients a save writes are the cells above the diagonal, row by row; a grid of one
// input or none has none.
TEST_F(ModelOpenTest, TheCoefficientsAreReadAboveTheDiagonalRowByRow) {
    // Each cell is labelled with its row digit then its column digit, so the expected lists spell
    // the positions. Width 4 gives 12, 13, 23; width 3 gives 12; widths 2 and 0 give nothing.
    const auto cell = [](int row, int column) { return QString("%1%2").arg(row).arg(column); };
    const struct {
        int width;
        QStringList coefficients;
    } cases[] = {{0, {}}, {2, {}}, {3, {"12"}}, {4, {"12", "13", "23"}}};
    for (const auto& c : cases)
        EXPECT_EQ(CorrelationCoefficients(c.width, cell), c.coefficients) << c.width;
}

// A correlation the file asks for and that cannot be made names the cell at fault, and the
// headless run stops on it.
TEST_F(ModelOpenTest, ACorrelationThatCannotBeMadeNamesItsCell) {
    // The cases are: NaN in the a–b cell, 2 in the b–d cell, and a block of one coefficient
    // against three cells. In the short case, the failing pair a–d is the second cell.
    const struct {
        QStringList block;
        const char* message;
    } cases[] = {
        {{"NaN", "0", "0"}, "Correlation of a and b: NaN is not a Real number"},
        {{"0.5", "0", "2"}, "Correlation of b and d: Matriz invàlida"},
        // A block shorter than the grid fills what it has and connects nothing.
        {{"0.5"}, "Correlation of a and d: List index out of bounds (1)"},
    };
    for (const auto& c : cases) {
        project = Project();
        TModelFileContent content = ThreeInputModel();
        content.Correlated = true;
        content.CorrelWidth = 4;
        content.CorrelMatrix = c.block;
        const TOpenResult r = Open(content);
        EXPECT_EQ(r.correlation.message, QString::fromUtf8(c.message));
        EXPECT_FALSE(r.correlation.connected);
        EXPECT_FALSE(project.CorrelationConnected);
        EXPECT_TRUE(CorrelationNotApplied(r));
        // The grid still shows the first coefficient read, even though nothing was connected.
        EXPECT_EQ(r.update.correlationGrid[1][2], c.block[0]);
        EXPECT_TRUE(r.ready); // everything before the correlation stays
    }
}

TEST_F(ModelOpenTest, TheCommandLineReaderKeepsTrialsProbabilityAndCorrelation) {
    TModelFileContent full = ThreeInputModel();
    full.Correlated = true;
    full.CorrelWidth = 4;
    // The file carries a correlation block, a Reliability and ModeExp for a, and ForzarCero for b.
    // None of these is kept by the reduced reader.
    full.CorrelMatrix = {"0.5", "0", "0"};
    full.Records[1].Reliability = "90";
    full.Records[1].ModeExp = 2;
    const QString text = BuildModelFileLines(full, TInnerTagOrder::SaveAs).join("\r\n");
    // Trials and coverage are set on the input and differ from the file's 200000 and 4. The
    // CommandLine reader keeps the input's values.
    input.trials = 300000;
    input.coverageIndex = 1;
    const TOpenResult r =
        OpenModelText(project, text, TModelFileReader::CommandLine, input, context, prompts);
    EXPECT_EQ(r.trials, 300000);
    EXPECT_EQ(r.coverageIndex, 1);
    EXPECT_FALSE(r.correlationRead);
    EXPECT_FALSE(project.CorrelationConnected);
    // The empty string and 0 are the defaults that remain once the reduced reader skips these
    // fields.
    EXPECT_EQ(Named("a").Reliability, "");
    EXPECT_EQ(Named("a").ModeExp, 0);
    EXPECT_FALSE(Named("b").ForzarCero);
    EXPECT_TRUE(r.ready);
    EXPECT_EQ(project.SampledTrials, 300000);
}

TEST_F(ModelOpenTest, SaveOpenSaveIsByteIdentical) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TModelFileContent c = ThreeInputModel();
    // Awkward records are included: a becomes experimental with empty readings and uninitialised,
    // and d gets a readings text. Both must be written back unchanged.
    c.Records[1].Distribucion = DistCode::Experimental;
    c.Records[1].Lecturas = "";
    c.Records[1].Inicializado = false;
    c.Records[3].Lecturas = "Directa\r\n&\r\n2";
    // The output's unit and description survive the update that opening runs.
    c.Records[0].Unidades = "mg";
    c.Records[0].Descripcion = "mass found";
    const QString first = dir.filePath("first.vmd");
    ASSERT_TRUE(SaveModelFile(first, c, TInnerTagOrder::SaveAs));
    QString text;
    ASSERT_TRUE(LoadModelFileText(first, text));
    const TOpenResult r =
        OpenModelText(project, text, TModelFileReader::Full, input, context, prompts);
    ASSERT_TRUE(r.update.updated);

    // The second save is built only from what the open returned and from the project, the same
    // path the window's save takes.
    TSaveInput save;
    save.Titulo = r.Titulo;
    save.Desc = r.Desc;
    save.Modelo = SplitLines(r.update.modelText);
    save.Probabilidad = r.coverageIndex;
    save.Iteraciones = r.trials;
    save.SymbolTable = r.update.symbolTable;
    TModelFileContent again = ModelFileContentFrom(project, save);
    // The draws computed each input's stddev; the file stored the one it was saved with.
    for (size_t i = 0; i < again.Records.size(); ++i)
        again.Records[i].stddev = c.Records[i].stddev;
    const QString second = dir.filePath("second.vmd");
    ASSERT_TRUE(SaveModelFile(second, again, TInnerTagOrder::SaveAs));
    QFile f1(first), f2(second);
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly) && f2.open(QIODevice::ReadOnly));
    const QByteArray bytes = f1.readAll();
    // The file begins with the UTF-8 byte-order mark and then the title tag with CRLF, and the
    // second save must match it byte for byte.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF%Titulo%\r\n"));
    EXPECT_EQ(bytes, f2.readAll());
}

TEST_F(ModelOpenTest, AFailedSaveLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("model.vmd");
    ASSERT_TRUE(SaveModelFile(path, ThreeInputModel(), TInnerTagOrder::Save));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    f.close();
    TModelFileContent bad = ThreeInputModel();
    // A description line equal to the closing tag makes the save throw ConvertError.
    bad.Desc = {"%/Desc%"};
    EXPECT_THROW(SaveModelFile(path, bad, TInnerTagOrder::Save), ConvertError);
    // Saving into a folder that does not exist returns false instead of throwing.
    EXPECT_FALSE(SaveModelFile(dir.filePath("missing/folder/model.vmd"), ThreeInputModel(),
                               TInnerTagOrder::Save));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // After both failed saves, the first file still holds the bytes it had before.
    EXPECT_EQ(f.readAll(), old);
}
