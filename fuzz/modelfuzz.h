#pragma once
// What the model-file targets share: a project that already holds a model (so a refused file
// can be seen to change nothing), silent prompts, and the read -> write -> read property.

#include "files/modelfile.h"
#include "files/modelopen.h"
#include "fuzzcheck.h"
#include "platform/errors.h"
#include "platform/machinememory.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "texts/messagetable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace modelfuzz {

// Every field a reader or an opening may change.
inline bool SameRecord(const TParameter& a, const TParameter& b) {
    return a.Nombre == b.Nombre && a.Unidades == b.Unidades && a.Descripcion == b.Descripcion &&
           a.Distribucion == b.Distribucion && a.Valor == b.Valor && a.Lecturas == b.Lecturas &&
           a.ModeExp == b.ModeExp && a.Par_a == b.Par_a && a.Par_b == b.Par_b &&
           a.Grados == b.Grados && a.S_pooled == b.S_pooled && a.df_pooled == b.df_pooled &&
           a.UsePooled == b.UsePooled && a.UseDf == b.UseDf && a.Reliability == b.Reliability &&
           a.ForzarCero == b.ForzarCero && a.Inicializado == b.Inicializado &&
           a.sensibilidad == b.sensibilidad && a.stddev == b.stddev;
}

inline bool SameProject(const Project& a, const Project& b) {
    if (a.ParameterList.size() != b.ParameterList.size()) return false;
    for (size_t i = 0; i < a.ParameterList.size(); ++i)
        if (!SameRecord(a.ParameterList[i], b.ParameterList[i])) return false;
    return a.ParameterSamples == b.ParameterSamples && a.SampledTrials == b.SampledTrials &&
           a.PostfixModel == b.PostfixModel && a.ModelPureEq == b.ModelPureEq &&
           a.ModelKeyRhs == b.ModelKeyRhs && a.UpdatedModelText == b.UpdatedModelText &&
           a.CorrelationMatrix == b.CorrelationMatrix &&
           a.CorrelationConnected == b.CorrelationConnected &&
           a.ModelEditedFlag == b.ModelEditedFlag && a.ModelFileName == b.ModelFileName &&
           a.ImportedModelName == b.ImportedModelName &&
           a.CalibrationModelOrder == b.CalibrationModelOrder;
}

// The bytes the save writes for the content (UTF-8 with byte-order mark, CR LF); nullopt when
// the writer refuses a value with its message.
inline std::optional<QByteArray> SavedBytes(const TModelFileContent& c, TInnerTagOrder order) {
    QStringList lines;
    try {
        lines = BuildModelFileLines(c, order);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines)
        bytes.append(line.toUtf8()).append("\r\n");
    return bytes;
}

// A file read, saved and read again is unchanged. The writer normalises a few values (empty
// readings lines, numbers to 15 digits, an absent M or coverage to its default), so the
// second save must equal the first; the fields it keeps as typed must come back equal.
inline void CheckRoundTrip(const TModelFileContent& first, TModelFileReader reader) {
    for (const TInnerTagOrder order : {TInnerTagOrder::SaveAs, TInnerTagOrder::Save}) {
        const std::optional<QByteArray> saved = SavedBytes(first, order);
        if (!saved) continue;
        TModelFileContent second;
        try {
            second = ParseModelFile(DecodeText(*saved), reader);
        } catch (const VelmoraError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            FUZZ_CHECK(false, "a saved file reads again");
        }
        FUZZ_CHECK(second.Titulo == first.Titulo, "the title reads back");
        FUZZ_CHECK(second.Desc == first.Desc, "the description reads back");
        FUZZ_CHECK(second.Modelo == first.Modelo, "the model reads back");
        FUZZ_CHECK(second.Correlated == first.Correlated, "the correlation switch reads back");
        if (first.Correlated)
            FUZZ_CHECK(second.CorrelWidth == first.CorrelWidth &&
                           second.CorrelMatrix == first.CorrelMatrix,
                       "the correlation matrix reads back");
        FUZZ_CHECK(second.Records.size() == first.Records.size(), "every block reads back");
        for (size_t i = 0; i < first.Records.size(); ++i) {
            TParameter a = first.Records[i], b = second.Records[i];
            a.Lecturas = b.Lecturas = QString();
            a.sensibilidad = b.sensibilidad = a.stddev = b.stddev = 0;
            FUZZ_CHECK(SameRecord(a, b), "a block's values read back");
        }
        const std::optional<QByteArray> again = SavedBytes(second, order);
        FUZZ_CHECK(again.has_value(), "a file read from a save saves again");
        if (*again != *saved)
            std::fprintf(stderr, "first save:\n%s\nsecond save:\n%s\n", saved->constData(),
                         again->constData());
        FUZZ_CHECK(*again == *saved, "save, read, save gives the same file");
    }
}

// Openings draw every input at this M instead of the file's (at least 100,000): the same code
// runs a thousand times faster, and the memory stand-in below is scaled with it, so a model of
// more inputs than the program can hold is still refused on the way the program refuses it.
constexpr int kFuzzTrials = 100;
constexpr std::uint64_t kFuzzMemory = std::uint64_t(256) << 10;

// The window's values an opening starts from.
inline TOpenInput OpenInput() {
    TOpenInput input;
    input.trials = kFuzzTrials;
    input.coverageIndex = 2;
    for (int code = 0; code <= 23; ++code)
        input.distributionNames << QStringLiteral("kind %1").arg(code);
    return input;
}

// A project with a model of two inputs, opened as a user would have it before opening another.
inline const Project& BaseProject() {
    static const Project base = [] {
        UseBuiltInMessages();
        OverrideAvailableMemory(kFuzzMemory);
        SetRandSeed(1);
        const QString text = QStringLiteral(
            "%Titulo%\r\nBase\r\n%/Titulo%\r\n%Modelo%\r\ny=a+b\r\n%/Modelo%\r\n"
            "%Par0%\r\n%ParNombre%\r\ny\r\n%/ParNombre%\r\n%ParDistrib%\r\n25\r\n%/ParDistrib%\r\n"
            "%ParInit%\r\nT\r\n%/ParInit%\r\n%/Par0%\r\n"
            "%Par1%\r\n%ParNombre%\r\na\r\n%/ParNombre%\r\n%ParDistrib%\r\n1\r\n%/ParDistrib%\r\n"
            "%ParValor%\r\n1\r\n%/ParValor%\r\n%Par_a%\r\n0.1\r\n%/Par_a%\r\n"
            "%ParInit%\r\nT\r\n%/ParInit%\r\n%/Par1%\r\n"
            "%Par2%\r\n%ParNombre%\r\nb\r\n%/ParNombre%\r\n%ParDistrib%\r\n2\r\n%/ParDistrib%\r\n"
            "%ParValor%\r\n0\r\n%/ParValor%\r\n%Par_a%\r\n0.5\r\n%/Par_a%\r\n"
            "%ParInit%\r\nT\r\n%/ParInit%\r\n%/Par2%\r\n");
        Project project;
        TSilentPrompts prompts;
        const TOpenResult opened = OpenModelText(project, text, TModelFileReader::Full, OpenInput(),
                                                 TInputContext(), prompts);
        FUZZ_CHECK(opened.update.updated && opened.ready, "the base model opens");
        project.ModelFileName = QStringLiteral("base.vmd");
        return project;
    }();
    return base;
}

// What an opened project must hold whatever the file said.
inline void CheckOpened(const Project& project) {
    FUZZ_CHECK(project.ParameterSamples.size() == project.ParameterList.size(),
               "one sample array per quantity");
    for (const TSampleArray& samples : project.ParameterSamples)
        FUZZ_CHECK(samples.empty() || samples.size() == size_t(project.SampledTrials),
                   "every sample array holds M samples");
}

} // namespace modelfuzz
