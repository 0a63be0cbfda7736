/*
 * Tests the model file's tag format, in which BuildModelFileLines writes each field as an opening
 * tag line, its value lines and a closing tag line, and ParseModelFile reads such text back with
 * either the Full or the CommandLine reader. TwoInputModel is the base content: one result and two
 * inputs. FileWith saves that content with the SaveAs order and swaps in a fragment, so each test
 * can alter or damage one known place of a valid file. The tests cover the layout of both tag
 * orders, exact round trips, numbers at the edges of the double range, the clamping and defaults
 * of the readers, the single-tag readers, and the ConvertError texts that refuse a file.
 */
#include "files/modelfile.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "support/gtest_qt.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Every quantity except a Resultado one is marked initialised, so the result record starts out
// uninitialised while the inputs are ready.
TParameter Record(const QString& name, int dist, const QString& valor, const QString& a) {
    TParameter p;
    p.Nombre = name;
    p.Distribucion = dist;
    p.Valor = valor;
    p.Par_a = a;
    p.Inicializado = dist != DistCode::Resultado;
    return p;
}

// The empty middle description line checks that blank lines survive a save. The ForzarCero and
// Reliability values set on b differ from their defaults, so the tests can see where each one is
// written.
TModelFileContent TwoInputModel() {
    TModelFileContent c;
    c.Titulo = "Gauge";
    c.Desc = {"first line", "", "third line"};
    c.Modelo = {"y=a+b"};
    c.Probabilidad = 2;
    c.Iteraciones = 500000;
    TParameter y = Record("y", DistCode::Resultado, "", "");
    TParameter a = Record("a", DistCode::Normal, "10", "0.1");
    a.Unidades = "mm";
    a.stddev = 0.1;
    TParameter b = Record("b", DistCode::Rectangular, "0", "0.2");
    b.ForzarCero = true;
    b.Reliability = "90";
    c.Records = {y, a, b};
    return c;
}

TEST(ModelFile, SaveAsLayoutAndSaveOrderTwin) {
    const QStringList lines = BuildModelFileLines(TwoInputModel(), TInnerTagOrder::SaveAs);
    // 22 lines cover the header fields up to the first record's name tag. Correlated is written as
    // "F" even though the content never sets it.
    const QStringList head = lines.mid(0, 22);
    EXPECT_EQ(head, QStringList({"%Titulo%",   "Gauge",           "%/Titulo%",
                                 "%Desc%",     "first line",      "",
                                 "third line", "%/Desc%",         "%Modelo%",
                                 "y=a+b",      "%/Modelo%",       "%Probabilidad%",
                                 "2",          "%/Probabilidad%", "%Iteraciones%",
                                 "500000",     "%/Iteraciones%",  "%Correlated%",
                                 "F",          "%/Correlated%",   "%Par0%",
                                 "%ParNombre%"}));
    // The block is found by its opening tag, so the length of y's block does not matter here.
    const qsizetype block1 = lines.indexOf("%Par1%");
    const QStringList expected = {
        "%Par1%",         "%ParNombre%",     "a",   "%/ParNombre%",     "%ParUnidad%",   "mm",
        "%/ParUnidad%",   "%ParDesc%",       "",    "%/ParDesc%",       "%ParDistrib%",  "1",
        "%/ParDistrib%",  "%ParValor%",      "10",  "%/ParValor%",      "%ParLecturas%", "",
        "%/ParLecturas%", "%Par_a%",         "0.1", "%/Par_a%",         "%Par_b%",       "",
        "%/Par_b%",       "%ParGrados%",     "",    "%/ParGrados%",     "%Reliability%", "",
        "%/Reliability%", "%ParInit%",       "T",   "%/ParInit%",       "%ParSensib%",   "0",
        "%/ParSensib%",   "%ParSpooled%",    "",    "%/ParSpooled%",    "%Pardfpooled%", "",
        "%/Pardfpooled%", "%ParUsePooled%",  "F",   "%/ParUsePooled%",  "%ParUseDf%",    "F",
        "%/ParUseDf%",    "%ParForzarCero%", "F",   "%/ParForzarCero%", "%ParModeExp%",  "0",
        "%/ParModeExp%",  "%ParStdDev%",     "0.1", "%/ParStdDev%",     "%/Par1%"};
    // ParStdDev comes from the stddev field, set to 0.1. ParSensib is written as "0" because the
    // record never sets a sensitivity.
    EXPECT_EQ(lines.mid(block1, expected.size()), expected);

    // The save writer moves Reliability after ParUseDf; nothing else changes.
    const QStringList save = BuildModelFileLines(TwoInputModel(), TInnerTagOrder::Save);
    const qsizetype s1 = save.indexOf("%Par2%");
    // The window starts at b's block, whose Reliability of "90" and ForzarCero of "T" show their
    // order.
    const QStringList tail = save.mid(s1, 62);
    const qsizetype useDf = tail.indexOf("%/ParUseDf%");
    EXPECT_EQ(tail.mid(useDf + 1, 4),
              QStringList({"%Reliability%", "90", "%/Reliability%", "%ParForzarCero%"}));
    // The first "T" after the ForzarCero tag is its very next line, so b's flag is written as the
    // value of that tag.
    EXPECT_EQ(tail.indexOf("%ParForzarCero%") + 1,
              tail.indexOf("T", tail.indexOf("%ParForzarCero%")));
    // Moving one tag changes the order only, never the number of lines.
    EXPECT_EQ(save.size(), lines.size());
}

TEST(ModelFile, RoundTripIsByteIdentical) {
    TModelFileContent c = TwoInputModel();
    // The readings hold CR LF line breaks and the "&" marker inside a single value, and they must
    // come back unchanged.
    c.Records[1].Lecturas = "Directa\r\n10.1\r\n&\r\n10.3";
    c.Correlated = true;
    c.CorrelWidth = 4;
    c.CorrelMatrix = {"0.5", "0", "-0.2"};
    const QStringList first = BuildModelFileLines(c, TInnerTagOrder::SaveAs);
    const TModelFileContent read =
        ParseModelFile(first.join("\r\n") + "\r\n", TModelFileReader::Full);
    EXPECT_EQ(read.Desc, c.Desc);
    EXPECT_EQ(read.Records[1].Lecturas, c.Records[1].Lecturas);
    EXPECT_TRUE(read.Records[2].ForzarCero);
    EXPECT_EQ(read.CorrelWidth, 4);
    EXPECT_EQ(read.CorrelMatrix, c.CorrelMatrix);
    // Building the parsed content again must give exactly the lines first written.
    EXPECT_EQ(BuildModelFileLines(read, TInnerTagOrder::SaveAs), first);
    const qsizetype width = first.indexOf("%CorrelWidth%");
    // Each matrix entry takes its own line between the CorrelMatrix tags. The width comes first,
    // so a reader knows the width before it reads the entries.
    EXPECT_EQ(first.mid(width, 8),
              QStringList({"%CorrelWidth%", "4", "%/CorrelWidth%", "%CorrelMatrix%", "0.5", "0",
                           "-0.2", "%/CorrelMatrix%"}));
}

// Rounded to 15 digits, a number next to the largest double would read as out of range: the
// command-line reader would refuse the file and the full reader would read 0.
TEST(ModelFile, NumbersAtTheEdgeOfTheRangeReadBack) {
    // The values are the largest double and its negative, a value just below the largest, an
    // ordinary fraction, and the smallest denormal.
    for (const double v :
         {std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
          1.7976931348623150e308, 0.1, std::numeric_limits<double>::denorm_min()}) {
        TModelFileContent c = TwoInputModel();
        c.Records[1].sensibilidad = v;
        c.Records[1].stddev = v;
        const QStringList first = BuildModelFileLines(c, TInnerTagOrder::SaveAs);
        for (const TModelFileReader reader :
             {TModelFileReader::Full, TModelFileReader::CommandLine}) {
            // This text has no final CR LF, so the reader must also take a last value line that
            // has no line break.
            const TModelFileContent read = ParseModelFile(first.join("\r\n"), reader);
            // A ratio is tested because these values range from the denormal up to the largest
            // double, which no absolute tolerance could cover. A value read back as 0 gives a
            // ratio of 0 and fails.
            EXPECT_NEAR(read.Records[1].sensibilidad / v, 1.0, 1e-14) << v;
            if (reader == TModelFileReader::Full)
                EXPECT_EQ(BuildModelFileLines(read, TInnerTagOrder::SaveAs), first) << v;
        }
    }
}

// A tag counts only when it fills its line exactly, in the same case and with no blank before it.
// CR, LF and CR LF each end a line. ReadTagLine returns the line after the tag. ReadTagBlock
// returns every line up to the closing tag, each ended by CR LF.
TEST(ModelFile, TagReaders) {
    const struct {
        const char* text;
        const char* line;
        const char* block;
    } cases[] = {
        {"%Titulo%\r\nT1\r\n%/Titulo%\r\n", "T1", "T1\r\n"},
        {"%Other%\r\nx\r\n", "", ""},                     // missing tag
        {"a\r\n%Titulo%", "", ""},                        // last line an opening tag
        {" %Titulo%\r\nT\r\n%/Titulo%", "", ""},          // blank before: no tag
        {"%titulo%\r\nT\r\n%/titulo%", "", ""},           // other case: no tag
        {"x %Titulo%\r\nT\r\n", "", ""},                  // not on its own line
        {"%Titulo%\rA\rB\r%/Titulo%", "A", "A\r\nB\r\n"}, // CR only
        {"%Titulo%\nA\nB\n%/Titulo%", "A", "A\r\nB\r\n"}, // LF only
        {"%Titulo%\r\nA\r\nB", "A", "A\r\nB\r\n"},        // no closing line: to the end
        {"%Titulo%\r\n%/Titulo%\r\n", "%/Titulo%", ""},   // no value line
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadTagLine("Titulo", c.text), QString::fromUtf8(c.line)) << c.text;
        EXPECT_EQ(ReadTagBlock("Titulo", c.text), QString::fromUtf8(c.block)) << c.text;
    }
}

QString FileWith(const QString& replaceFrom, const QString& replaceTo) {
    // The text is joined with CR LF and has no final break. QString::replace changes every
    // occurrence, so a fragment that appears in several records changes all of them.
    QString text = BuildModelFileLines(TwoInputModel(), TInnerTagOrder::SaveAs).join("\r\n");
    return text.replace(replaceFrom, replaceTo);
}

// The Full reader reads a boolean as true only for the exact "T", so "t", "True" and an empty line
// all read as false.
TEST(ModelFile, ReaderValues) {
    // Booleans: only "T" is true.
    for (const char* f : {"t", "True", ""}) {
        const auto c =
            ParseModelFile(FileWith("%ParForzarCero%\r\nT", QString("%ParForzarCero%\r\n") + f),
                           TModelFileReader::Full);
        EXPECT_FALSE(c.Records[2].ForzarCero) << f;
    }
    // Iteraciones is clamped to the trials box.
    EXPECT_EQ(*ParseModelFile(FileWith("500000", "50"), TModelFileReader::Full).Iteraciones,
              100000);
    EXPECT_EQ(*ParseModelFile(FileWith("500000", "3000000"), TModelFileReader::Full).Iteraciones,
              2000000);
    // An empty value line leaves Iteraciones unset rather than giving zero.
    EXPECT_FALSE(ParseModelFile(FileWith("%Iteraciones%\r\n500000", "%Iteraciones%\r\n"),
                                TModelFileReader::Full)
                     .Iteraciones.has_value());
    // Blocks are read from 0 until the first missing number.
    const auto gap = ParseModelFile(FileWith("%Par2%", "%Par3%").replace("%/Par2%", "%/Par3%"),
                                    TModelFileReader::Full);
    EXPECT_EQ(gap.Records.size(), 2u);
    // The command-line reader leaves the other fields empty.
    const auto cmd = ParseModelFile(FileWith("%Iteraciones%\r\n500000", "%Iteraciones%\r\nx"),
                                    TModelFileReader::CommandLine);
    EXPECT_FALSE(cmd.Iteraciones.has_value());
    EXPECT_EQ(cmd.Records[1].stddev, 0.0);
    EXPECT_EQ(cmd.Records[2].Reliability, "");
    EXPECT_FALSE(cmd.Records[2].ForzarCero);
    EXPECT_EQ(cmd.Records[1].Par_a, "0.1");
}

// Each refusal names the tag and the quantity that holds it. Because replace changes every copy,
// the ParModeExp case names y, whose block comes first.
TEST(ModelFile, BadValuesAreRefusedNamingTagAndQuantity) {
    const struct {
        QString from, to, message;
    } cases[] = {
        {"%ParDistrib%\r\n1", "%ParDistrib%\r\nx",
         "ParDistrib of a: 'x' is not a valid integer value"},
        {"%ParDistrib%\r\n1", "%ParDistrib%\r\n",
         "ParDistrib of a: '' is not a valid integer value"},
        {"%ParDistrib%\r\n1", "%ParDistrib%\r\n21x",
         "ParDistrib of a: '21x' is not a valid integer value"},
        {"%ParDistrib%\r\n1", "%ParDistrib%\r\n99",
         "ParDistrib of a: '99' is not a valid distribution code"},
        {"%Probabilidad%\r\n2", "%Probabilidad%\r\n6",
         "'6' is not a valid value of Probabilidad (0 to 5)"},
        {"%Probabilidad%\r\n2", "%Probabilidad%\r\nx",
         "Probabilidad: 'x' is not a valid integer value"},
        {"%Iteraciones%\r\n500000", "%Iteraciones%\r\n5e5",
         "Iteraciones: '5e5' is not a valid integer value"},
        {"%ParModeExp%\r\n0", "%ParModeExp%\r\n7",
         "ParModeExp of y: '7' is not a valid reading mode (0 to 4)"},
        // A huge value is quoted by its start and its length, never whole.
        {"%ParDistrib%\r\n1", "%ParDistrib%\r\n" + QString(1000000, u'9'),
         "ParDistrib of a: '" + QString(80, u'9') +
             QString::fromUtf8("… (1000000 characters)' is not a valid integer value")},
        // A block without its closing line is named, not read to the end of the file.
        {"%/Par1%", "", "Block Par1 (a): no closing line %/Par1%"},
        {"%/Modelo%", "", "Modelo: no closing line %/Modelo%"},
        {"%/Desc%", "%Desc%", "Desc: no closing line %/Desc%"},
        {"%/ParLecturas%\r\n%Par_a%\r\n0.1", "%Par_a%\r\n0.1",
         "ParLecturas of a: no closing line %/ParLecturas%"},
    };
    for (const auto& c : cases) {
        const QString text = FileWith(c.from, c.to);
        // The file built with an identity change is the unaltered file. This check reports a
        // fragment that no longer occurs, so a case cannot pass by leaving the file unchanged.
        ASSERT_NE(text, FileWith("%Titulo%", "%Titulo%")) << c.from.toStdString();
        try {
            ParseModelFile(text, TModelFileReader::Full);
            // Reached only when the damaged file was accepted without a ConvertError.
            ADD_FAILURE() << c.to.toStdString();
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.Text(), c.message);
        }
    }
    // A huge name is quoted short where it names the place.
    try {
        const QString name(100000, u'a');
        ParseModelFile(FileWith("%ParNombre%\r\na\r\n", "%ParNombre%\r\n" + name + "\r\n")
                           .replace("%ParDistrib%\r\n1", "%ParDistrib%\r\nx"),
                       TModelFileReader::Full);
        ADD_FAILURE();
    } catch (const ConvertError& e) {
        // The quantity name is shortened in the same way as a value: its first 80 characters, an
        // ellipsis and the length.
        EXPECT_EQ(e.Text(), "ParDistrib of " + QString(80, u'a') +
                                QString::fromUtf8("… (100000 characters): 'x' is not a valid "
                                                  "integer value"));
    }
    // The command-line reader insists on a number for the sensitivity.
    try {
        // The sensitivity of every record is replaced, and the message names y because its block
        // is the first one read.
        ParseModelFile(FileWith("%ParSensib%\r\n0", "%ParSensib%\r\nabc"),
                       TModelFileReader::CommandLine);
        ADD_FAILURE();
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.Text(), "ParSensib of y: 'abc' is not a valid floating point value");
    }
}

TEST(ModelFile, ManyUnclosedBlocksAreRefusedAtTheFirst) {
    // 16,000 opening lines without closing ones: once read to the end of the file each.
    QString text = "%Modelo%\r\ny=a\r\n%/Modelo%\r\n";
    for (int i = 0; i < 16000; ++i)
        text += QString("%Par%1%\r\n").arg(i);
    try {
        ParseModelFile(text, TModelFileReader::Full);
        ADD_FAILURE();
    } catch (const ConvertError& e) {
        // The message has no name in parentheses because the block holds no ParNombre line.
        EXPECT_EQ(e.Text(), "Block Par0: no closing line %/Par0%");
    }
}

// A value line that reads exactly as a closing tag would end its block early on reading, so the
// save refuses it. Lines that only contain percent signs are still saved.
TEST(ModelFile, AValueThatReadsAsATagIsNotSaved) {
    TModelFileContent c = TwoInputModel();
    c.Desc = {"text", "%/Desc%"};
    EXPECT_THROW(BuildModelFileLines(c, TInnerTagOrder::SaveAs), ConvertError);
    c.Desc = {"100 %", "%d%x"};
    EXPECT_NO_THROW(BuildModelFileLines(c, TInnerTagOrder::SaveAs));
}

} // namespace
