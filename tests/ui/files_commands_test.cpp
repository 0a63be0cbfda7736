// The file commands in the window: save as and save with the title line, open with its
// save-first question, the command-line file and new model.
#include "shellfixture.h"

#include "controls/ashyperbtn.h"
#include "controls/aspagepanel.h"
#include "controls/memo.h"
#include "controls/transedit.h"
#include "files/modelcommands.h"
#include "files/modelopen.h"
#include "mainwindow/stringgrid_ui.h"
#include "platform/machinememory.h"
#include "platform/random.h"
#include "support/smallmodelfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <algorithm>

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TModelFileContent TwoInputModel() {
    TModelFileContent c;
    c.Titulo = "Gauge block";
    c.Desc = {"Comparison", "against a reference"};
    c.Modelo = {"L=Ls+d"};
    c.Probabilidad = 4;
    c.Iteraciones = 200000;
    TParameter out;
    out.Nombre = "L";
    out.Unidades = "mm";
    out.Descripcion = "length found";
    out.Distribucion = DistCode::Resultado;
    out.Inicializado = true;
    TParameter d;
    d.Nombre = "d";
    d.Unidades = "nm";
    d.Descripcion = "difference";
    d.Distribucion = DistCode::Rectangular;
    d.Valor = "5";
    d.Par_a = "2";
    d.Inicializado = true;
    TParameter ls;
    ls.Nombre = "Ls";
    ls.Unidades = "nm";
    ls.Distribucion = DistCode::Normal;
    ls.Valor = "100";
    ls.Par_a = "0.5";
    ls.Inicializado = true;
    c.Records = {out, d, ls}; // not in the model's order
    return c;
}

// The widths a progress bar takes while it is shown.
class TBarWidths : public QObject {
public:
    explicit TBarWidths(QWidget* bar) : bar_(bar) { bar->installEventFilter(this); }
    QList<int> widths;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && bar_->isVisible()) widths.append(bar_->width());
        return false;
    }

private:
    QWidget* bar_;
};

} // namespace

class FilesCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        fixture.emplace();
        SetRandSeed(5);
        QVERIFY(dir.isValid());
        file = dir.filePath("gauge.vmd");
        QVERIFY(SaveModelFile(file, TwoInputModel(), TInnerTagOrder::SaveAs));
    }
    void cleanup() {
        fixture.reset();
        OverrideAvailableMemory(std::nullopt);
    }

    void OpenRebuildsTheWindow() {
        TGraf& g = fixture->graf();
        fixture->prompts->fileNames = {file};
        g.Abrir1Click(g.iconopen);
        QCOMPARE(fixture->prompts->log, QStringList({"open: "})); // an empty model asks nothing
        QCOMPARE(g.Edit1->text(), QString("Gauge block"));
        QCOMPARE(g.TransMemo1->toPlainText(), QString("Comparison\nagainst a reference"));
        QCOMPARE(g.ModelText(), QString("L=Ls+d"));
        QCOMPARE(g.SpinEdit1->value(), 200000);
        QCOMPARE(g.ComboBox1->currentIndex(), 4);
        QCOMPARE(g.Label_titlefile->text(), QString(" Velmora - gauge.vmd"));
        QCOMPARE(g.project.ModelFileName, file);
        QCOMPARE(g.AsStringGrid2->Cells(0, 3), QString("d"));
        QCOMPARE(g.AsStringGrid2->Cells(1, 3), QString("nm"));
        QCOMPARE(g.StringGrid3->Cells(2, 3), QString("difference"));
        // The output keeps its unit and description through the update opening runs.
        QCOMPARE(g.AsStringGrid2->Cells(1, 1), QString("mm"));
        QCOMPARE(g.StringGrid3->Cells(2, 1), QString("length found"));
        QCOMPARE(g.project.ParameterList[0].Unidades, QString("mm"));
        QVERIFY(g.AsHyperBtn1->Enabled());
        QVERIFY(!g.project.ModelEditedFlag);

        // Save then writes the same file without asking and keeps the title line.
        fixture->prompts->log.clear();
        g.Guardarmodelo1Click(g.iconsave);
        QVERIFY(fixture->prompts->log.isEmpty());
        QCOMPARE(g.Label_titlefile->text(), QString(" Velmora - gauge.vmd"));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.contains("%Reliability%"));
        QVERIFY(bytes.contains("%ParUnidad%\r\nmm\r\n%/ParUnidad%\r\n%ParDesc%\r\nlength found"));
    }

    void OpenShowsTheRedrawProgress() {
        TGraf& g = fixture->graf();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QList<int> opened = BarWidthsOpening(g, file);
        QVERIFY(g.ShapeGuardar->isHidden());
        // The same bar as Apply's redraw of every input.
        TBarWidths apply(g.ShapeGuardar);
        g.LlenarMuestreoAleatorio(true);
        QVERIFY(!apply.widths.isEmpty());
        QCOMPARE(opened, apply.widths);
        QVERIFY(g.ShapeGuardar->isHidden());
    }

    void ProgressOfManyInputs() {
        // More quantities than the bar has pixels.
        constexpr int inputs = 300;
        const TModelFileContent c = SumOfInputsModel(inputs, 100000, DistCode::Constante);
        const QString many = dir.filePath("many.vmd");
        QVERIFY(SaveModelFile(many, c, TInnerTagOrder::SaveAs));

        TGraf& g = fixture->graf();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QList<int> opened = BarWidthsOpening(g, many);
        QCOMPARE(g.AsStringGrid2->RowCount(), inputs + 2);
        QVERIFY2(opened.size() > 200, qPrintable(QString::number(opened.size())));
        QVERIFY(std::is_sorted(opened.begin(), opened.end()));
        QCOMPARE(opened.last(), 270);
        QVERIFY(g.ShapeGuardar->isHidden());
    }

    void SaveFirstAndTheTitleLine() {
        TGraf& g = fixture->graf();
        fixture->prompts->fileNames = {file};
        g.Abrir1Click(g.iconopen);

        // Cancel to "Save model?": no dialog, nothing changes.
        g.Edit1->setText("Other block");
        fixture->prompts->log.clear();
        fixture->prompts->answers = {TAnswer::Cancel};
        g.Abrir1Click(g.iconopen);
        QCOMPARE(fixture->prompts->log, QStringList({"ask: Save model?"}));

        // Save as to a new name shows the name; the file holds the save-as order.
        const QString other = dir.filePath("copy.vmd");
        fixture->prompts->fileNames = {other};
        g.Guardar1Click(g.iconsaveas);
        QCOMPARE(g.Label_titlefile->text(), QString(" Velmora - copy.vmd"));
        QCOMPARE(g.windowTitle(), QString(" Velmora - copy.vmd"));
        QCOMPARE(g.project.ModelFileName, other);
        QVERIFY(g.ShapeGuardar->isHidden());
    }

    void CommandLineFileOpensWholeAndNamesItself() {
        TGraf& g = fixture->graf();
        g.AbrirdeParametro(file);
        QCOMPARE(g.ModelText(), QString("L=Ls+d"));
        QCOMPARE(g.SpinEdit1->value(), 200000);
        QCOMPARE(g.ComboBox1->currentIndex(), 4);
        QCOMPARE(g.Label_titlefile->text(), QString(" Velmora - gauge.vmd"));
        QCOMPARE(g.project.ModelFileName, file);

        // Saved again at once, the file keeps the trials and the probability it held.
        g.Guardarmodelo1Click(g.iconsave);
        const TModelFileContent saved = ReadModelFile(file, TModelFileReader::Full);
        QCOMPARE(saved.Iteraciones.value_or(0), 200000);
        QCOMPARE(saved.Probabilidad.value_or(-1), 4);
    }

    void NewModelLeavesOneEmptyRow() {
        TGraf& g = fixture->graf();
        g.AsHyperBtnTrashClick(g.AsHyperBtnTrash); // an empty model: nothing at all
        QVERIFY(fixture->prompts->log.isEmpty());
        fixture->prompts->fileNames = {file};
        g.Abrir1Click(g.iconopen);
        g.AsStringGrid2->SetRow(3); // the rectangular input's page
        QCOMPARE(g.AsPagePanel1->currentIndex(), int(DistCode::Rectangular));
        QVERIFY(g.AsHyperBtn1->Enabled());
        fixture->prompts->answers = {TAnswer::No};
        g.AsHyperBtnTrashClick(g.AsHyperBtnTrash);
        QCOMPARE(g.ModelText(), QString());
        QCOMPARE(g.AsStringGrid2->RowCount(), 2);
        QCOMPARE(g.AsStringGrid2->Cells(0, 1), QString());
        QCOMPARE(g.StringGrid3->RowCount(), 2);
        QCOMPARE(g.StringGridCorrelation->RowCount(), 2);
        QCOMPARE(g.Edit1->text(), QString("Gauge block"));
        QCOMPARE(g.project.ParameterList.size(), size_t(1));

        // No page of the former input, nothing to apply and no run.
        QCOMPARE(g.AsPagePanel1->currentIndex(), int(DistCode::None));
        QCOMPARE(g.ComboBox2->currentIndex(), -1);
        QCOMPARE(g.Label17->text(), QString());
        QVERIFY(!g.AsHyperBtn1->Enabled());
        g.Button4Click(g.Button6);
        g.AsStringGrid2->SetRow(1); // the blank row is no quantity to define
        QCOMPARE(g.ComboBox2->currentIndex(), -1);
        QCOMPARE(g.AsPagePanel1->currentIndex(), int(DistCode::None));
        QVERIFY(!g.project.ParameterList[0].Inicializado);
        QCOMPARE(g.project.ParameterList[0].Distribucion, 0);
        QVERIFY(!g.AsHyperBtn1->Enabled());

        // The run waits until the new model's quantities exist and are defined.
        fixture->prompts->log.clear();
        g.Memo1->setPlainText("y=2*a");
        g.ButtonactualizClick(g.Buttonactualiz);
        QVERIFY(!g.AsHyperBtn1->Enabled());
        QVERIFY(fixture->prompts->log.isEmpty());
    }

    // A new model has no file: its first save asks for a name, and the former model's file
    // stays as it was.
    void NewModelSavesUnderANameOfItsOwn() {
        TGraf& g = fixture->graf();
        ScriptedPrompts& p = *fixture->prompts;
        const QByteArray before = Bytes(file);
        p.fileNames = {file};
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
        g.AsHyperBtnTrash->Click();
        QCOMPARE(g.Label_titlefile->text(), QString(" Velmora"));
        QCOMPARE(g.windowTitle(), QString(" Velmora"));
        QTest::keyClicks(g.Memo1, "y=a-b");
        QTest::mouseClick(g.Buttonactualiz, Qt::LeftButton);
        QCOMPARE(g.AsStringGrid2->RowCount(), 4);

        // The name dialog cancelled: nothing is written.
        p.log.clear();
        QTest::mouseClick(g.iconsave, Qt::LeftButton);
        QCOMPARE(p.log.size(), 1);
        QVERIFY(p.log[0].startsWith("save: "));
        QCOMPARE(Bytes(file), before);
        QCOMPARE(g.Label_titlefile->text(), QString(" Velmora"));

        const QString other = dir.filePath("difference.vmd");
        p.fileNames = {other};
        QTest::mouseClick(g.iconsave, Qt::LeftButton);
        QCOMPARE(Bytes(file), before);
        QCOMPARE(ReadModelFile(other, TModelFileReader::Full).Modelo, QStringList{"y=a-b"});
        QCOMPARE(g.project.ModelFileName, other);
        QCOMPARE(g.Label_titlefile->text(), " Velmora - " + other);
    }

    // New and Open ask "Save model?" only for a model changed since it was opened, saved or
    // made new, as closing does.
    void SaveModelAskedOnlyForAChange_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("asks");
        for (const char* command : {"open", "new"}) {
            QTest::addRow("%s, nothing changed", command) << command << "nothing" << false;
            QTest::addRow("%s, title changed", command) << command << "title" << true;
            QTest::addRow("%s, change saved", command) << command << "saved" << false;
            QTest::addRow("%s, trials changed", command) << command << "trials" << true;
        }
        QTest::addRow("open, model typed after new") << "open"
                                                     << "typed" << true;
    }

    void SaveModelAskedOnlyForAChange() {
        QFETCH(QString, command);
        QFETCH(QString, before);
        QFETCH(bool, asks);
        TGraf& g = fixture->graf();
        ScriptedPrompts& p = *fixture->prompts;
        p.fileNames = {file};
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
        if (before == "title" || before == "saved") {
            g.Edit1->selectAll();
            QTest::keyClicks(g.Edit1, "Other block");
        }
        if (before == "saved") QTest::mouseClick(g.iconsave, Qt::LeftButton);
        if (before == "trials") g.SpinEdit1->setValue(300000);
        if (before == "typed") {
            g.AsHyperBtnTrash->Click();
            QTest::keyClicks(g.Memo1, "y=2*a");
        }
        const QByteArray bytes = Bytes(file);
        const QString model = g.ModelText();
        p.log.clear();
        p.answers = {TAnswer::Cancel};
        p.fileNames = {file};
        if (command == "open")
            QTest::mouseClick(g.iconopen, Qt::LeftButton);
        else
            g.AsHyperBtnTrash->Click();
        if (asks) {
            // Cancel: the model stays as it is and nothing is written.
            QCOMPARE(p.log, QStringList{"ask: Save model?"});
            QCOMPARE(g.ModelText(), model);
        } else {
            QCOMPARE(p.log, command == "open" ? QStringList{"open: "} : QStringList());
            QCOMPARE(g.ModelText(), command == "open" ? QString("L=Ls+d") : QString());
        }
        QCOMPARE(Bytes(file), bytes);
    }

    // A symbol-table cell still being typed in when a command is clicked (a description in the
    // grid's editor, a unit in the unit editor) is part of the model the command reads: saved,
    // run, asked about before open, new and close, never dropped.
    void TypedCellsReachEveryCommand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("cell");
        for (const char* command : {"save", "open", "new", "close", "run"})
            for (const char* cell : {"description", "unit"})
                QTest::addRow("%s, %s", command, cell) << command << cell;
    }

    void TypedCellsReachEveryCommand() {
        QFETCH(QString, command);
        QFETCH(QString, cell);
        TGraf& g = fixture->graf();
        ScriptedPrompts& p = *fixture->prompts;
        p.fileNames = {file};
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
        g.show();
        g.LA_S1Click(g.LA_S2); // the model step, where the symbol table is
        const int row = 2;
        const QString typed = cell == "unit" ? "kg" : "typed and not left";
        if (cell == "description") {
            g.StringGrid3->setCurrentCell(row, 2);
            static_cast<QAbstractItemView*>(g.StringGrid3)->edit(g.StringGrid3->currentIndex());
            auto* editor =
                qobject_cast<QLineEdit*>(g.StringGrid3->indexWidget(g.StringGrid3->currentIndex()));
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, typed);
        } else {
            g.StringGrid3->setCurrentCell(row, 1);
            static_cast<QAbstractItemView*>(g.StringGrid3)->edit(g.StringGrid3->currentIndex());
            QVERIFY(g.UnitEditor());
            g.UnitEditor()->lineEdit()->selectAll();
            QTest::keyClicks(g.UnitEditor(), typed);
        }
        const QString name = g.StringGrid3->Cells(0, row);
        const QByteArray bytes = Bytes(file);
        p.log.clear();
        p.answers = {TAnswer::Cancel};
        if (command == "save") {
            QTest::mouseClick(g.iconsave, Qt::LeftButton);
            const TModelFileContent saved = ReadModelFile(file, TModelFileReader::Full);
            const auto record = std::find_if(saved.Records.begin(), saved.Records.end(),
                                             [&](const TParameter& r) { return r.Nombre == name; });
            QVERIFY(record != saved.Records.end());
            QCOMPARE(cell == "unit" ? record->Unidades : record->Descripcion, typed);
            return;
        }
        if (command == "run") {
            QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
            QCOMPARE(g.ActiveStep(), 5);
            QCOMPARE(p.log, QStringList());
            const TParameter& record = g.project.ParameterList[size_t(row - 1)];
            QCOMPARE(record.Nombre, name);
            QCOMPARE(cell == "unit" ? record.Unidades : record.Descripcion, typed);
            QCOMPARE(Bytes(file), bytes);
            return;
        }
        if (command == "open")
            QTest::mouseClick(g.iconopen, Qt::LeftButton);
        else if (command == "new")
            g.AsHyperBtnTrash->Click();
        else
            QVERIFY(!g.close());
        // Cancel: the window keeps what was typed, and the file is as it was.
        QCOMPARE(p.log, QStringList{"ask: Save model?"});
        QCOMPARE(g.StringGrid3->Cells(cell == "unit" ? 1 : 2, row), typed);
        QCOMPARE(Bytes(file), bytes);
    }

    // Closing asks "Save model?" only for a model changed since it was opened or saved.
    void ClosingAsksForAChangedModel() {
        TGraf& g = fixture->graf();
        ScriptedPrompts& p = *fixture->prompts;
        // Only a window on screen receives its close.
        auto close = [&g] {
            g.show();
            return g.close();
        };
        g.show();
        g.Edit1->clear(); // as a click on the title's placeholder leaves it
        QVERIFY(close());
        QVERIFY(p.log.isEmpty());

        p.fileNames = {file};
        g.Abrir1Click(g.iconopen);
        g.LlenarMuestreoAleatorio(false); // new samples are no edit
        p.log.clear();
        QVERIFY(close());
        QVERIFY(p.log.isEmpty());

        g.Edit1->setText("Other block");
        p.answers = {TAnswer::Cancel};
        QVERIFY(!close());
        QCOMPARE(p.log, QStringList{"ask: Save model?"});
        QCOMPARE(p.buttons, QStringList{"yes/no/cancel"});
        p.answers = {TAnswer::Yes};
        QVERIFY(close());
        QCOMPARE(ReadModelFile(file, TModelFileReader::Full).Titulo, QString("Other block"));
        p.log.clear();
        QVERIFY(close()); // saved: nothing to ask
        QVERIFY(p.log.isEmpty());

        g.SpinEdit1->setValue(300000);
        p.answers = {TAnswer::No};
        QVERIFY(close());
        QCOMPARE(p.log, QStringList{"ask: Save model?"});
        QCOMPARE(ReadModelFile(file, TModelFileReader::Full).Iteraciones.value_or(0), 200000);
    }

    // A function run by name hands its name to the test runner, never to the program as a
    // model file: the window on screen opens nothing (CMakeLists runs this one by name).
    void RunnersArgumentsOpenNoModel() {
        TGraf& g = fixture->graf();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // A command-line file is opened once the window is on screen.
        QCoreApplication::processEvents();
        QVERIFY2(fixture->prompts->log.isEmpty(), qPrintable(fixture->prompts->log.join('|')));
        QVERIFY(g.project.ModelFileName.isEmpty());
        QVERIFY(g.ModelText().isEmpty());
    }

    // Every file that fails, or opens only in part, says why in the window.
    void EachDamagedFileShowsItsReason() {
        const QByteArray good = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(!good.isEmpty());
        const struct {
            const char* name;
            QByteArray bytes;
            QString shown; // %1: the path
            bool opens;
        } cases[] = {
            {"empty.vmd", "", "error: The file \"%1\" is empty.", false},
            {"noise.vmd", QByteArray("\x93\x01\xF7z\x88\x10\xAB\xCD\xEF\x7F", 10).repeated(50),
             "error: The file \"%1\" holds no model: it has no %Modelo% block.",
             false},
            {"case.vmd", QByteArray(good).replace("Modelo%", "modelo%"),
             "error: The file \"%1\" holds no model: it has no %Modelo% block.",
             false},
            {"distrib.vmd",
             QByteArray(good).replace("%ParDistrib%\r\n1\r\n", "%ParDistrib%\r\n\r\n"),
             "error: ParDistrib of Ls: '' is not a valid integer value", false},
            {"unclosed.vmd", QByteArray(good).replace("%/Par2%\r\n", ""),
             "error: Block Par2 (Ls): no closing line %/Par2%", false},
            {"refused.vmd", QByteArray(good).replace("%Par_a%\r\n2\r\n", "%Par_a%\r\n\r\n"),
             "error: Not everything in the file could be opened; these quantities are not "
             "defined:\nBlock Par1 (d): a value its distribution needs is empty",
             true},
        };
        for (const auto& c : cases) {
            fixture.emplace();
            TGraf& g = fixture->graf();
            const QString path = dir.filePath(c.name);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
            f.close();
            fixture->prompts->fileNames = {path};
            g.Abrir1Click(g.iconopen);
            QVERIFY2(!fixture->prompts->log.isEmpty(), c.name);
            const QString expected = c.shown.contains("%1") ? c.shown.arg(path) : c.shown;
            QCOMPARE(fixture->prompts->log.last(), expected);
            QCOMPARE(g.project.ModelFileName, c.opens ? path : QString());
        }
        // The refused input opened undefined, so the run is not offered.
        QVERIFY(!fixture->graf().AsHyperBtn1->Enabled());
    }

    void APartlyOpenedInputShowsNoKind() {
        // The rectangular d lacks its half-width: its page refuses it and it opens undefined.
        QByteArray bytes = Bytes(file);
        QVERIFY(bytes.contains("%Par_a%\r\n2\r\n"));
        bytes.replace("%Par_a%\r\n2\r\n", "%Par_a%\r\n\r\n");
        const QString path = dir.filePath("partly.vmd");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        TGraf& g = fixture->graf();
        fixture->prompts->fileNames = {path};
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
        QVERIFY(fixture->prompts->log.last().contains("Block Par1 (d)"));
        TStringGrid* grid = g.AsStringGrid2;
        QCOMPARE(grid->Cells(0, 3), QString("d"));
        QCOMPARE(grid->Cells(2, 3), QString());
        QCOMPARE(grid->Cells(2, 2), g.ComboBox2->itemText(DistCode::Normal));
        // Its page agrees: no kind chosen.
        const QRect cell = grid->visualRect(grid->model()->index(3, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(g.AsStringGrid2->Row(), 3);
        QCOMPARE(g.AsPagePanel1->currentIndex(), DistCode::None);
    }

    // A model with a title and no model text yet is saved as it stands and opens again with its
    // title and description, over the model that was open.
    void AModelOfNoModelTextSavesAndOpens() {
        TGraf& g = fixture->graf();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QTest::mouseClick(g.Edit1, Qt::LeftButton);
        QTest::keyClicks(g.Edit1, "Balance check");
        QTest::mouseClick(g.TransMemo1->viewport(), Qt::LeftButton);
        QTest::keyClicks(g.TransMemo1, "Draft, model to follow");
        const QString draft = dir.filePath("draft.vmd");
        fixture->prompts->fileNames = {draft};
        QTest::mouseClick(g.iconsaveas, Qt::LeftButton);
        QCOMPARE(g.project.ModelFileName, draft);

        fixture->prompts->fileNames = {file};
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
        QCOMPARE(g.ModelText(), QString("L=Ls+d"));
        fixture->prompts->log.clear();
        fixture->prompts->fileNames = {draft};
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
        QCOMPARE(fixture->prompts->log, QStringList({"open: "}));
        QCOMPARE(g.project.ModelFileName, draft);
        QCOMPARE(g.Label_titlefile->text(), QString(" Velmora - draft.vmd"));
        QCOMPARE(g.Edit1->text(), QString("Balance check"));
        QCOMPARE(g.TransMemo1->toPlainText(), QString("Draft, model to follow"));
        QCOMPARE(g.ModelText(), QString());
        QCOMPARE(g.AsStringGrid2->RowCount(), 2);
        QCOMPARE(g.AsStringGrid2->Cells(0, 1), QString());
        QCOMPARE(g.StringGridCorrelation->ColCount(), 2);
        QVERIFY(!g.AsHyperBtn1->Enabled());
        // Opened as it was saved: nothing to ask before the next model.
        fixture->prompts->fileNames = {file};
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
        QCOMPARE(fixture->prompts->log.mid(1), QStringList({"open: "}));
        QCOMPARE(g.ModelText(), QString("L=Ls+d"));
    }

    // A file that asks for more trials than the memory holds opens whole, nothing drawn; the run
    // says how many trials fit, and runs once the box holds that count.
    void AFileBeyondTheMemoryOpensAndItsRunSaysWhatFits() {
        OverrideAvailableMemory(64 * 1024 * 1024);
        const QString wide = dir.filePath("wide.vmd");
        QVERIFY(SaveModelFile(wide, SumOfInputsModel(20, 2000000), TInnerTagOrder::SaveAs));
        TGraf& g = fixture->graf();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        fixture->prompts->fileNames = {wide};
        QTest::mouseClick(g.iconopen, Qt::LeftButton);
        QCOMPARE(fixture->prompts->log, QStringList({"open: "}));
        QCOMPARE(g.project.ModelFileName, wide);
        QCOMPARE(g.SpinEdit1->value(), 2000000);
        QCOMPARE(g.AsStringGrid2->RowCount(), 22);
        QCOMPARE(g.AsStringGrid2->Cells(2, 21), g.ComboBox2->itemText(DistCode::Normal));
        QVERIFY(g.AsHyperBtn1->Enabled());

        QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
        QCOMPARE(fixture->prompts->log.last(),
                 QString("error: Not enough memory: the samples of 20 quantities and the run need "
                         "366 MB at 2000000 trials, but this machine has 64 MB available. Use "
                         "fewer trials (at most 349000 for this model)."));
        QVERIFY(!g.project.ResultsAvailableFlag);
        QCOMPARE(g.SpinEdit1->value(), 2000000);

        g.SpinEdit1->setFocus();
        g.SpinEdit1->selectAll();
        QTest::keyClicks(g.SpinEdit1, "349000");
        QTest::keyClick(g.SpinEdit1, Qt::Key_Tab);
        QCOMPARE(g.project.SampledTrials, 349000);
        QTest::mouseClick(g.AsHyperBtn1, Qt::LeftButton, {}, QPoint(120, 20));
        QVERIFY(g.project.ResultsAvailableFlag);
        QCOMPARE(g.project.SimulStats.NroIterations, 349000);
        OverrideAvailableMemory(std::nullopt);
    }

private:
    // The widths the redraw bar takes while the window opens `path`.
    QList<int> BarWidthsOpening(TGraf& g, const QString& path) {
        TBarWidths bar(g.ShapeGuardar);
        fixture->prompts->fileNames = {path};
        g.Abrir1Click(g.iconopen);
        return bar.widths;
    }

    std::optional<TShellFixture> fixture;
    QTemporaryDir dir;
    QString file;
};

QTEST_MAIN(FilesCommandsTest)
#include "files_commands_test.moc"
