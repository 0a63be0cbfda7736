// Bytes as a model file: decoded as the program decodes files, read by both readers, saved and
// read again, and opened into a project that already holds a model. Bad text may only raise
// the system's own errors, and a refused file leaves the project as it was.

#include "modelfuzz.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>

using namespace modelfuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BaseProject();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        DecodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const TModelFileReader reader : {TModelFileReader::Full, TModelFileReader::CommandLine}) {
        SetRandSeed(1);
        Project project = BaseProject();
        // OpenModelText is ParseModelFile then OpenModel; M is lowered between the two.
        TModelFileContent content;
        try {
            content = ParseModelFile(text, reader);
        } catch (const VelmoraError&) {
            try {
                TSilentPrompts prompts;
                OpenModelText(project, text, reader, OpenInput(), TInputContext(), prompts);
                FUZZ_CHECK(false, "a file the reader refuses is not opened");
            } catch (const VelmoraError&) {
            }
            FUZZ_CHECK(SameProject(project, BaseProject()), "a refused file changes nothing");
            continue;
        }
        CheckRoundTrip(content, reader);
        if (content.Iteraciones) content.Iteraciones = kFuzzTrials;

        TSilentPrompts prompts;
        try {
            const TOpenResult opened =
                OpenModel(project, content, reader, OpenInput(), TInputContext(), prompts);
            if (!opened.update.updated) {
                FUZZ_CHECK(SameProject(project, BaseProject()),
                           "a model that does not parse changes nothing");
                continue;
            }
            CheckOpened(project);
            // What was opened saves and reads back as it stands.
            TSaveInput save;
            save.Titulo = opened.Titulo;
            save.Desc = opened.Desc;
            save.Modelo = SplitLines(opened.update.modelText);
            // The trials box holds M within its bounds, whatever M the harness drew at.
            save.Iteraciones = std::clamp(opened.trials, kMinTrials, kMaxTrials);
            save.Probabilidad = opened.coverageIndex;
            save.SymbolTable = opened.update.symbolTable;
            CheckRoundTrip(ModelFileContentFrom(project, save), TModelFileReader::Full);
        } catch (const VelmoraError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            FUZZ_CHECK(false, "a file the reader took opens without an error");
        }
    }
    return 0;
}
