// Opening model files of 10^6 lines, with the peak memory of the process: the reader on
// 17,000 symbol blocks (each block was once looked up from line 0), and the whole open (read,
// update, every input drawn at M = 10^5) of a small model carrying a description of 10^6
// lines.

#include "files/modelcommands.h"
#include "platform/machinememory.h"
#include "platform/random.h"
#include "tests/support/enginefixture.h"
#include "tests/support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 17,000 × 59 = 1,003,000 lines.
constexpr int kBlocks = 17000; // 59 lines each: just over 10^6 lines

// The output record that every file here starts with.
TParameter Output() {
    TParameter y;
    y.Nombre = QStringLiteral("y");
    y.Distribucion = DistCode::Resultado;
    y.Inicializado = true;
    return y;
}

// Writes the content as a model file in `dir`; its path, and its line count in `lines`.
QString Write(const QTemporaryDir& dir, const QString& name, const TModelFileContent& content,
              qsizetype& lines) {
    const QString path = dir.filePath(name);
    // The line count comes from building the lines separately; the save's result is not checked
    // here.
    lines = BuildModelFileLines(content, TInnerTagOrder::SaveAs).size();
    SaveModelFile(path, content, TInnerTagOrder::SaveAs);
    return path;
}

void BM_ReadModelFileOfManyBlocks(benchmark::State& state) {
    QTemporaryDir dir;
    TModelFileContent content;
    // The model names only a0 and a1, so the other 16,998 blocks are not in it.
    content.Modelo = {QStringLiteral("y=a0+a1")};
    content.Records.push_back(Output());
    for (int i = 0; i < kBlocks; ++i)
        content.Records.push_back(
            Quantity(QStringLiteral("a%1").arg(i), DistCode::Normal, QStringLiteral("1"),
                     QStringLiteral("0.1")));
    qsizetype lines = 0;
    const QString path = Write(dir, QStringLiteral("blocks.vmd"), content, lines);
    for (auto _ : state) {
        const TModelFileContent read = ReadModelFile(path, TModelFileReader::Full);
        // 17,001 records are expected back: the output and every block.
        if (read.Records.size() != content.Records.size()) state.SkipWithError("records lost");
        benchmark::DoNotOptimize(read.Records.data());
    }
    state.counters["lines"] = double(lines);
    state.counters["peak_MB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_ReadModelFileOfManyBlocks)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same file opened whole: the blocks beyond the model's two inputs are each named as a
// problem.
void BM_OpenModelFileOfManyBlocks(benchmark::State& state) {
    UseBuiltInMessages();
    QTemporaryDir dir;
    TModelFileContent content;
    content.Modelo = {QStringLiteral("y=a0+a1")};
    content.Records.push_back(Output());
    for (int i = 0; i < kBlocks; ++i)
        content.Records.push_back(
            Quantity(QStringLiteral("a%1").arg(i), DistCode::Normal, QStringLiteral("1"),
                     QStringLiteral("0.1")));
    qsizetype lines = 0;
    const QString path = Write(dir, QStringLiteral("blocks.vmd"), content, lines);
    // Seeded once, not per iteration, so later opens draw on from where earlier ones stopped.
    SetRandSeed(1);
    for (auto _ : state) {
        // Project and prompts are made inside the loop, so each open starts from empty and their
        // release is timed too.
        Project project;
        ScriptedPrompts prompts;
        const std::optional<TOpenResult> opened = OpenModelPath(
            project, path, TModelFileReader::Full, TOpenInput(), TInputContext(), prompts);
        // One problem per block outside the model: 17,000 - 2 = 16,998.
        if (!opened || opened->problems.size() != kBlocks - 2) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(project.ParameterSamples.data());
    }
    state.counters["lines"] = double(lines);
    state.counters["peak_MB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_OpenModelFileOfManyBlocks)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenModelFileOfManyLines(benchmark::State& state) {
    UseBuiltInMessages();
    QTemporaryDir dir;
    TModelFileContent content;
    content.Modelo = {QStringLiteral("y=a+b")};
    // The M at which a and b are drawn when the file is opened.
    content.Iteraciones = 100000;
    // The description alone gives 10^6 lines, so the file passes that size while the model stays
    // small.
    for (int i = 0; i < 1000000; ++i)
        content.Desc.append(QStringLiteral("line %1 of the procedure").arg(i));
    content.Records = {Output(),
                       Quantity(QStringLiteral("a"), DistCode::Normal, QStringLiteral("1"),
                                QStringLiteral("0.1")),
                       Quantity(QStringLiteral("b"), DistCode::Rectangular, QStringLiteral("0"),
                                QStringLiteral("0.2"))};
    qsizetype lines = 0;
    const QString path = Write(dir, QStringLiteral("long.vmd"), content, lines);
    // Frees the million-line description before the timed opens, so from here on only the file
    // holds those lines.
    content = TModelFileContent();
    SetRandSeed(1);
    for (auto _ : state) {
        Project project;
        ScriptedPrompts prompts;
        const std::optional<TOpenResult> opened = OpenModelPath(
            project, path, TModelFileReader::Full, TOpenInput(), TInputContext(), prompts);
        // Here the open must also report the model as ready to run.
        if (!opened || !opened->ready) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(project.ParameterSamples.data());
    }
    state.counters["lines"] = double(lines);
    state.counters["peak_MB"] = PeakMemoryMegabytes();
}
BENCHMARK(BM_OpenModelFileOfManyLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
