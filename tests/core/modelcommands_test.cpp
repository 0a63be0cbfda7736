// The file commands: save as, save, the title line, the overwrite and save-first questions,
// open and the command-line file, new model.

#include "files/modelcommands.h"
#include "platform/random.h"
#include "support/gtest_qt.h"
#include "support/scriptedprompts.h"
#include "support/smallmodelfile.h"
#include "texts/messagetable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ModelCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseBuiltInMessages();
        SetRandSeed(3);
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The document of a window that shows `shown`: unchanged since it was begun, or edited.
    TModelDocument& Document(bool unchanged) {
        shown = SmallModel();
        document.Begin();
        if (!unchanged) shown.Titulo = "Edited";
        return document;
    }
    // The window's part of an open: it shows the opened model's title.
    TShowOpened Show() {
        return [this](const TOpenResult& opened, const TSaveOutcome&) {
            shown = SmallModel(opened.Titulo);
        };
    }

    QTemporaryDir dir;
    Project project;
    ScriptedPrompts prompts;
    TOpenInput input;
    TInputContext context;
    TModelFileContent shown;
    TModelDocument document{[this] { return shown; }, [this] { return shown; }};
};

} // namespace

TEST_F(ModelCommandsTest, TitleLineAfterSaveSaveAsAndASecondSave) {
    // Save with no file yet: the name is asked, the title shows the full path.
    prompts.fileNames = {Path("first")};
    TSaveOutcome s = SaveShown(project, TSaveCommand::Save, SmallModel(), prompts);
    EXPECT_TRUE(s.saved);
    EXPECT_EQ(project.ModelFileName, Path("first.vmd"));
    EXPECT_EQ(s.title, " Velmora - " + Path("first.vmd"));
    EXPECT_TRUE(Bytes(Path("first.vmd")).startsWith("\xEF\xBB\xBF%Titulo%\r\nGauge\r\n"));

    // A second save asks nothing and changes no title.
    prompts.log.clear();
    s = SaveShown(project, TSaveCommand::Save, SmallModel("Second"), prompts);
    EXPECT_TRUE(s.saved);
    EXPECT_TRUE(s.title.isEmpty());
    EXPECT_TRUE(prompts.log.isEmpty());
    EXPECT_TRUE(Bytes(Path("first.vmd")).contains("Second"));

    // Save as shows the file's name only.
    prompts.fileNames = {Path("other.vmd")};
    s = SaveShown(project, TSaveCommand::SaveAs, SmallModel(), prompts);
    EXPECT_EQ(s.title, " Velmora - other.vmd");
    EXPECT_EQ(project.ModelFileName, Path("other.vmd"));
}

TEST_F(ModelCommandsTest, OverwriteQuestionAndFailures) {
    const QString path = Path("model.vmd");
    prompts.fileNames = {path};
    ASSERT_TRUE(SaveShown(project, TSaveCommand::SaveAs, SmallModel(), prompts).saved);
    const QByteArray old = Bytes(path);

    // Declined: nothing written, nothing changes.
    project.ModelFileName.clear();
    prompts.log.clear();
    prompts.fileNames = {path};
    prompts.answers = {TAnswer::No};
    TSaveOutcome s = SaveShown(project, TSaveCommand::SaveAs, SmallModel("New"), prompts);
    EXPECT_FALSE(s.saved);
    EXPECT_TRUE(s.title.isEmpty());
    EXPECT_TRUE(project.ModelFileName.isEmpty());
    EXPECT_EQ(prompts.log.value(1), "ask: The file " + path +
                                        " already exists. Do you want to overwrite with updated "
                                        "model?");
    EXPECT_EQ(Bytes(path), old);

    // A description line that reads as a tag is refused; the old file stays whole.
    TModelFileContent bad = SmallModel();
    bad.Desc = {"%/Desc%"};
    prompts.log.clear();
    prompts.fileNames = {path};
    prompts.answers = {TAnswer::Yes};
    EXPECT_FALSE(SaveShown(project, TSaveCommand::SaveAs, bad, prompts).saved);
    EXPECT_TRUE(prompts.log.last().startsWith("error: ")) << prompts.log.join('|').toStdString();
    EXPECT_EQ(Bytes(path), old);

    // A folder that does not exist: the file error, no name taken.
    prompts.log.clear();
    prompts.fileNames = {Path("none/model.vmd")};
    EXPECT_FALSE(SaveShown(project, TSaveCommand::Save, SmallModel(), prompts).saved);
    EXPECT_EQ(prompts.log.last(), "error: Cannot create file \"" + Path("none/model.vmd") + "\".");
    EXPECT_TRUE(project.ModelFileName.isEmpty());
}

TEST_F(ModelCommandsTest, SaveFirstAbandonsWhenTheSaveDoesNotHappen) {
    TSaveOutcome saved;
    // An empty model asks nothing.
    EXPECT_TRUE(SaveFirst(project, Document(true), prompts, saved));
    EXPECT_TRUE(prompts.log.isEmpty());

    struct Case {
        TAnswer answer;
        QStringList files;
        bool goesOn;
    } cases[] = {
        {TAnswer::Cancel, {}, false},
        {TAnswer::No, {}, true},
        {TAnswer::Yes, {}, false}, // the dialog cancelled
        {TAnswer::Yes, {Path("kept.vmd")}, true},
    };
    for (const Case& c : cases) {
        prompts.answers = {c.answer};
        prompts.fileNames = c.files;
        saved = {};
        EXPECT_EQ(SaveFirst(project, Document(false), prompts, saved), c.goesOn);
    }
    EXPECT_EQ(saved.title, " Velmora - " + Path("kept.vmd"));
    EXPECT_FALSE(Bytes(Path("kept.vmd")).isEmpty());
}

TEST_F(ModelCommandsTest, OpenSetsNameAndTitleOnlyAfterSuccess) {
    const QString good = Path("good.vmd");
    ASSERT_TRUE(SaveModelFile(good, SmallModel(), TInnerTagOrder::SaveAs));
    const QString bad = Path("bad.vmd");
    QByteArray text = Bytes(good);
    text.replace("%ParDistrib%\r\n1\r\n", "%ParDistrib%\r\nx\r\n");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();

    // Cancel to "Save model?": the open dialog does not appear.
    prompts.answers = {TAnswer::Cancel};
    std::optional<TOpenResult> seen;
    const TShowOpened show = [&](const TOpenResult& opened, const TSaveOutcome&) { seen = opened; };
    TOpenCommandOutcome o =
        OpenModelCommand(project, Document(false), input, context, prompts, show);
    EXPECT_FALSE(o.opened);
    EXPECT_EQ(prompts.log, QStringList({"ask: Save model?"}));

    prompts.log.clear();
    prompts.fileNames = {bad};
    o = OpenModelCommand(project, Document(true), input, context, prompts, show);
    EXPECT_FALSE(o.opened);
    EXPECT_TRUE(o.title.isEmpty());
    EXPECT_TRUE(project.ModelFileName.isEmpty());
    EXPECT_TRUE(project.ParameterList.empty());
    EXPECT_EQ(prompts.log.last(), "error: ParDistrib of a: 'x' is not a valid integer value");

    prompts.fileNames = {Path("vanished.vmd")};
    EXPECT_FALSE(OpenModelCommand(project, Document(true), input, context, prompts, show).opened);
    EXPECT_EQ(prompts.log.last(), "error: Cannot open file \"" + Path("vanished.vmd") + "\".");

    TModelFileContent broken = SmallModel();
    broken.Modelo = {"y=(a*2"};
    ASSERT_TRUE(SaveModelFile(Path("broken.vmd"), broken, TInnerTagOrder::SaveAs));
    prompts.fileNames = {Path("broken.vmd")};
    EXPECT_FALSE(OpenModelCommand(project, Document(true), input, context, prompts, show).opened);
    EXPECT_TRUE(project.ModelFileName.isEmpty());

    prompts.fileNames = {good};
    o = OpenModelCommand(project, Document(true), input, context, prompts, show);
    ASSERT_TRUE(o.opened);
    EXPECT_EQ(o.title, " Velmora - good.vmd");
    EXPECT_EQ(project.ModelFileName, good);
    EXPECT_EQ(seen->coverageIndex, 3);
    EXPECT_TRUE(seen->ready);

    // The command-line file: reduced tags, M and probability as they are.
    Project other;
    input.coverageIndex = 1;
    input.trials = 150000;
    const auto cmd =
        OpenModelPath(other, good, TModelFileReader::CommandLine, input, context, prompts);
    ASSERT_TRUE(cmd);
    EXPECT_EQ(cmd->coverageIndex, 1);
    EXPECT_EQ(cmd->trials, 150000);
    EXPECT_EQ(other.ModelFileName, good);
}

TEST_F(ModelCommandsTest, NewModelKeepsOneEmptyRecord) {
    prompts.fileNames = {Path("m.vmd")};
    ASSERT_TRUE(SaveModelFile(Path("m.vmd"), SmallModel(), TInnerTagOrder::Save));
    ASSERT_TRUE(
        OpenModelPath(project, Path("m.vmd"), TModelFileReader::Full, input, context, prompts));
    project.ParameterList[0].ModeExp = 3;
    EXPECT_FALSE(IsBlankRecord(project, 0)); // an opened model's quantity is one to define
    ResetToNewModel(project);
    // The blank record is no quantity to define; nor is a row outside the list a blank record.
    EXPECT_TRUE(IsBlankRecord(project, 0));
    EXPECT_FALSE(IsBlankRecord(project, -1));
    EXPECT_FALSE(IsBlankRecord(project, 1));
    ASSERT_EQ(project.ParameterList.size(), 1u);
    EXPECT_TRUE(project.ParameterList[0].Nombre.isEmpty());
    EXPECT_EQ(project.ParameterList[0].Distribucion, 0);
    EXPECT_FALSE(project.ParameterList[0].Inicializado);
    EXPECT_EQ(project.ParameterList[0].ModeExp, 3); // the other fields keep their values
    EXPECT_EQ(project.ParameterSamples.size(), 1u);

    // No file: the first save asks for a name and leaves the former file as it was.
    EXPECT_TRUE(project.ModelFileName.isEmpty());
    EXPECT_EQ(TitleLineText(project.ModelFileName, false), " Velmora");
    const QByteArray before = Bytes(Path("m.vmd"));
    prompts.log.clear();
    prompts.fileNames = {};
    EXPECT_FALSE(SaveShown(project, TSaveCommand::Save, SmallModel("New"), prompts).saved);
    EXPECT_EQ(prompts.log, QStringList{"save: "});
    EXPECT_EQ(Bytes(Path("m.vmd")), before);

    // Nor does a new model after an imported one suggest the import's name.
    project.ImportedModelName = Path("old.vmd");
    ResetToNewModel(project);
    prompts.suggested.clear();
    SaveShown(project, TSaveCommand::Save, SmallModel(), prompts);
    EXPECT_EQ(prompts.suggested, QStringList{QString()});
}

TEST_F(ModelCommandsTest, SnapshotTellsAChangedModel) {
    TModelSnapshot snapshot;
    TModelFileContent shown = SmallModel("");
    shown.Desc = {QString()};
    snapshot.Take(ComparableModelContent(shown));
    // An empty description is no description.
    TModelFileContent cleared = shown;
    cleared.Desc.clear();
    EXPECT_FALSE(snapshot.Differs(ComparableModelContent(cleared)));
    // Figures a redraw or a run recomputes are no change.
    cleared.Records[1].stddev = 0.25;
    EXPECT_FALSE(snapshot.Differs(ComparableModelContent(cleared)));

    const std::function<void(TModelFileContent&)> edits[] = {
        [](TModelFileContent& c) { c.Titulo = "Other"; },
        // A title or description typed equal to what the empty field shows is typed all the same.
        [](TModelFileContent& c) { c.Titulo = "Type the title of simulation project"; },
        [](TModelFileContent& c) { c.Desc = {"Enter project description and notes here"}; },
        [](TModelFileContent& c) { c.Modelo = {"y=a*3"}; },
        [](TModelFileContent& c) { c.Iteraciones = 200000; },
        [](TModelFileContent& c) { c.Records[1].Par_a = "0.2"; },
    };
    for (const auto& edit : edits) {
        TModelFileContent changed = shown;
        edit(changed);
        EXPECT_TRUE(snapshot.Differs(ComparableModelContent(changed)));
    }
}

// "Save model?" is the document's answer: every command that opens, saves or makes a new model
// takes the snapshot itself when it succeeds (an open after the window showed the model), and
// one that does not succeed leaves the edit to be asked about.
TEST_F(ModelCommandsTest, SaveModelIsAskedOnlyForAChangeSinceTheLastCommand) {
    const QString file = Path("opened.vmd");
    ASSERT_TRUE(SaveModelFile(file, SmallModel("Opened"), TInnerTagOrder::SaveAs));
    struct Case {
        const char* path;
        QList<TAnswer> answers;
        QStringList files;
        std::function<bool()> run;
        bool succeeds;
    };
    const auto saveAs = [this] {
        return SaveModelCommand(project, TSaveCommand::SaveAs, document, prompts).saved;
    };
    const auto saveFirst = [this] {
        TSaveOutcome saved;
        return SaveFirst(project, document, prompts, saved) && saved.saved;
    };
    const auto open = [this] {
        return OpenModelCommand(project, document, input, context, prompts, Show()).opened;
    };
    const auto newModel = [this] {
        return NewModelCommand(project, document, prompts, [this] { shown = TModelFileContent(); })
            .made;
    };
    const Case cases[] = {
        {"save as", {}, {Path("as.vmd")}, saveAs, true},
        {"save as cancelled", {}, {}, saveAs, false},
        {"save to the model's file",
         {},
         {},
         [this] {
             project.ModelFileName = Path("named.vmd");
             return SaveModelCommand(project, TSaveCommand::Save, document, prompts).saved;
         },
         true},
        {"save first (open, new, close) answered yes",
         {TAnswer::Yes},
         {Path("first.vmd")},
         saveFirst,
         true},
        {"save first answered no", {TAnswer::No}, {}, saveFirst, false},
        {"open from the dialog", {TAnswer::No}, {file}, open, true},
        {"open of a file that is not there", {TAnswer::No}, {Path("none.vmd")}, open, false},
        {"open from the command line",
         {},
         {},
         [this, file] {
             return OpenModelFileCommand(project, document, file, input, context, prompts, Show())
                 .opened;
         },
         true},
        {"new model", {TAnswer::No}, {}, newModel, true},
        {"new model cancelled", {TAnswer::Cancel}, {}, newModel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        project = Project();
        TModelDocument& edited = Document(false);
        ASSERT_TRUE(edited.Changed());
        prompts.answers = c.answers;
        prompts.fileNames = c.files;
        EXPECT_EQ(c.run(), c.succeeds);
        EXPECT_EQ(document.Changed(), !c.succeeds);

        // The question of the next open, new model or close.
        prompts.log.clear();
        prompts.answers = {TAnswer::Cancel};
        TSaveOutcome saved;
        EXPECT_EQ(SaveFirst(project, document, prompts, saved), c.succeeds);
        EXPECT_EQ(prompts.log, c.succeeds ? QStringList() : QStringList{"ask: Save model?"});

        // An edit after it is asked about.
        shown.Iteraciones = 300000;
        prompts.log.clear();
        prompts.answers = {TAnswer::Cancel};
        EXPECT_FALSE(SaveFirst(project, document, prompts, saved));
        EXPECT_EQ(prompts.log, QStringList{"ask: Save model?"});
    }
}
