#include "files/modelopen.h"

#include "projectedits/distributionpages.h"
#include "projectedits/pageentries.h"
#include "platform/textfile.h"

#include <chrono>

namespace {

bool HasPage(int code) {
    return code != DistCode::Intermedio && code != DistCode::Resultado;
}

// The cells above the diagonal, row by row, as the file lists them.
std::vector<QString*> UpperCells(TGridRows& grid) {
    std::vector<QString*> cells;
    const qsizetype width = grid.size();
    for (qsizetype r = 1; r + 1 < width; ++r)
        for (qsizetype c = r + 1; c < width && c < grid[r].size(); ++c)
            cells.push_back(&grid[r][c]);
    return cells;
}

} // namespace

TModelFileContent ModelFileContentFrom(const Project& project, const TSaveInput& input) {
    TModelFileContent c;
    c.Titulo = input.Titulo;
    c.Desc = input.Desc;
    c.Modelo = input.Modelo;
    c.Probabilidad = input.Probabilidad;
    c.Iteraciones = input.Iteraciones;
    c.Correlated = input.Correlated;
    if (c.Correlated) {
        TGridRows grid = input.CorrelationGrid;
        c.CorrelWidth = static_cast<int>(grid.size());
        for (const QString* cell : UpperCells(grid))
            c.CorrelMatrix.append(*cell);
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

bool RecordPassesItsPage(const TParameter& record, const TCurveStatistics& curve) {
    if (!record.Inicializado || !HasPage(record.Distribucion)) return true;
    TPageEntries entries;
    FillPageFromRecord(record, entries);
    return CheckPage(record.Distribucion, entries, record, curve).status == TPageStatus::Accepted;
}

QString ListIndexMessage(int index) {
    return QStringLiteral("List index out of bounds (%1)").arg(index);
}

TOpenResult OpenModel(Project& project, const TModelFileContent& content, TModelFileReader reader,
                      const TOpenInput& input, const TInputContext& context, Prompts& prompts) {
    const bool full = reader == TModelFileReader::Full;
    TOpenResult result;
    result.Titulo = content.Titulo;
    result.Desc = content.Desc;
    result.trials = full ? content.Iteraciones.value_or(input.trials) : input.trials;
    result.coverageIndex =
        full ? content.Probabilidad.value_or(input.coverageIndex) : input.coverageIndex;

    TUpdateInput update;
    update.modelText = content.Modelo.join(QStringLiteral("\r\n"));
    update.trials = result.trials;
    update.distributionNames = input.distributionNames;
    update.correlationGrid = input.correlationGrid;
    result.update = UpdateParameters(project, update, context, prompts);
    // A model that does not parse leaves the former quantities in force: the records of the
    // file could not be placed.
    if (!result.update.updated) return result;

    // The file's records; the second update puts them in the model's order by name, so the
    // arrays are sized again there.
    project.ParameterList.clear();
    for (const TParameter& read : content.Records) {
        TParameter record = read;
        if (!RecordPassesItsPage(record, context.curve)) {
            record.Inicializado = false;
            result.refused.push_back(static_cast<int>(project.ParameterList.size()));
        }
        project.ParameterList.push_back(record);
    }
    project.ParameterSamples.resize(project.ParameterList.size());

    update.correlationGrid = result.update.correlationGrid;
    result.update = UpdateParameters(project, update, context, prompts);
    if (!result.update.updated) return result; // cannot happen: the same model parsed above

    const auto started = std::chrono::steady_clock::now();
    result.failures = LlenarMuestreoAleatorio(project, context);
    result.sampleSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.ready = CheckReady(project, &result.firstUninitialised);

    if (full && content.Correlated) {
        result.correlationRead = true;
        TGridRows& grid = result.update.correlationGrid;
        const std::vector<QString*> cells = UpperCells(grid);
        const qsizetype lines = content.CorrelMatrix.size();
        for (size_t i = 0; i < cells.size() && qsizetype(i) < lines; ++i)
            *cells[i] = content.CorrelMatrix[qsizetype(i)];
        if (lines < qsizetype(cells.size())) {
            // A block shorter than the grid: the cells that had a value are filled, the link
            // is not made.
            result.correlation.message = ListIndexMessage(static_cast<int>(lines));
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
