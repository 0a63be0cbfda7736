// Saves that fail part-way: every kind of file the program writes, through its real save
// function, under a full disk (the writer's own stand-in, and a real file-size limit that makes
// write() fail in a child process) and under a writer killed mid-write. Each time the old file
// must stay byte for byte, no temporary may be left beside it, and the save must report the
// failure.

#include "calibration/curvecommands.h"
#include "files/exports.h"
#include "files/modelcommands.h"
#include "files/reportcounter.h"
#include "platform/textfile.h"
#include "support/gtest_qt.h"
#include "support/languagefiles.h"
#include "support/scriptedprompts.h"
#include "support/smallmodelfile.h"
#include "texts/defaultlanguage.h"
#include "texts/languagemodule.h"
#include "texts/messagetable.h"
#include "texts/shippedmodules.h"

#include <QDirIterator>
#include <QMap>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The source tree's language modules, from the build's VELMORA_SOURCE_DIR definition. They feed
// the shipped-module install.
const QString kSourceModules = QStringLiteral(VELMORA_SOURCE_DIR "/resources/languages");

// The third column runs 1.5, 3.5, 5.5, 7.5, 9.5 for i from 0 to 4.
TCalibrationGrid FivePoints() {
    TCalibrationGrid grid;
    for (int i = 0; i < 5; ++i)
        grid.Rows[i] = {QString::number(i + 1), "0.01", QString::number(2 * i + 1.5), "0.02"};
    return grid;
}

// There are 102 rows; row q holds q, q × 0.5, q × 0.5 + 0.5 and q × 7, so row 3 is {3, 1.5, 2,
// 21}.
std::vector<TFrecuency> Histogram() {
    std::vector<TFrecuency> table(102);
    for (int q = 0; q < 102; ++q)
        table[q] = {q, q * 0.5, q * 0.5 + 0.5, q * 7};
    return table;
}

// One file the program writes: what stands in the folder before the save (the old file among
// it), the save itself, and whether a failure is reported through the prompts (otherwise by
// the save's result alone).
struct TSaveKind {
    const char* name;
    // This is also the key looked up in the FolderFiles maps, so it must use the same relative
    // form.
    QString file; // relative to the product folder
    // Builds the folder before each save, the old target file included, so every attempt starts
    // from the same bytes.
    std::function<void(TLanguageFolder&)> prepare;
    // Returns whether the save succeeded. Prompts it never scripts are left at their defaults.
    std::function<bool(TLanguageFolder&, ScriptedPrompts&)> save;
    // When true, a failed save counts as reported only if the prompts log holds an "error: " line.
    // When false, the false result is the report.
    bool reportsByMessage;
};

// Differs from anything a save writes, so the undisturbed save must change the file.
QByteArray OldBytes(const char* kind) {
    return QByteArray("old ") + kind + " file, to be kept\r\n";
}

std::vector<TSaveKind> SaveKinds() {
    // Returns a prepare step that writes the old bytes, named after the file. The file is captured
    // by value because the step outlives this call.
    const auto writeOld = [](const QString& file) {
        return [file](TLanguageFolder& folder) {
            folder.WriteBytes(file, OldBytes(qPrintable(file)));
        };
    };
    // The byte source ignores the path it is given and always returns the same bytes. The prompts
    // answer the file dialog with the target path and say Yes to overwriting it. An empty result
    // from ExportToFile means failure.
    const auto exportTo = [](TExportKind kind, const QString& file, QByteArray bytes) {
        return [=](TLanguageFolder& folder, ScriptedPrompts& prompts) {
            prompts.fileNames = {folder.Path(file)};
            prompts.answers = {TAnswer::Yes}; // overwrite
            return !ExportToFile(kind, prompts, [bytes](const QString&) {
                        return std::optional<QByteArray>(bytes);
                    }).isEmpty();
        };
    };
    // Any install result other than Installed counts as a failed save.
    const auto install = [](TLanguageFolder& folder, ScriptedPrompts& prompts) {
        return InstallLanguageFile(folder.Path("fr.vlg"), prompts) == TInstallResult::Installed;
    };
    // Writes a module plus old versions of both files the install rewrites, so the default.lng and
    // language.dat kinds start from known bytes.
    const auto oldLanguage = [](TLanguageFolder& folder) {
        folder.WriteModule("fr.vlg", ModuleHeader() + MarkerEntries(0, kCaptionCount - 1));
        folder.WriteBytes("default.lng", EncodeDefaultLanguage({{"0", "old"}}));
        folder.WriteBytes("language.dat", EncodeLanguageInfo({"Old", "Land", "Me"}));
    };
    return {
        {"model file, save", "gauge.vmd", writeOld("gauge.vmd"),
         [](TLanguageFolder& folder, ScriptedPrompts& prompts) {
             // With the model file name already set, Save writes there without asking for a name.
             Project project;
             project.ModelFileName = folder.Path("gauge.vmd");
             return SaveShown(project, TSaveCommand::Save, SmallModel("Gauge"), prompts)
                 .saved;
         },
         true},
        {"model file, save as", "gauge.vmd", writeOld("gauge.vmd"),
         [](TLanguageFolder& folder, ScriptedPrompts& prompts) {
             // Save As takes the name from the scripted dialog and needs the overwrite answered.
             Project project;
             prompts.fileNames = {folder.Path("gauge.vmd")};
             prompts.answers = {TAnswer::Yes}; // overwrite
             return SaveShown(project, TSaveCommand::SaveAs, SmallModel("Gauge"), prompts)
                 .saved;
         },
         true},
        {"curve file", "points.vcv", writeOld("points.vcv"),
         [](TLanguageFolder& folder, ScriptedPrompts& prompts) {
             prompts.fileNames = {folder.Path("points.vcv")};
             prompts.answers = {TAnswer::Yes};
             return SaveCurveCommand(FivePoints(), prompts);
         },
         true},
        {"values export", "values.csv", writeOld("values.csv"),
         exportTo(TExportKind::Csv, "values.csv",
                  CsvExportBytes(std::vector<double>(250, 1.0 / 3.0))),
         true},
        {"histogram export", "histogram.xls", writeOld("histogram.xls"),
         exportTo(TExportKind::Histogram, "histogram.xls", HistogramExportBytes(Histogram())),
         true},
        {"default.lng of an installed module", "default.lng", oldLanguage, install, true},
        {"language.dat of an installed module", "language.dat", oldLanguage, install, true},
        {"language module repaired", "fr.vlg",
         [](TLanguageFolder& folder) {
             // Only entries 0 to 9 are present, so the repair has captions to append and must
             // rewrite fr.vlg.
             folder.WriteModule("fr.vlg", ModuleHeader() + MarkerEntries(0, 9));
         },
         [](TLanguageFolder& folder, ScriptedPrompts&) {
             const QString path = folder.Path("fr.vlg");
             return AppendMissingCaptions(path, ReadLanguageModule(path).module) ==
                    TModuleRepair::Repaired;
         },
         false},
        {"shipped module installed", "Language_Modules/french_Velmora2020.vlg",
         [](TLanguageFolder&) {
             // The others are in place: only this one is written.
             QDir().mkpath(LanguageModulesFolder());
             // Every shipped module except the French one is copied in first, so that file is the
             // only one the install writes and the one the fault cuts.
             for (const QString& name : ShippedModuleFiles())
                 if (name != QStringLiteral("french_Velmora2020.vlg"))
                     QFile::copy(QDir(kSourceModules).filePath(name),
                                 QDir(LanguageModulesFolder()).filePath(name));
         },
         [](TLanguageFolder&, ScriptedPrompts&) { return InstallShippedModules(kSourceModules); },
         false},
        {"report counter", "velmora_result_counter.ini",
         [](TLanguageFolder& folder) {
             // The counter advances to 1234568 and rewrites the file as "1234568\r\n", which has
             // the same 9 bytes, so the failure runs cut it at 4.
             folder.WriteBytes("velmora_result_counter.ini", "1234567\r\n");
         },
         [](TLanguageFolder& folder, ScriptedPrompts&) {
             TReportNames names;
             QString error;
             // The prefix needs a trailing slash. Success also requires an empty error, so a
             // warning alongside success is not accepted.
             const bool ok = AdvanceReportCounter(folder.Path(QString()) + u'/', names, error);
             return ok && error.isEmpty();
         },
         false},
        {"report page", "Report000001.html", writeOld("Report000001.html"),
         [](TLanguageFolder& folder, ScriptedPrompts&) {
             QString error;
             return WriteReportPage(folder.Path("Report000001.html"),
                                    "<html>\n<body>\n<p>y = 2.000 0</p>\n</body>\n</html>", error);
         },
         false},
    };
}

// Every file below the folder with its bytes.
QMap<QString, QByteArray> FolderFiles(const QString& folder) {
    // Lists files in every subfolder and includes hidden and system files, so a leftover temporary
    // file with a dot name or in a subfolder is still seen.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), TLanguageFolder::Read(path));
    }
    return files;
}

enum class TFailure { WriterStandIn, FileSizeLimit, Killed };

const char* NameOf(TFailure failure) {
    switch (failure) {
    case TFailure::WriterStandIn:
        return "full disk (writer's stand-in)";
    case TFailure::FileSizeLimit:
        return "full disk (file size limit)";
    case TFailure::Killed:
        return "writer killed";
    }
    // Reached only for values outside the enumerators.
    return "";
}

// How the save ended.
enum class TEnd { Saved, FailedAndReported, FailedSilently, Killed, Other };

TEnd EndOf(bool saved, const TSaveKind& kind, const ScriptedPrompts& prompts) {
    if (saved) return TEnd::Saved;
    const bool message =
        std::any_of(prompts.log.begin(), prompts.log.end(),
                    [](const QString& line) { return line.startsWith(QStringLiteral("error: ")); });
    // A non-silent failure is reported either by an "error: " line or, for kinds without messages,
    // by the result alone.
    return message || !kind.reportsByMessage ? TEnd::FailedAndReported : TEnd::FailedSilently;
}

// Runs the save in a child whose files may not grow past `limit` bytes, so the write of the
// new file fails part-way in the kernel. With `kill`, the child is killed by SIGKILL at that
// moment instead of seeing the error.
TEnd SaveInChild(const TSaveKind& kind, TLanguageFolder& folder, qint64 limit, bool kill) {
    // The file-size limit and signal settings below apply to the child only. The parent keeps
    // writing normally and reads the folder afterwards.
    const pid_t child = fork();
    if (child == 0) {
        rlimit core{0, 0};
        // Stops the child leaving a core file if it ends by a signal.
        setrlimit(RLIMIT_CORE, &core);
        // Writing past RLIMIT_FSIZE raises SIGXFSZ. Ignoring it makes write() fail instead, and
        // that error must reach the save's report. The capture-less handler instead turns it into
        // SIGKILL, mimicking a writer killed mid-write.
        if (kill)
            signal(SIGXFSZ, [](int) { raise(SIGKILL); });
        else
            signal(SIGXFSZ, SIG_IGN);
        rlimit size{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &size);
        ScriptedPrompts prompts;
        const bool saved = kind.save(folder, prompts);
        // The exit code carries the TEnd value, which the parent casts back. All five values fit
        // in an exit status.
        _exit(int(EndOf(saved, kind, prompts)));
    }
    int status = 0;
    // A failed fork or wait maps to Other, which never matches an expected ending.
    if (child < 0 || waitpid(child, &status, 0) != child) return TEnd::Other;
    // Only SIGKILL counts as the planned kill. Any other signal, such as an unhandled SIGXFSZ, is
    // Other.
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL ? TEnd::Killed : TEnd::Other;
    return WIFEXITED(status) ? TEnd(WEXITSTATUS(status)) : TEnd::Other;
}

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override { UseBuiltInMessages(); }
};

TEST_F(SafeSaveTest, AFailedSaveLeavesTheOldFileWhole) {
    for (const TSaveKind& kind : SaveKinds()) {
        SCOPED_TRACE(kind.name);
        // Undisturbed, the save replaces the old file: the size of the new one is where the
        // failures below cut it in half.
        qint64 newSize = 0;
        {
            TLanguageFolder folder;
            kind.prepare(folder);
            const QByteArray before = TLanguageFolder::Read(folder.Path(kind.file));
            ScriptedPrompts prompts;
            ASSERT_TRUE(kind.save(folder, prompts)) << prompts.log.join('\n').toStdString();
            const QByteArray after = TLanguageFolder::Read(folder.Path(kind.file));
            // If the old and new bytes matched, a kept file would prove nothing about the
            // failures.
            ASSERT_NE(after, before);
            newSize = after.size();
            // At least 2 bytes make the cut at least 1 and shorter than the new file.
            ASSERT_GE(newSize, 2);
        }
        for (TFailure failure :
             {TFailure::WriterStandIn, TFailure::FileSizeLimit, TFailure::Killed}) {
            SCOPED_TRACE(NameOf(failure));
            TLanguageFolder folder;
            kind.prepare(folder);
            const QMap<QString, QByteArray> before = FolderFiles(folder.Path(QString()));
            const qint64 cut = newSize / 2;
            TEnd end = TEnd::Other;
            if (failure == TFailure::WriterStandIn) {
                // The fault matches files by bare name, so only the last path part is passed, e.g.
                // "french_Velmora2020.vlg". It lasts only for this block.
                const TWriteFaultForTesting fault(cut, QFileInfo(kind.file).fileName());
                ScriptedPrompts prompts;
                end = EndOf(kind.save(folder, prompts), kind, prompts);
            } else {
                end = SaveInChild(kind, folder, cut, failure == TFailure::Killed);
            }
            // Killed children cannot report anything. Every other failure must be reported.
            EXPECT_EQ(end, failure == TFailure::Killed ? TEnd::Killed : TEnd::FailedAndReported);

            const QMap<QString, QByteArray> after = FolderFiles(folder.Path(QString()));
            // `value` gives empty bytes for a missing file, so the next check tells a missing file
            // apart from an empty one.
            EXPECT_EQ(after.value(kind.file), before.value(kind.file));
            EXPECT_EQ(after.contains(kind.file), before.contains(kind.file));
            // No temporary (nor anything else) beside it.
            EXPECT_EQ(after.keys(), before.keys())
                << QStringList(after.keys()).join(", ").toStdString();
        }
    }
}

// While alive, the fault caps writes to cut.txt at 3 bytes and leaves other files alone. Writes
// that fit still succeed, and the cap ends with its scope.
TEST_F(SafeSaveTest, TheWritersStandInCutsOnlyItsFile) {
    TLanguageFolder folder;
    const QString other = folder.Path("other.txt");
    const QString cut = folder.Path("cut.txt");
    ASSERT_TRUE(WriteFileAtomic(cut, "kept"));
    {
        const TWriteFaultForTesting fault(3, "cut.txt");
        EXPECT_TRUE(WriteFileAtomic(other, "written whole"));
        // The cut write fails and the earlier "kept" stays whole.
        EXPECT_FALSE(WriteFileAtomic(cut, "longer than three bytes"));
        EXPECT_EQ(TLanguageFolder::Read(cut), "kept");
        EXPECT_TRUE(WriteFileAtomic(cut, "abc")); // within what the disk takes
    }
    EXPECT_TRUE(WriteFileAtomic(cut, "longer than three bytes")); // the fault is lifted
    EXPECT_EQ(TLanguageFolder::Read(other), "written whole");
    EXPECT_EQ(TLanguageFolder::Read(cut), "longer than three bytes");
}

} // namespace
