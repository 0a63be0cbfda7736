// The model box with long lines, as a user meets it: one key typed at the end of a line of N
// characters (and taken back, untimed), and a line of N characters pasted into the empty box.
// Each includes what the window does on the change and a repaint of the box. Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/modelbox_window_bench

#include "app/programmain.h"
#include "controls/memo.h"
#include "mainwindow/graf_ui.h"
#include "platform/folders.h"
#include "tests/support/scriptedprompts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

namespace {

TGraf* window = nullptr;

// A model line of `length` characters: a sum of short names ("y=a1+a1+..."), or with `name`
// one long name ("y=aaa...").
QString LongLine(qsizetype length, bool name = false) {
    if (name) return QStringLiteral("y=") + QString(length - 2, u'a');
    QString line = QStringLiteral("y=") + QStringLiteral("a1+").repeated(length / 3);
    line.truncate(length - 2);
    return line + QStringLiteral("a1");
}

void Key(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void Settle(TMemo* box) {
    QCoreApplication::processEvents();
    box->viewport()->repaint();
}

// Each iteration: one key typed at `position` of the box's text, shown; taken back untimed.
void TypeAt(benchmark::State& state, TMemo* box, qsizetype position) {
    box->SetCursorPosition(position);
    box->setFocus();
    Settle(box);
    for (auto _ : state) {
        Key(box, Qt::Key_B, QStringLiteral("b"));
        Settle(box);
        state.PauseTiming();
        Key(box, Qt::Key_Backspace, QString());
        Settle(box);
        state.ResumeTiming();
    }
}

void BM_KeyAtTheEndOfALongLine(benchmark::State& state) {
    TMemo* box = window->Memo1;
    box->setPlainText(LongLine(state.range(0), state.range(1) != 0));
    TypeAt(state, box, box->TextLength());
    box->clear();
}
// The second argument: 0 a sum of short names, 1 one long name.
BENCHMARK(BM_KeyAtTheEndOfALongLine)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({1048000, 0})
    ->Args({100000, 1})
    ->Args({1048000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A key at the start, and in the middle, of a line of N characters (a sum of short names).
void BM_KeyAlongALongLine(benchmark::State& state) {
    TMemo* box = window->Memo1;
    box->setPlainText(LongLine(state.range(0)));
    TypeAt(state, box, state.range(1) == 0 ? 2 : box->TextLength() / 2);
    box->clear();
}
// The second argument: 0 at the start, 1 in the middle.
BENCHMARK(BM_KeyAlongALongLine)
    ->Args({1048000, 0})
    ->Args({1048000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A model at the limit of its whole text in short lines: "y=a1+...", then "a1=b+1" lines.
void BM_KeyInAModelOfManyLines(benchmark::State& state) {
    TMemo* box = window->Memo1;
    const qsizetype lines = state.range(0);
    QString model = QStringLiteral("y=a1");
    for (qsizetype i = 1; i < lines; ++i)
        model += QStringLiteral("\na%1=b%1+1+c+d+e+f+g+h+i+j+k+l").arg(i);
    box->setPlainText(model);
    TypeAt(state, box, box->TextLength());
    state.counters["characters"] = double(model.size());
    box->clear();
}
BENCHMARK(BM_KeyInAModelOfManyLines)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PasteALongLine(benchmark::State& state) {
    TMemo* box = window->Memo1;
    const QString line = LongLine(state.range(0));
    box->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        box->clear();
        QApplication::clipboard()->setText(line);
        Settle(box);
        state.ResumeTiming();
        box->paste();
        Settle(box);
    }
    box->clear();
}
BENCHMARK(BM_PasteALongLine)
    ->Arg(100000)
    ->Arg(1048000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // The window reads and writes the product folder and settings: folders of the run's own.
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetProductFolderOverride(home.path() + QStringLiteral("/Velmora"));
    std::optional<TProgramWindows> windows(CreateProgramWindows());
    windows->graf->SetPrompts(std::make_unique<ScriptedPrompts>());
    window = windows->graf.get();
    window->show();
    window->LA_S1Click(window->LA_S2);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windows.reset();
    return 0;
}
