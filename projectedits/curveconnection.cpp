/*
 * Connects the calibration curve. The grid's X, u(X), Y and u(Y) cells are read into calibration
 * data, fitted once as typed and then trials + 1 times, and summarised into the project's curve.
 * The inputs that need the curve are then refreshed and redrawn. Commas in the grid become points
 * before it is read, and the project changes only after every fit has succeeded. CurveCellEdited
 * breaks the link on an edit and, on Escape, gives it back when SameCurveGrid finds the grid equal
 * to the one connected. CurveStatisticsOf hands the curve to the inputs as doubles.
 */
#include "projectedits/curveconnection.h"

#include "calibration/leastsquares.h"
#include "engine/inputkinds.h"
#include "engine/samplememory.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/textutil.h"
#include "texts/messagetable.h"

#include <new>

namespace {

QString Quoted(const QString& text) {
    // Single quotes inside the text are doubled, so "it's" reads 'it''s'.
    return u'\'' + QuotedValue(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString KindMissing(const QString& axis) {
    return QStringLiteral("Choose the probability distribution of the uncertainty of %1 before "
                          "connecting the curve")
        .arg(axis);
}

// The page's fields of a regression-kind record for the connected curve; false for a record
// of no known coefficient.
bool RefreshRegressionRecord(TParameter& r, const TCurveStatistics& curve) {
    TRegressionChoice choice;
    // A record whose coefficient choice cannot be read is left as it was.
    if (!RegressionChoiceOf(r, choice)) return false;
    SetRegressionFields(r, choice, curve);
    return true;
}

void RefreshRegressionInputs(Project& project, const TInputContext& given,
                             std::vector<TRedrawFailure>& failures) {
    TInputContext context = given;
    context.curve = CurveStatisticsOf(project);
    // Only indices with both a record and a sample set are visited.
    for (size_t i = 0; i < project.ParameterList.size() && i < project.ParameterSamples.size(); ++i) {
        // A copy is changed and written back only when its fields were refreshed.
        TParameter record = project.ParameterList[i];
        if (!ReadInput(record)->NeedsCurve() || !RefreshRegressionRecord(record, context.curve))
            continue;
        record.Inicializado = true;
        project.ParameterList[i] = std::move(record);
        // A failed redraw is recorded in failures without stopping the loop, and the record keeps
        // its new fields.
        const QString failure = RedrawInput(project, static_cast<int>(i), context);
        if (!failure.isEmpty()) failures.push_back({static_cast<int>(i), failure});
    }
}

} // namespace

QString CurveCellName(const TGridPlace& place) {
    static const char* const names[4] = {"X", "u(X)", "Y", "u(Y)"};
    // Columns 0 to 3 name the four values. Any other column, or a negative row, gives the empty
    // name, and row 0 is shown as "Row 1".
    if (place.column < 0 || place.column > 3 || place.row < 0) return QString();
    return QStringLiteral("Row %1, %2").arg(place.row + 1).arg(QLatin1String(names[place.column]));
}

void ConvertGridCommas(TCalibrationGrid& grid) {
    // Every cell is changed in place, so the caller's grid keeps the points.
    for (TCalibrationGrid::TRow& row : grid.Rows)
        for (QString& cell : row) cell.replace(u',', u'.');
}

bool ReadCalibrationData(const TCalibrationGrid& grid, TCalibrationData& data, QString& message,
                         TGridPlace* place) {
    const int n = grid.Observations;
    if (n < TCalibrationGrid::kMinObservations) {
        message = Msg(kSlotFewPairs);
        return false;
    }
    // Requiring n to be no more than the number of rows keeps the reads below inside the grid.
    if (n > TCalibrationGrid::kMaxObservations || n > static_cast<int>(grid.Rows.size())) {
        message = QStringLiteral("The grid holds %1 rows of data, not %2 observations")
                      .arg(grid.Rows.size())
                      .arg(n);
        return false;
    }
    const auto validKind = [](int kind) {
        // Only kinds above None, up to and including Constant, count as chosen.
        return kind > UncertaintyKind::None && kind <= UncertaintyKind::Constant;
    };
    if (!validKind(grid.KindX)) {
        message = KindMissing(QStringLiteral("X"));
        return false;
    }
    if (!validKind(grid.KindY)) {
        message = KindMissing(QStringLiteral("Y"));
        return false;
    }
    TCalibrationData d;
    d.KindX = grid.KindX;
    d.KindY = grid.KindY;
    d.Method = grid.Method;
    d.OriginForced = grid.OriginForced;
    d.x.resize(n);
    d.ux.resize(n);
    d.y.resize(n);
    d.uy.resize(n);
    for (int i = 0; i < n; ++i) {
        const TCalibrationGrid::TRow& row = grid.Rows[static_cast<size_t>(i)];
        // Under a Constant kind the uncertainty column is not read, and its value stays at the 0
        // that resize gave it.
        const bool uncertain[4] = {true, grid.KindX != UncertaintyKind::Constant, true,
                                   grid.KindY != UncertaintyKind::Constant};
        double* targets[4] = {&d.x[i], &d.ux[i], &d.y[i], &d.uy[i]};
        for (int column = 0; column < 4; ++column) {
            if (!uncertain[column]) continue;
            // place is set before each read, so on a failure it names the cell that was refused.
            if (place) *place = {column, i};
            if (!TryStrToFloat(row[column], *targets[column])) {
                message = Quoted(row[column]) + u' ' + Msg(kSlotNotReal);
                return false;
            }
            if (TooCloseToZero(*targets[column])) {
                message = TooCloseToZeroText(row[column]);
                return false;
            }
            // Only the two uncertainty columns must be non-negative; a negative X or Y value is
            // allowed.
            if ((column == 1 || column == 3) && *targets[column] < 0) {
                message = Quoted(row[column]) +
                          QStringLiteral(" is a negative uncertainty; an uncertainty is 0 or more");
                return false;
            }
        }
    }
    // On success place is reset to none.
    if (place) *place = {};
    // data is replaced only when every cell has been read.
    data = std::move(d);
    return true;
}

TConnectOutcome ConnectCurve(Project& project, TCalibrationGrid& grid, int trials,
                             const TInputContext& context, const TFitProgress& progress) {
    TConnectOutcome outcome;
    ConvertGridCommas(grid);
    TCalibrationData data;
    if (!ReadCalibrationData(grid, data, outcome.message, &outcome.place)) return outcome;
    // The trial count is checked after the grid, so a bad grid is reported first.
    if (trials < 1) {
        outcome.message = kInvalidArgument;
        return outcome;
    }
    std::vector<TRegResultados> fits;
    TCalibrationCurve curve;
    TRegResultados typed;
    QString ord2Undetermined;
    try {
        typed = FitAsTyped(data, ord2Undetermined);
        // Both sets of fits go into the same vector, and the second set is made only when the
        // second-order curve is determined.
        calculate_fit(data, 2, trials + 1, fits, progress);
        // Data that leave the second-order curve undetermined still give their straight line;
        // the second-order fields stay 0 and a model reading them is refused at its run.
        if (ord2Undetermined.isEmpty()) calculate_fit(data, 3, trials + 1, fits, progress);
        curve = SummariseFit(data, fits, grid.Replicates, ord2Undetermined);
    } catch (const UndeterminedFitError& error) {
        // An undetermined fit is about the values it is of.
        outcome.message = error.Text();
        // The refusal points at the column that IndependentColumn gives for the data.
        outcome.place.column = IndependentColumn(data);
        return outcome;
    } catch (const VelmoraError& error) {
        outcome.message = error.Text();
        return outcome;
    } catch (const std::bad_alloc&) {
        // The fits of every trial are held at once; past the machine's memory the curve stays
        // as it was.
        outcome.message = kOutOfMemory;
        return outcome;
    }
    // Nothing in the project has changed up to here, so a thrown fit leaves the old curve and
    // trial fits in place.
    curve.TypedFit = typed;
    project.RegressionTrials = std::move(fits);
    project.Curve = curve;
    project.CurveConnected = true;
    // The inputs are refreshed after the flag is set, since CurveStatisticsOf reads
    // CurveConnected.
    RefreshRegressionInputs(project, context, outcome.failures);
    outcome.connected = true;
    return outcome;
}

void DisconnectCurve(Project& project) {
    // Only the flag is cleared; the curve and the trial fits stay, so Escape in CurveCellEdited
    // can reconnect without fitting again.
    project.CurveConnected = false;
}

namespace {

bool SameCurveGrid(const TCalibrationGrid& a, const TCalibrationGrid& b) {
    return a.Observations == b.Observations && a.Rows == b.Rows && a.KindX == b.KindX &&
           a.KindY == b.KindY && a.Method == b.Method && a.OriginForced == b.OriginForced &&
           a.Replicates == b.Replicates;
}

} // namespace

bool CurveCellEdited(Project& project, TCurveLinkEdit& broken, int column, int row, bool restored,
                     const TCalibrationGrid& now, const TCalibrationGrid& connected) {
    if (column < 1 || row < 1) return false;
    const bool sameCell = broken.column == column && broken.row == row;
    if (!restored) {
        if (!sameCell) broken = {};
        // An edit while the curve is already off remembers no cell, so a later Escape cannot
        // connect the curve.
        if (!project.CurveConnected) return false;
        DisconnectCurve(project);
        broken = {column, row};
        return true;
    }
    broken = {};
    // Escape restores the link only on the cell that broke it, and only when the whole grid,
    // counts, kinds, method and replicates included, equals the one connected.
    if (!sameCell || project.CurveConnected || !SameCurveGrid(now, connected)) return false;
    project.CurveConnected = true;
    return true;
}

TCurveStatistics CurveStatisticsOf(const Project& project) {
    const TCalibrationCurve& c = project.Curve;
    TCurveStatistics s;
    // connected comes from the project's flag, so a disconnected curve still hands over its last
    // values.
    s.connected = project.CurveConnected;
    // Each field is cast to double, whatever width the curve holds it in.
    s.CurveB0 = static_cast<double>(c.CurveB0);
    s.CurveB1 = static_cast<double>(c.CurveB1);
    s.CurveB0StdDev = static_cast<double>(c.CurveB0StdDev);
    s.CurveB1StdDev = static_cast<double>(c.CurveB1StdDev);
    s.CurveB0StdError = static_cast<double>(c.CurveB0StdError);
    s.CurveB1StdError = static_cast<double>(c.CurveB1StdError);
    s.CurveResidualSd = static_cast<double>(c.CurveResidualSd);
    return s;
}
