#include "files/modelopen.h"

#include "engine/inputkinds.h"
#include "files/modelimport.h"
#include "platform/textfile.h"
#include "platform/textutil.h"
#include "projectedits/distributionpages.h"

#include "platform/errors.h"
#include "texts/messagetable.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// Calls `visit(row, column)` for the cells above the diagonal, row by row, as the file's
// correlation block lists them, while it returns true. Visited in place: a model of many inputs
// has millions of them.
template <typename Visit> void ForEachUpperCell(const TGridRows& grid, Visit&& visit) {
    const qsizetype width = grid.size();
    for (qsizetype r = 1; r + 1 < width; ++r)
        for (qsizetype c = r + 1; c < width && c < grid[r].size(); ++c)
            if (!visit(r, c)) return;
}

// Whether a line of `text` is exactly `line`.
bool HasTagLine(const QString& text, const QString& line) {
    for (qsizetype at = text.indexOf(line); at >= 0; at = text.indexOf(line, at + 1)) {
        const qsizetype end = at + line.size();
        const bool starts = at == 0 || text[at - 1] == u'\n' || text[at - 1] == u'\r';
        const bool ends = end == text.size() || text[end] == u'\n' || text[end] == u'\r';
        if (starts && ends) return true;
    }
    return false;
}

} // namespace

bool IsBlankModel(const QStringList& modelLines) {
    return std::all_of(modelLines.begin(), modelLines.end(),
                       [](const QString& line) { return Trim(line).isEmpty(); });
}

void ResetToNewModel(Project& project) {
    project.ParameterList.resize(1);
    ResetRecord(project.ParameterList[0]);
    project.ParameterSamples.resize(1);
    // The former model's correlation is no link of the new one.
    project.CorrelationConnected = false;
    // A save must never write the new model over the former model's file.
    project.ModelFileName.clear();
    project.ImportedModelName.clear();
}

QStringList CorrelationCoefficients(int width,
                                    const std::function<QString(int row, int column)>& cell) {
    QStringList coefficients;
    if (width < 3) return coefficients;
    coefficients.reserve(qsizetype(width - 1) * (width - 2) / 2);
    for (int r = 1; r + 1 < width; ++r)
        for (int c = r + 1; c < width; ++c)
            coefficients.append(cell(r, c));
    return coefficients;
}

TModelFileContent ModelFileContentFrom(const Project& project, const TSaveInput& input) {
    TModelFileContent c;
    c.Titulo = input.Titulo;
    c.Desc = input.Desc;
    c.Modelo = input.Modelo;
    c.Probabilidad = input.Probabilidad;
    c.Iteraciones = input.Iteraciones;
    c.Correlated = input.Correlated;
    if (c.Correlated) {
        c.CorrelWidth = input.CorrelationWidth;
        c.CorrelMatrix = input.CorrelationCoefficients;
    }
    c.Records = project.ParameterList;
    for (size_t i = 0; i < c.Records.size(); ++i) {
        const qsizetype row = static_cast<qsizetype>(i);
        if (row >= input.SymbolTable.size()) continue;
        c.Records[i].Unidades = input.SymbolTable[row].value(1);
        c.Records[i].Descripcion = input.SymbolTable[row].value(2);
    }
    return c;
}

bool SaveModelFile(const QString& path, const TModelFileContent& content, TInnerTagOrder order) {
    return WriteTextLines(path, BuildModelFileLines(content, order), true);
}

bool LoadModelFileText(const QString& path, QString& text) {
    return ReadTextFile(path, text);
}

TModelFileContent ReadModelFile(const QString& path, TModelFileReader reader) {
    QString text;
    if (!LoadModelFileText(path, text))
        throw ConvertError(QStringLiteral("Cannot open file \"%1\".").arg(path));
    if (text.trimmed().isEmpty())
        throw ConvertError(QStringLiteral("The file \"%1\" is empty.").arg(path));
    const QString modelText = ModelFileTextOf(path, text);
    TModelFileContent content = ParseModelFile(modelText, reader);
    content.Foreign = IsForeignModelPath(path);
    // An empty model block is what a saved new model holds: it opens with its title and
    // description. A text without the block is no model file.
    if (IsBlankModel(content.Modelo) && !HasTagLine(modelText, QStringLiteral("%Modelo%")))
        throw ConvertError(
            QStringLiteral("The file \"%1\" holds no model: it has no %Modelo% block.").arg(path));
    return content;
}

QString RecordPageRefusal(const TParameter& record, const TCurveStatistics& curve, bool foreign) {
    if (!record.Inicializado || IsDerivedQuantity(record.Distribucion)) return QString();
    // The page says they are missing; of a foreign file, also why.
    if (foreign && ReadInput(record)->LacksPooledDegrees()) return kNoPooledDfForeign;
    TPageEntries entries;
    FillPageFromRecord(record, entries);
    const TPageResult page = CheckPage(record.Distribucion, entries, record, curve);
    if (page.status == TPageStatus::Accepted) return QString();
    QStringList texts;
    for (const TPageMessage& m : page.messages)
        texts.append(m.text.simplified());
    return texts.isEmpty() ? QStringLiteral("a value its distribution needs is empty")
                           : texts.join(QStringLiteral(" "));
}

QString OpenProblemsMessage(const QStringList& problems) {
    if (problems.isEmpty()) return QString();
    // A message box holds a screenful; the rest is counted.
    constexpr qsizetype kShown = 20;
    QString text = QStringLiteral("Not everything in the file could be opened; these quantities "
                                  "are not defined:\n") +
                   problems.mid(0, kShown).join(u'\n');
    if (problems.size() > kShown)
        text += QStringLiteral("\n... and %1 more").arg(problems.size() - kShown);
    return text;
}

QStringList RemainingOpenProblems(const TOpenResult& opened, const Project& project,
                                  const std::vector<TRedrawFailure>& redrawFailures) {
    QSet<QString> settled;
    for (const TParameter& p : project.ParameterList)
        if (p.Inicializado) settled.insert(p.Nombre);
    for (const TRedrawFailure& f : redrawFailures)
        if (f.index >= 0 && size_t(f.index) < project.ParameterList.size())
            settled.insert(project.ParameterList[size_t(f.index)].Nombre);
    QStringList remaining;
    for (qsizetype i = 0; i < opened.problems.size(); ++i) {
        const QString quantity = opened.problemQuantities.value(i);
        if (quantity.isEmpty() || !settled.contains(quantity)) remaining.append(opened.problems[i]);
    }
    return remaining;
}

bool CorrelationNotApplied(const TOpenResult& opened) {
    // A grid of one input (heading row and one row) has nothing to correlate.
    return opened.correlationRead && !opened.correlation.connected &&
           opened.update.correlationGrid.size() >= 3;
}

QString ListIndexMessage(int index) {
    return QStringLiteral("List index out of bounds (%1)").arg(index);
}

TRunSnapshot RunSnapshotOf(const TOpenResult& opened, const Project& project) {
    TRunSnapshot snapshot;
    snapshot.M = opened.trials;
    snapshot.CoverageIndex = opened.coverageIndex;
    for (const QStringList& row : opened.update.symbolTable) {
        snapshot.Units.append(row.value(1));
        snapshot.Descriptions.append(row.value(2));
    }
    snapshot.CorrelationGrid = opened.update.correlationGrid;
    snapshot.CorrelationTicked = project.CorrelationConnected;
    return snapshot;
}

namespace {

// A file of no model holds a title and a description only: the project becomes a new model
// (one blank quantity, nothing to run) and the window shows the file's texts. Quantity blocks
// have no model to belong to, so they are named as not read.
void OpenBlankModel(Project& project, const TModelFileContent& content, TOpenResult& result) {
    ResetToNewModel(project);
    TSampleArray().swap(project.ParameterSamples[0]);
    project.PostfixModel.clear();
    project.UpdatedModelText.clear();
    project.CorrelationConnected = false;
    project.ModelEditedFlag = false;
    project.CalibrationModelOrder = 0;
    project.SimulStats.GUM_interpolation_model = false;
    TUpdateResult& update = result.update;
    update.updated = true;
    update.modelText = content.Modelo.join(QStringLiteral("\r\n"));
    update.quantityGrid = {QStringList(3)};
    update.symbolTable = {QStringList(3)};
    update.contributionTable = {QStringList(4)};
    update.correlationGrid = {QStringList(2), QStringList(2)};
    for (size_t i = 0; i < content.Records.size(); ++i)
        if (!content.Records[i].Nombre.isEmpty())
            result.problems.append(QStringLiteral("Block Par%1 (%2): no quantity of the model has "
                                                  "this name")
                                       .arg(i)
                                       .arg(QuotedValue(content.Records[i].Nombre)));
    result.firstUninitialised = 0;
}

} // namespace

TOpenResult OpenModel(Project& project, const TModelFileContent& content, TModelFileReader reader,
                      const TOpenInput& input, const TInputContext& context, Prompts& prompts) {
    const bool full = reader == TModelFileReader::Full;
    TOpenResult result;
    result.Titulo = content.Titulo;
    result.Desc = content.Desc;
    result.trials = full ? content.Iteraciones.value_or(input.trials) : input.trials;
    result.coverageIndex =
        full ? content.Probabilidad.value_or(input.coverageIndex) : input.coverageIndex;

    if (IsBlankModel(content.Modelo)) {
        OpenBlankModel(project, content, result);
        return result;
    }

    TUpdateInput update;
    update.modelText = content.Modelo.join(QStringLiteral("\r\n"));
    update.trials = result.trials;
    update.distributionNames = input.distributionNames;
    update.correlationGrid = input.correlationGrid;
    update.keepCoefficients = false;
    update.correlated = full && content.Correlated;
    // Every input is drawn once, from the file's records, after the second update.
    update.draw = false;
    // A file that asks for more trials than the memory holds still opens, so that its trials
    // can be lowered; the run says what fits.
    update.deferSamples = true;
    result.update = UpdateParameters(project, update, context, prompts);
    // A model that does not parse leaves the former quantities in force: the records of the
    // file could not be placed.
    if (!result.update.updated) return result;

    // A problem names the file's block of the quantity: the first of that name, which is the one
    // read.
    QHash<QString, int> blockOf;
    for (size_t i = content.Records.size(); i-- > 0;)
        blockOf.insert(content.Records[i].Nombre, static_cast<int>(i));
    auto inBlock = [](int block, const QString& name) {
        return QStringLiteral("Block Par%1 (%2): ").arg(block).arg(QuotedValue(name));
    };
    auto where = [&](const QString& name) {
        const auto block = blockOf.constFind(name);
        return block == blockOf.constEnd() ? QuotedValue(name) + QStringLiteral(": ")
                                           : inBlock(block.value(), name);
    };
    auto addProblem = [&](const QString& quantity, const QString& line) {
        result.problems.append(line);
        result.problemQuantities.append(quantity);
    };

    // The file's records; the second update puts them in the model's order by name, so the
    // arrays are sized again there. A later block of a name already read is left out, and said.
    project.ParameterList.clear();
    for (size_t i = 0; i < content.Records.size(); ++i) {
        const TParameter& read = content.Records[i];
        const int first = blockOf.value(read.Nombre);
        if (first != static_cast<int>(i)) {
            addProblem(QString(), inBlock(static_cast<int>(i), read.Nombre) +
                                      QStringLiteral("block Par%1 defines this quantity already; "
                                                     "this block is not read")
                                          .arg(first));
            continue;
        }
        TParameter record = read;
        const QString refusal = RecordPageRefusal(record, context.curve, content.Foreign);
        if (!refusal.isEmpty()) {
            record.Inicializado = false;
            result.refused.push_back(static_cast<int>(project.ParameterList.size()));
            addProblem(record.Nombre, where(record.Nombre) + refusal);
        }
        project.ParameterList.push_back(record);
    }
    project.ParameterSamples.resize(project.ParameterList.size());

    update.correlationGrid = std::move(result.update.correlationGrid);
    result.update = UpdateParameters(project, update, context, prompts);
    if (!result.update.updated) return result; // cannot happen: the same model parsed above
    // The grid may share its rows with the input: writing the file's coefficients would copy
    // every row while the input holds them.
    update.correlationGrid = TGridRows();

    QSet<QString> modelNames;
    for (const TParameter& p : project.ParameterList)
        modelNames.insert(p.Nombre);
    for (const TParameter& read : content.Records)
        if (!modelNames.contains(read.Nombre))
            addProblem(QString(), where(read.Nombre) +
                                      QStringLiteral("no quantity of the model has this name"));

    if (result.update.samplesDeferred) {
        // Drawn once a count of trials fits; a regression input needs its curve all the same.
        for (TParameter& p : project.ParameterList)
            if (p.Inicializado && ReadInput(p)->NeedsCurve() && !project.CurveConnected)
                p.Inicializado = false;
    } else {
        const auto started = std::chrono::steady_clock::now();
        result.failures = LlenarMuestreoAleatorio(project, context, input.progress);
        result.sampleSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    for (const TRedrawFailure& f : result.failures) {
        const QString& name = project.ParameterList[size_t(f.index)].Nombre;
        addProblem(name, where(name) + f.text);
    }
    // The grid shows what the records hold now: a refused or undrawn input defines nothing.
    RefreshDistributionCells(project, input.distributionNames, result.update.quantityGrid);
    // A regression input stays undefined until a curve is connected; say so unless its page
    // already refused it.
    for (const TParameter& p : project.ParameterList) {
        if (p.Inicializado || !ReadInput(p)->NeedsCurve()) continue;
        const QString prefix = where(p.Nombre);
        const bool named =
            std::any_of(result.problems.begin(), result.problems.end(),
                        [&](const QString& line) { return line.startsWith(prefix); });
        const bool wasDefined = std::any_of(
            content.Records.begin(), content.Records.end(),
            [&](const TParameter& read) { return read.Nombre == p.Nombre && read.Inicializado; });
        if (wasDefined && !named) addProblem(p.Nombre, prefix + Msg(kSlotNoCurve));
    }
    result.ready = CheckReady(project, &result.firstUninitialised);

    if (full && content.Correlated) {
        result.correlationRead = true;
        TGridRows& grid = result.update.correlationGrid;
        const qsizetype lines = content.CorrelMatrix.size();
        qsizetype read = 0;
        qsizetype missingRow = -1, missingColumn = -1;
        ForEachUpperCell(grid, [&](qsizetype r, qsizetype c) {
            if (read == lines) {
                missingRow = r;
                missingColumn = c;
                return false;
            }
            // A cell that already reads so keeps its shared text: most of a wide matrix is "0",
            // and a copy per cell would cost the square of the number of inputs.
            const QString& text = content.CorrelMatrix[read++];
            if (std::as_const(grid)[r][c] != text) grid[r][c] = text;
            return true;
        });
        if (missingRow >= 0) {
            // A block shorter than the grid: the cells that had a value are filled, the link
            // is not made; the message names the first cell without one.
            result.correlation.message = CorrelationCellFault(
                grid, missingRow, missingColumn, ListIndexMessage(static_cast<int>(lines)));
            return result;
        }
        result.correlation = ConnectCorrelation(project, grid, prompts);
    }
    return result;
}

TOpenResult OpenModelText(Project& project, const QString& text, TModelFileReader reader,
                          const TOpenInput& input, const TInputContext& context, Prompts& prompts) {
    const TModelFileContent content = ParseModelFile(text, reader);
    return OpenModel(project, content, reader, input, context, prompts);
}
