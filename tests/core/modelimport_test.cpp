// Import of foreign ".smu" models: the cleaning of values, the component types, the reading
// modes, a whole file converted and opened, and the faults that refuse a file.

#include "engine/simulationrun.h"
#include "files/modelcommands.h"
#include "files/modelfile.h"
#include "files/modelimport.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "support/smallmodelfile.h"
#include "texts/messagetable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

QString Golden(const char* name) {
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/golden/") + QLatin1String(name);
}

// A foreign text from lines (CR LF between them).
QString Foreign(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A file of one component of the given keys, named "x".
QString OneComponent(const QStringList& keys) {
    return Foreign(QStringList{"Comp=1", "Comp[0]=x", "[COMP 0]"} + keys);
}

QString Block(const QString& text, int n = 0) {
    return ConvertImportComponents(text, n).join(QStringLiteral("\r\n"));
}

// The message ImportModelText refuses the text with; empty when it converts.
QString ImportFault(const QString& text) {
    try {
        ImportModelText(text);
    } catch (const ConvertError& e) {
        return e.Text();
    }
    return QString();
}

} // namespace

TEST(ModelImport, CleaningOfValues) {
    const QString text = Foreign({
        "Title='It''s a \\title'",
        "Description=3",
        "D1='First '",
        "D2=second=part",
        "D3='\\third'",
        "Model=2",
        "M1='y = a×b'",
        "M2=z = a·b\\",
        "Comp[0]='x_'",
        "Comp[1]=y__",
        "Unit='m\\s'",
        "Empty=",
    });
    const struct {
        const char* key;
        QString value;
    } cases[] = {
        {"Title", "It''s a \\title"}, // apostrophes at the ends only; backslashes kept
        {"Description", "First second=partthird\r\n"}, // joined, no separator
        {"Model", "y = a*b\r\nz = a*b\r\n"}, // "×" and "·" become "*"; backslash removed
        {"Comp[0]", "x"},                    // one final underscore
        {"Comp[1]", "y_"},
        {"Unit", "ms"},
        {"Empty", ""},
        {"Missing", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadImportValue(text, QLatin1String(c.key)), c.value) << c.key;

    EXPECT_EQ(TextAfterSeparator("a=b=c", u'='), "b=c");
    EXPECT_EQ(TextAfterSeparator("abc", u'='), "");
    EXPECT_EQ(ReadComponentCount(Foreign({"Comp= 12"})), 12);
    EXPECT_THROW(ReadComponentCount(Foreign({"Comps=2"})), ConvertError);
}

TEST(ModelImport, ComponentTypes) {
    struct Case {
        QStringList keys;
        const char* distrib;
        const char* valor;
        const char* parA;
        const char* parB;
    };
    const Case cases[] = {
        {{"Type=Result"}, "25", "", "0", "0"},
        {{"Type=Temp"}, "24", "", "0", "0"},
        {{"Type=TypBNormal", "Vnom=10", "Uexp=0.2", "Fcov=2"}, "1", "10", "0.1", "0"},
        {{"Type=TypBNormal", "Vnom=1,5", "Uexp=0,3", "Fcov=3"}, "1", "1.5", "0.1", "0"},
        {{"Type=TypBRectang", "Vnom=2", "Hlim=0,5"}, "2", "2", "0.5", "0"},
        {{"Type=TypBTriangl", "Vnom=3", "Hlim=0.25"}, "3", "3", "0.25", "0"},
        {{"Type=TypBUShaped", "Vnom=4", "Hlim=1"}, "19", "4", "1", "0"},
        {{"Type=TypASum", "Vnom=5", "Ustd=0.01"}, "1", "5", "0.01", "0"},
        {{"Type=Const", "Vnom=9.81"}, "4", "9.81", "0", "0"},
    };
    for (const Case& c : cases) {
        const QString block = Block(OneComponent(c.keys));
        const std::string what = c.keys.join(' ').toStdString();
        EXPECT_EQ(ReadTagLine("ParDistrib", block), c.distrib) << what;
        EXPECT_EQ(ReadTagLine("ParValor", block), c.valor) << what;
        EXPECT_EQ(ReadTagLine("Par_a", block), c.parA) << what;
        EXPECT_EQ(ReadTagLine("Par_b", block), c.parB) << what;
        EXPECT_EQ(ReadTagLine("ParGrados", block), "100000") << what;
        EXPECT_EQ(ReadTagLine("ParInit", block), "T") << what;
        EXPECT_TRUE(ReadTagLine("ParModeExp", block).isEmpty()) << what;
        EXPECT_FALSE(block.contains("%ParLecturas%")) << what;
    }

    // The block's lines in their order, names and texts cleaned; the section's opening line
    // may carry more text.
    const QString text = Foreign({"Comp=1", "Comp[0]='g_'", "xx [COMP 0] gravity", "Unit='m/s\\2'",
                                  "Definition=local", "Type=Const", "Vnom=9.81"});
    EXPECT_EQ(ConvertImportComponents(text, 0),
              QStringList({"%Par0%",           "%ParNombre%",     "g",
                           "%/ParNombre%",     "%ParUnidad%",     "m/s2",
                           "%/ParUnidad%",     "%ParDesc%",       "local",
                           "%/ParDesc%",       "%ParDistrib%",    "4",
                           "%/ParDistrib%",    "%ParValor%",      "9.81",
                           "%/ParValor%",      "%Par_a%",         "0",
                           "%/Par_a%",         "%Par_b%",         "0",
                           "%/Par_b%",         "%ParGrados%",     "100000",
                           "%/ParGrados%",     "%ParInit%",       "T",
                           "%/ParInit%",       "%ParSensib%",     "0",
                           "%/ParSensib%",     "%ParSpooled%",    "",
                           "%/ParSpooled%",    "%ParUsePooled%",  "",
                           "%/ParUsePooled%",  "%ParForzarCero%", "F",
                           "%/ParForzarCero%", "%ParModeExp%",    "",
                           "%/ParModeExp%",    "%ParStdDev%",     "0",
                           "%/ParStdDev%",     "%/Par0%"}));
    EXPECT_TRUE(ConvertImportComponents(text, 1).isEmpty());
}

TEST(ModelImport, ReadingModes) {
    struct Case {
        int count;
        int mode;
        const char* tag;
        QStringList rows;
        const char* degrees;
    };
    const QString r[] = {"1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0"};
    const auto tab = [](std::initializer_list<QString> cells) {
        return QStringList(cells).join(u'\t');
    };
    const Case cases[] = {
        {3, 0, "Directa", {r[0], r[1], r[2]}, "2"},
        {5, 1, "SX", {tab({r[0], r[1]}), tab({r[2], r[3]}), r[4]}, "1"}, // round(2.5) = 2
        {7, 1, "SX", {tab({r[0], r[1]}), tab({r[2], r[3]}), tab({r[4], r[5]}), r[6]}, "3"},
        {8, 2, "SXXS", {tab({r[0], r[1], r[2], r[3]}), tab({r[4], r[5], r[6], r[7]})}, "1"},
        {10,
         2,
         "SXXS",
         {tab({r[0], r[1], r[2], r[3]}), tab({r[4], r[5], r[6], r[7]}), tab({r[8], r[9]})},
         "1"}, // round(2.5) = 2
        {4, 3, "X/S", {tab({r[0], r[1]}), tab({r[2], r[3]})}, "1"},
        {6, 4, "SXS", {tab({r[0], r[1], r[2]}), tab({r[3], r[4], r[5]})}, "1"},
    };
    for (const Case& c : cases) {
        QStringList keys{"Type=TypAExper", QStringLiteral("Reading=%1").arg(c.count),
                         QStringLiteral("Mode=%1").arg(c.mode)};
        for (int k = c.count - 1; k >= 0; --k) // any order in the section
            keys.append(
                QStringLiteral("Reading[%1]=%2").arg(k).arg(QString(r[k]).replace('.', ',')));
        const QString block = Block(OneComponent(keys));
        const std::string what =
            QStringLiteral("%1 in mode %2").arg(c.count).arg(c.mode).toStdString();
        EXPECT_EQ(ReadTagBlock("ParLecturas", block),
                  (QStringList{c.tag} + c.rows).join("\r\n") + "\r\n")
            << what;
        EXPECT_EQ(ReadTagLine("ParGrados", block), c.degrees) << what;
        EXPECT_EQ(ReadTagLine("ParModeExp", block), QString::number(c.mode)) << what;
        EXPECT_EQ(ReadTagLine("ParUsePooled", block), "F") << what;
        EXPECT_EQ(ReadTagLine("ParSpooled", block), "0") << what;
    }
}

TEST(ModelImport, ReadingsGiveTheInputItsMeanAndUncertainty) {
    UseBuiltInMessages();
    // Complete rows: the mean and u of the mean, as the readings page would apply them.
    QString block = Block(OneComponent({"Type=TypAExper", "Reading=4", "Mode=1", "Reading[0]=1",
                                        "Reading[1]=11", "Reading[2]=2", "Reading[3]=14"}));
    EXPECT_EQ(ReadTagLine("ParValor", block), "11");
    EXPECT_EQ(ReadTagLine("Par_a", block), "1"); // differences 10 and 12: s = sqrt(2), u = 1
    EXPECT_EQ(ReadTagLine("Par_b", block), "Student t");

    // A missing reading is held as "&", the later ones keep their places; such readings and a
    // pooled input (whose pooled degrees of freedom the file lacks) keep the file's values.
    block = Block(
        OneComponent({"Type=TypAExper", "Reading=3", "Mode=0", "Reading[0]=1", "Reading[2]=3"}));
    EXPECT_EQ(ReadTagBlock("ParLecturas", block), "Directa\r\n1\r\n&\r\n3\r\n");
    EXPECT_EQ(ReadTagLine("ParValor", block), "0");
    EXPECT_EQ(ReadTagLine("Par_a", block), "");
    EXPECT_EQ(ReadTagLine("Par_b", block), "");
    block = Block(OneComponent(
        {"Type=TypAPooled", "Sp=0,02", "Reading=2", "Mode=0", "Reading[0]=1", "Reading[1]=2"}));
    EXPECT_EQ(ReadTagLine("ParSpooled", block), "0.02");
    EXPECT_EQ(ReadTagLine("ParUsePooled", block), "T");
    EXPECT_EQ(ReadTagLine("ParValor", block), "0");
}

TEST(ModelImport, FaultsNameTheComponentAndKey) {
    const QStringList normal{"Type=TypBNormal", "Vnom=1", "Uexp=0.2"};
    const struct {
        QString text;
        const char* message;
    } cases[] = {
        {Foreign({"Comp=two"}), "Comp: 'two' is not a valid integer value"},
        {Foreign({"Comp=-1"}), "Comp: '-1' is not a component count"},
        {Foreign({"Description=x"}), "Description: 'x' is not a valid integer value"},
        {Foreign({"Model=3", "M1=y=a", "Comp=0"}),
         "Model: the file ends before the 3 lines it announces"},
        {OneComponent(normal + QStringList{"Fcov=0"}),
         "Fcov of x: Floating point division by zero"},
        {OneComponent(normal + QStringList{"Fcov=k"}),
         "Fcov of x: 'k' is not a valid floating point value"},
        {OneComponent({"Type=Const", "Vnom=1.2.3"}),
         "Vnom of x: '1.2.3' is not a valid floating point value"},
        {OneComponent({"Type=Const"}), "Vnom of x: '' is not a valid floating point value"},
        {OneComponent({"Type=TypAExper", "Reading=many", "Mode=0"}),
         "Reading of x: 'many' is not a valid integer value"},
        {OneComponent({"Type=TypAExper", "Reading=100000000", "Mode=0"}),
         "Reading of x: '100000000' is not a reading count of this component"},
        {OneComponent({"Type=TypAExper", "Reading=1", "Mode=5", "Reading[0]=1"}),
         "Mode of x: '5' is not a reading mode (0 to 4)"},
        {OneComponent({"Type=TypAExper", "Reading=1", "Mode=0", "Reading[0]=1 2"}),
         "Reading[0] of x: '1 2' is not a valid floating point value"},
        {OneComponent({"Type=TypC"}), "Type of x: 'TypC' is not a known component type"},
        {OneComponent({"Type=Const", "Vnom=" + QString(1000000, u'1') + "x"}),
         "Vnom of x: '1111111111111111111111111111111111111111111111111111111111111111111111111111"
         "1111… (1000001 characters)' is not a valid floating point value"},
        {Foreign({"Comp=2", "[COMP 0]", "Type=Result", "[COMP 2]", "Type=Temp"}),
         "Component 1: the file has no section [COMP 1]"},
        {Foreign({"Model=1", "M1=%/Modelo%", "Comp=0"}),
         "Model holds the line '%/Modelo%', which the model file reserves."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportFault(c.text), QString::fromUtf8(c.message))
            << c.text.left(100).toStdString();
    // An unnamed component is named by its number.
    EXPECT_EQ(ImportFault(Foreign({"Comp=1", "[COMP 0]", "Type=Const", "Vnom=v"})),
              "Vnom of component 0: 'v' is not a valid floating point value");
}

// A component's name is quoted as its values are: a huge name never makes a huge message.
TEST(ModelImport, AHugeComponentNameIsQuotedInFaults) {
    const QString name = QString(10000000, u'n');
    const QString quoted = QString(80, u'n') + QString::fromUtf8("… (10000000 characters)");
    const struct {
        QStringList keys;
        QString message;
    } cases[] = {
        {{"Type=TypC"}, "Type of " + quoted + ": 'TypC' is not a known component type"},
        {{"Type=Const", "Vnom=v"},
         "Vnom of " + quoted + ": 'v' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        const QString fault =
            ImportFault(Foreign(QStringList{"Comp=1", "Comp[0]=" + name, "[COMP 0]"} + c.keys));
        EXPECT_EQ(fault, c.message);
        EXPECT_LT(fault.size(), 200);
    }
}

// Sections out of order overlap: each runs to the next number's line, wherever that stands.
// A component takes its keys from its own section, found without scanning it, and all
// components together announce no more readings than the file has lines.
TEST(ModelImport, SectionsOutOfOrder) {
    const QString text = Foreign({"Comp=3", "[COMP 0]", "Type=Temp", "[COMP 2]", "Unit=two",
                                  "Type=Temp", "[COMP 1]", "Unit=one", "Type=Temp"});
    EXPECT_EQ(ReadTagLine("ParUnidad", Block(text, 0)), "two"); // section 0 runs to [COMP 1]
    EXPECT_EQ(ReadTagLine("ParUnidad", Block(text, 1)), "one");
    EXPECT_EQ(ReadTagLine("ParUnidad", Block(text, 2)), "two"); // and on to the end

    // Many components in reverse order: every section runs to the end of the file.
    const int count = 20000;
    QStringList lines{QStringLiteral("Comp=%1").arg(count)};
    for (int n = count - 1; n >= 0; --n)
        lines << QStringLiteral("[COMP %1]").arg(n) << "Type=Temp";
    lines << "Unit=kg";
    const QStringList blocks = SplitLines(ImportModelText(Foreign(lines)));
    EXPECT_EQ(blocks.count("%/Par19999%"), 1);
    EXPECT_EQ(blocks.count("kg"), count);

    // Each count fits its long section, but together they announce the square of the file.
    QStringList readings{"Comp=400"};
    for (int n = 399; n >= 0; --n)
        readings << QStringLiteral("[COMP %1]").arg(n) << "Type=TypAExper"
                 << "Mode=0" << QStringLiteral("Reading=%1").arg(4 * n + 4);
    // 1,601 lines: components 0 to 26 take 1,512 readings, component 27 asks for 112 more.
    EXPECT_EQ(ImportFault(Foreign(readings)),
              "Reading of component 27: '112' is not a reading count of this component");
}

// A file of the foreign program's kind (Windows-1252, no byte-order mark) converts to the
// golden model text, opens with every input defined and runs to the expected result.
TEST(ModelImport, GoldenFileConvertsOpensAndRuns) {
    UseBuiltInMessages();
    QString foreign, golden;
    ASSERT_TRUE(ReadTextFile(Golden("import_gauge_block.smu"), foreign));
    if (qEnvironmentVariableIsSet("VELMORA_WRITE_GOLDEN")) {
        QFile f(Golden("import_gauge_block.vmd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ImportModelText(foreign).toUtf8());
    }
    ASSERT_TRUE(ReadTextFile(Golden("import_gauge_block.vmd"), golden));
    EXPECT_TRUE(foreign.contains(QStringLiteral("Ls×alpha×dT")));
    EXPECT_TRUE(foreign.contains(QStringLiteral("1/°C")));
    EXPECT_EQ(ImportModelText(foreign), golden);

    Project project;
    ScriptedPrompts prompts;
    SetRandSeed(11);
    const TOpenResult opened = OpenModelText(project, golden, TModelFileReader::Full, TOpenInput(),
                                             TInputContext(), prompts);
    ASSERT_TRUE(opened.update.updated) << prompts.log.join('\n').toStdString();
    EXPECT_TRUE(opened.ready) << prompts.log.join('\n').toStdString();
    EXPECT_TRUE(opened.refused.empty());
    EXPECT_EQ(opened.Titulo, "Gauge block 50 mm");
    EXPECT_EQ(opened.Desc,
              QStringList({"Comparison with a reference block of the same nominal length", ""}));

    TRunSnapshot snapshot;
    snapshot.M = opened.trials;
    snapshot.CoverageIndex = opened.coverageIndex;
    TResultTexts texts;
    TRunEnvironment environment;
    environment.Seed = 11u;
    ASSERT_EQ(RunSimulation(project, snapshot, texts, prompts, environment).Outcome,
              TRunOutcome::Completed)
        << prompts.log.join('\n').toStdString();

    // L = Ls + d + Ls·alpha·dT + e: the readings' mean and u of the mean, the certificate's
    // U/k, a rectangular and a triangular half-width.
    const double readings[] = {0.000215, 0.000212, 0.000218, 0.000214, 0.000216};
    double mean = 0, ss = 0;
    for (double v : readings)
        mean += v / 5;
    for (double v : readings)
        ss += (v - mean) * (v - mean);
    const double ud = std::sqrt(ss / 4 / 5);
    const double uT = 50.00002 * 0.0000115 * 0.5 / std::sqrt(3.0);
    const double uc = std::sqrt(0.000015 * 0.000015 + ud * ud + uT * uT + 1e-10 / 6);
    EXPECT_NEAR(project.SimulStats.GUM_Resultado, 50.00002 + mean, 1e-12);
    EXPECT_NEAR(project.SimulStats.GUM_ucomb, uc, uc * 1e-9);
    EXPECT_NEAR(project.SimulStats.Mean, 50.00002 + mean, 3e-6);
    EXPECT_NEAR(static_cast<double>(project.SimulStats.Std), uc, uc * 0.02);
}

// A pooled component imports with its readings and pooled deviation, but a foreign file has no
// degrees of freedom for that deviation: opening it says that is what is missing.
TEST(ModelImport, APooledComponentSaysItLacksItsDegreesOfFreedom) {
    UseBuiltInMessages();
    QString foreign;
    ASSERT_TRUE(ReadTextFile(Golden("import_gauge_block.smu"), foreign));
    foreign.replace("Type=TypAExper", "Type=TypAPooled\r\nSp=0.000002");
    QTemporaryDir dir;
    const QString path = dir.filePath("pooled.smu");
    ASSERT_TRUE(WriteFileAtomic(path, foreign.toUtf8()));

    Project project;
    ScriptedPrompts prompts;
    const TModelFileContent content = ReadModelFile(path, TModelFileReader::Full);
    const TOpenResult opened =
        OpenModel(project, content, TModelFileReader::Full, TOpenInput(), TInputContext(), prompts);
    EXPECT_EQ(opened.problems,
              QStringList({"Block Par2 (d): the degrees of freedom of the pooled standard "
                           "deviation are missing: a .smu file does not carry them; enter them "
                           "on the page of this quantity"}));
    EXPECT_FALSE(opened.ready);
}

// Opening an ".smu" through the open command: the file name is not taken over, the first save
// suggests the ".vmd" name and never writes over the foreign file; a refused file changes
// nothing.
TEST(ModelImport, OpenCommandKeepsTheForeignFileApart) {
    UseBuiltInMessages();
    QTemporaryDir dir;
    const QString smu = dir.filePath("gauge.SMU");
    ASSERT_TRUE(QFile::copy(Golden("import_gauge_block.smu"), smu));
    Project project;
    project.ModelFileName = dir.filePath("before.vmd");
    ScriptedPrompts prompts;
    prompts.fileNames = {smu};
    TModelDocument document([] { return TModelFileContent(); }, [] { return TModelFileContent(); });
    document.Begin();
    const TOpenCommandOutcome outcome =
        OpenModelCommand(project, document, TOpenInput(), TInputContext(), prompts,
                         [](const TOpenResult&, const TSaveOutcome&) {});
    ASSERT_TRUE(outcome.opened) << prompts.log.join('\n').toStdString();
    EXPECT_EQ(prompts.filters, QStringList{"*.vmd *.smu"});
    EXPECT_EQ(outcome.title, " Velmora - gauge.SMU");
    EXPECT_TRUE(project.ModelFileName.isEmpty());
    EXPECT_EQ(project.ParameterList.size(), size_t(7));

    QByteArray foreignBytes;
    ASSERT_TRUE(ReadFileBytes(smu, foreignBytes));
    // The dialog suggests gauge.vmd; even a typed ".smu" name stores under ".vmd".
    prompts.fileNames = {smu};
    const TSaveOutcome saved =
        SaveShown(project, TSaveCommand::Save, TModelFileContent(), prompts);
    EXPECT_EQ(prompts.suggested, QStringList{dir.filePath("gauge.vmd")});
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(project.ModelFileName, dir.filePath("gauge.vmd"));
    QByteArray after;
    ASSERT_TRUE(ReadFileBytes(smu, after));
    EXPECT_EQ(after, foreignBytes);
    EXPECT_TRUE(QFile::exists(dir.filePath("gauge.vmd")));

    // A damaged foreign file: its message, and the project as it was.
    const QString bad = dir.filePath("bad.smu");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(foreignBytes.replace("Fcov=2", "Fcov=0"));
    f.close();
    const size_t quantities = project.ParameterList.size();
    prompts.log.clear();
    EXPECT_FALSE(OpenModelPath(project, bad, TModelFileReader::Full, TOpenInput(), TInputContext(),
                               prompts));
    EXPECT_EQ(prompts.log, QStringList{"error: Fcov of Ls: Floating point division by zero"});
    EXPECT_EQ(project.ModelFileName, dir.filePath("gauge.vmd"));
    EXPECT_EQ(project.ParameterList.size(), quantities);
}
