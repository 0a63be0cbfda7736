// Bytes as a foreign ".smu" model: converted, and the converted text read, saved and read
// again, then opened as the open command opens such a file. Bad text may only raise the
// system's own errors, and a refused file leaves the project as it was.

#include "files/modelcommands.h"
#include "files/modelimport.h"
#include "modelfuzz.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>

using namespace modelfuzz;

namespace {

// In memory where the system offers it: a write to a busy disk may stall past the time limit.
const QString& ForeignPath() {
    const QString shm = QStringLiteral("/dev/shm");
    static QTemporaryDir dir((QFileInfo(shm).isWritable() ? shm : QDir::tempPath()) +
                             QStringLiteral("/velmora-fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("fuzz.smu"));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BaseProject();
    ForeignPath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString foreign = DecodeText(bytes);
    SetRandSeed(1);
    bool imported = false;
    try {
        const QString text = ImportModelText(foreign);
        imported = true;
        // The conversion checks every value, so what it gives the model reader takes.
        TModelFileContent content;
        try {
            content = ParseModelFile(text, TModelFileReader::Full);
        } catch (const VelmoraError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            FUZZ_CHECK(false, "an imported model reads");
        }
        FUZZ_CHECK(qsizetype(content.Records.size()) == ReadComponentCount(foreign),
                   "every component becomes a block");
        CheckRoundTrip(content, TModelFileReader::Full);
    } catch (const VelmoraError&) {
    }

    // The open command on the file.
    {
        QFile file(ForeignPath());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(bytes) == bytes.size(),
                   "the input is written to a file");
    }
    Project project = BaseProject();
    TSilentPrompts prompts;
    const std::optional<TOpenResult> opened = OpenModelPath(
        project, ForeignPath(), TModelFileReader::Full, OpenInput(), TInputContext(), prompts);
    if (!opened) {
        FUZZ_CHECK(SameProject(project, BaseProject()), "a refused file changes nothing");
        return 0;
    }
    FUZZ_CHECK(imported, "only a file that converts opens");
    FUZZ_CHECK(project.ModelFileName.isEmpty() && !project.ImportedModelName.isEmpty(),
               "an imported model has no model file yet");
    CheckOpened(project);
    return 0;
}
