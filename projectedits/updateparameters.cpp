#include "projectedits/updateparameters.h"

#include "engine/ecuaciones.h"
#include "engine/inputkinds.h"
#include "engine/samplememory.h"
#include "platform/parallel.h"
#include "platform/textfile.h"
#include "texts/messagetable.h"

#include <QHash>
#include <QSet>
#include <algorithm>

QString RebuiltCorrelationCell(qsizetype col, qsizetype row) {
    if (col == 0 || row == 0 || col < row) return QString();
    return col == row ? QStringLiteral("1") : QStringLiteral("0");
}

namespace {

QString DeleteEmptyLines(const QString& text) {
    QStringList kept;
    for (const QString& line : SplitLines(text))
        if (!line.isEmpty()) kept.append(line);
    return kept.join(QStringLiteral("\r\n"));
}

// The first record of each name, looked up once per symbol: a model of many lines must not
// cost the square of its length.
QHash<QString, const TParameter*> FirstByName(const std::vector<TParameter>& records) {
    QHash<QString, const TParameter*> first;
    first.reserve(qsizetype(records.size()));
    for (const TParameter& r : records)
        if (!first.contains(r.Nombre)) first.insert(r.Nombre, &r);
    return first;
}

// The position of each name among the headings of row 0 (column 0 excluded; the first of
// equal headings), or -1: found by hash, so a model of many inputs does not cost the cube of
// their number.
std::vector<qsizetype> HeadingIndexes(const TGridRows& grid, const QStringList& names) {
    QHash<QString, qsizetype> at;
    if (!grid.isEmpty())
        for (qsizetype c = grid[0].size() - 1; c >= 1; --c)
            at.insert(grid[0][c], c);
    std::vector<qsizetype> indexes;
    indexes.reserve(size_t(names.size()));
    for (const QString& name : names)
        indexes.push_back(at.value(name, -1));
    return indexes;
}

bool IsDigit(const QString& cell, char16_t digit) {
    return cell.size() == 1 && cell.front() == digit;
}

// Whether `old` is already the grid of these inputs (an update of the same inputs, or the
// second update of an open), so that rebuilding it would give it back unchanged. It is only
// read: a model of many inputs keeps its grid instead of building the square of their number
// in cells again.
bool IsRebuilt(const TGridRows& old, const QStringList& inputList,
               const std::vector<qsizetype>& formerAt, bool keepCoefficients) {
    const qsizetype size = inputList.size();
    if (old.size() != size) return false;
    for (qsizetype r = 0; r < size; ++r) {
        const QStringList& row = old[r];
        if (row.size() != size) return false;
        if (r == 0) {
            for (qsizetype c = 1; c < size; ++c)
                if (row[c] != inputList[c] || (keepCoefficients && formerAt[size_t(c)] != c))
                    return false;
            continue;
        }
        if (row[0] != inputList[r] || !IsDigit(row[r], u'1')) return false;
        if (!keepCoefficients)
            for (qsizetype c = r + 1; c < size; ++c)
                if (!IsDigit(row[c], u'0')) return false;
    }
    return true;
}

// Row 0 and column 0 name the inputs; the diagonal is 1. Above the diagonal a pair of inputs
// that both stood in the former grid keeps its coefficient, every other pair is 0; the lower
// triangle keeps what the grid held there.
TGridRows RebuildCorrelationGrid(const TGridRows& old, const QStringList& inputList,
                                 bool keepCoefficients) {
    const qsizetype size = inputList.size();
    const std::vector<qsizetype> formerAt = HeadingIndexes(old, inputList);
    if (IsRebuilt(old, inputList, formerAt, keepCoefficients)) return old;
    // Row by row, each appended once and the rows over the cores: a model of many inputs has
    // the square of their number in cells, so a cell must cost no more than its copy.
    auto rowOf = [&](qsizetype r) {
        const QStringList empty;
        const QStringList& former = r < old.size() ? old[r] : empty;
        auto formerCell = [&](qsizetype c) { return c < former.size() ? former[c] : QString(); };
        QStringList row;
        row.reserve(size);
        for (qsizetype c = 0; c < size; ++c) {
            if (r == 0)
                row.append(c > 0 ? inputList[c] : formerCell(c));
            else if (c == 0)
                row.append(inputList[r]);
            else if (c == r)
                row.append(RebuiltCorrelationCell(c, r));
            else if (c < r)
                row.append(formerCell(c));
            else {
                const qsizetype i = formerAt[size_t(r)];
                const qsizetype j = formerAt[size_t(c)];
                const qsizetype top = std::min(i, j), right = std::max(i, j);
                row.append(keepCoefficients && i > 0 && j > 0 && top < old.size() &&
                                   right < old[top].size()
                               ? old[top][right]
                               : RebuiltCorrelationCell(c, r));
            }
        }
        return row;
    };
    constexpr size_t kRowsPerBlock = 16;
    TGridRows grid(size);
    QStringList* const rows = grid.data();
    ForEachBlock(BlockCount(size_t(size), kRowsPerBlock), [&](size_t b) {
        const TBlockRange range = BlockRange(b, size_t(size), kRowsPerBlock);
        for (size_t r = range.begin; r < range.end; ++r)
            rows[r] = rowOf(qsizetype(r));
    });
    return grid;
}

} // namespace

void ResetRecord(TParameter& r) {
    r.Nombre.clear();
    r.Unidades.clear();
    r.Descripcion.clear();
    r.Valor.clear();
    r.Lecturas.clear();
    r.Par_a.clear();
    r.Par_b.clear();
    r.Grados.clear();
    r.Distribucion = 0;
    r.Inicializado = false;
    r.sensibilidad = 0.0;
}

bool IsBlankRecord(const Project& project, int index) {
    return index >= 0 && static_cast<size_t>(index) < project.ParameterList.size() &&
           project.ParameterList[static_cast<size_t>(index)].Nombre.isEmpty();
}

QString DistributionCellText(const TParameter& record, const QStringList& distributionNames) {
    const int code = record.Distribucion;
    switch (RoleOf(code)) {
    case TQuantityRole::Output:
        return Msg(kSlotResult);
    case TQuantityRole::Intermediate:
        return Msg(kSlotInterim);
    case TQuantityRole::Input:
        // A kind that was never applied, or was refused, defines nothing: the row says so.
        if (!record.Inicializado) return QString();
        return code < distributionNames.size() ? distributionNames[code] : QString();
    case TQuantityRole::Undefined:
        break;
    }
    return QString();
}

void RefreshDistributionCells(const Project& project, const QStringList& distributionNames,
                              TGridRows& quantityGrid) {
    const qsizetype rows =
        std::min<qsizetype>(quantityGrid.size(), qsizetype(project.ParameterList.size()));
    for (qsizetype r = 0; r < rows; ++r)
        if (quantityGrid[r].size() > 2)
            quantityGrid[r][2] =
                DistributionCellText(project.ParameterList[size_t(r)], distributionNames);
}

bool ModelTextInForce(const Project& project, const QString& modelText) {
    return DeleteEmptyLines(modelText) == project.UpdatedModelText;
}

TUpdateResult UpdateParameters(Project& project, const TUpdateInput& input,
                               const TInputContext& context, Prompts& prompts) {
    TUpdateResult result;
    result.modelText = input.modelText;
    if (input.modelText.isEmpty()) return result;
    result.modelText = DeleteEmptyLines(input.modelText);

    // Parse before anything changes, so a model that does not parse leaves the previous one
    // in force and "Update parameters" still offered.
    TEqResult combined;
    CombineEquations(result.modelText, combined, prompts);
    if (combined.Error) return result;
    TEqResult inputs;
    ParseEquation(combined.PureEq, inputs, prompts);
    const QStringList symbols = SplitLines(combined.ParamList);
    const QStringList inputList = SplitLines(inputs.ShortParamList);
    const QString resultName = inputList.value(0);

    // The arrays come first, so a count of trials the machine cannot hold changes nothing.
    // Only the inputs hold samples: the result and the intermediate quantities are not drawn.
    const size_t n = static_cast<size_t>(symbols.size());
    const int trials = input.trials > 0 ? input.trials : project.SampledTrials;
    const QSet<QString> inputSet(inputList.begin(), inputList.end());
    auto isInput = [&](const QString& name) {
        return name != resultName && inputSet.contains(name);
    };
    std::vector<bool> holds(n);
    for (size_t i = 0; i < n; ++i)
        holds[i] = isInput(symbols[static_cast<qsizetype>(i)]);
    // The samples and the correlation grid are counted together, so the advice of a refusal
    // is a count that fits both.
    const size_t holders = size_t(std::count(holds.begin(), holds.end(), true));
    const size_t inputCount = size_t(std::max<qsizetype>(inputList.size() - 1, 0));
    const size_t correlated = input.correlated ? inputCount : 0;
    QString refusal = SampleMemoryRefusal(project, holders, trials, correlated, inputCount);
    bool deferred = false;
    if (!refusal.isEmpty() && input.deferSamples) {
        // The grid alone decides whether the model can be shown; its samples wait for a count
        // of trials that fits.
        refusal = SampleMemoryRefusal(project, 0, 0, correlated, inputCount);
        deferred = refusal.isEmpty();
    }
    if (refusal.isEmpty() && !deferred) refusal = ResizeSampleArrays(project, holds, trials);
    if (!refusal.isEmpty()) {
        prompts.ShowMessage(TMessageKind::Error, refusal);
        return result;
    }
    if (deferred) {
        // Nothing is held: the change to a count that fits sizes and draws every input.
        project.ParameterSamples.clear();
        project.ParameterSamples.resize(n);
    }
    result.samplesDeferred = deferred;

    const std::vector<TParameter> old = project.ParameterList;
    const QHash<QString, const TParameter*> oldByName = FirstByName(old);
    project.SimulStats.GUM_interpolation_model = false;
    project.CalibrationModelOrder = 0;
    project.ModelEditedFlag = false;
    project.ModelPureEq = combined.PureEq;
    project.ModelKeyRhs = combined.KeyEq.mid(combined.KeyEq.indexOf(u'=') + 1);
    project.UpdatedModelText = result.modelText;
    project.PostfixModel = SplitLines(combined.SimulEq);
    project.CorrelationConnected = false;

    project.ParameterList.resize(n);
    // The arrays and the recorded trial count always agree, so a later change of M adapts
    // them correctly and a run never reads past an array.
    project.SampledTrials = deferred ? 0 : trials;

    for (size_t i = 0; i < n; ++i) {
        TParameter& r = project.ParameterList[i];
        ResetRecord(r);
        r.Nombre = symbols[static_cast<qsizetype>(i)];
        if (r.Nombre == resultName) {
            r.Distribucion = DistCode::Resultado;
            r.Inicializado = true;
        } else if (!isInput(r.Nombre)) {
            r.Distribucion = DistCode::Intermedio;
            r.Inicializado = true;
        }
        QString derivedText = DistributionCellText(r, input.distributionNames);
        // Only a former input's definition is carried onto an input; the unit and the
        // description go with the name, whatever the quantity was and has become.
        if (const TParameter* former = oldByName.value(r.Nombre, nullptr)) {
            if (!IsDerivedQuantity(r.Distribucion) && !IsDerivedQuantity(former->Distribucion)) {
                r = *former;
            } else {
                r.Unidades = former->Unidades;
                r.Descripcion = former->Descripcion;
            }
        }
        result.quantityGrid.append(
            {r.Nombre, r.Unidades, DistributionCellText(r, input.distributionNames)});
        result.symbolTable.append({r.Nombre, r.Unidades, r.Descripcion});
        result.contributionTable.append({r.Nombre, QString(), QString(), derivedText});
    }
    result.correlationGrid =
        RebuildCorrelationGrid(input.correlationGrid, inputList, input.keepCoefficients);
    if (input.draw && !deferred) {
        result.failures = LlenarMuestreoAleatorio(project, context);
        // An input that could not be drawn again is no longer defined.
        RefreshDistributionCells(project, input.distributionNames, result.quantityGrid);
    }
    result.updated = true;
    return result;
}
