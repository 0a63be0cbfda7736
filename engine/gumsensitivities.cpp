#include "engine/gumsensitivities.h"

#include "engine/curvepoint.h"
#include "engine/gumbudget.h"
#include "engine/simulationrunoperands.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The model at one point: every quantity token at its row's expected value, one of them
// raised.
class TPointModel {
public:
    TPointModel(const Project& project, const TRunTokens& run, const TCurveData* curve)
        : project_(project), run_(run), curve_(curve), bound_(BindPointOperands(project, run)) {
        // One fit serves every point: that of the data as typed, so no draw moves the budget.
        if (curve && curve->TypedFit) {
            typed_ = *curve;
            typed_.RegressionTrials = std::span<const TRegResultados>(&*curve->TypedFit, 1);
            curve_ = &typed_;
            spread_ = curve->RegressionTrials;
        }
        for (const TCompiledToken& token : run.Program)
            if (const int order = ::CurveOrder(token); order > 0) order_ = order;
    }

    // How the calibration functions take the curve at the point.
    enum class TCurveUse {
        Value,        // its value
        Spread,       // its value; the uncertainty there carries the spread over the fits
        RaisedSpread, // its value raised by that uncertainty
    };

    // The model with quantity `raisedRow` (-1: none) at its expected value + `raise`.
    double At(int raisedRow, double raise, TCurveUse use = TCurveUse::Value) {
        for (size_t i = 0; i < bound_.Rows.size(); ++i) {
            const int row = bound_.Rows[i];
            if (row < 0) continue;
            bound_.Operands[i].Scalar = project_.Contributors[row].Esperanza;
            if (row == raisedRow) bound_.Operands[i].Scalar += raise;
        }
        if (order_ > 0 && (!curve_ || curve_->RegressionTrials.empty()))
            throw MathError(TMathErrorKind::InvalidArgument);
        curveU_ = 0.0;
        fitVariance_ = 0;
        return EvaluateAtPoint(run_.Program, bound_.Operands, [&](TModelFunction f, double v) {
            const TCurvePoint p = CurvePoint(f, *curve_, curve_->RegressionTrials[0], v);
            double u = static_cast<double>(p.u);
            if (use != TCurveUse::Value) {
                // The spread over the Monte Carlo fits joins u, which keeps its sign.
                fitVariance_ = CurveFitVariance(f, *curve_, spread_, v);
                if (fitVariance_ > 0)
                    u = static_cast<double>(
                        std::copysign(std::sqrt(p.u * p.u + fitVariance_), p.u));
            }
            curveU_ = u;
            const long double lift = use == TCurveUse::RaisedSpread ? u : 0.0L;
            return static_cast<double>(p.value + lift);
        });
    }

    // The curve order of the last calibration function of the model, 0 when it has none.
    int CurveOrder() const { return order_; }
    // Of the last calibration function the latest At evaluated: its uncertainty at the point,
    // and the variance of its value there over the fits (0 unless asked for).
    double CurveU() const { return curveU_; }
    long double FitVariance() const { return fitVariance_; }

private:
    const Project& project_;
    const TRunTokens& run_;
    const TCurveData* curve_;
    TCurveData typed_;
    std::span<const TRegResultados> spread_;
    TPointOperands bound_;
    int order_ = 0;
    double curveU_ = 0.0;
    long double fitVariance_ = 0;
};

} // namespace

void ComputeSensitivities(Project& project, const TRunTokens& run, const TCurveData* curve) {
    TSimulStatParameters& stats = project.SimulStats;
    // A falling curve gives negative u_s; the budget holds the uncertainty's magnitude.
    stats.GUM_interpol_ui = std::fabs(stats.GUM_interpol_ui);
    TPointModel model(project, run, curve);
    const double y0 = model.At(-1, 0.0, TPointModel::TCurveUse::Spread);
    const long double fitVariance = model.FitVariance();
    stats.GUM_Resultado = y0;
    if (model.CurveOrder() > 0) stats.GUM_interpolation_model = true;

    for (size_t n = 0; n < project.Contributors.size(); ++n) {
        TContribuyente& row = project.Contributors[n];
        if (!(row.GUM_ui > 0.0)) {
            row.GUM_ci = row.GUM_uici = row.GUM_uici2 = row.GUM_uici4gl = 0.0;
            continue;
        }
        const double y1 = model.At(static_cast<int>(n), row.GUM_ui);
        const double dy = y1 - y0;
        row.GUM_ci = dy / row.GUM_ui;
        row.GUM_uici = dy;
        row.GUM_uici2 = dy * dy;
        row.GUM_uici4gl =
            row.GUM_gl > kInfiniteDofThreshold ? 0.0 : row.GUM_uici2 * row.GUM_uici2 / row.GUM_gl;
        CheckFpFlags(); // before the next point's evaluation clears the flags
    }

    stats.GUM_interpol_ci = 0.0;
    stats.GUM_ucomb = 0.0;
    stats.GUM_gl_ef = 0.0;
    if (project.CurveConnected && stats.GUM_interpolation_model && curve) {
        // The data's own uncertainties move the curve too: the variance of its value at the
        // estimate over the Monte Carlo fits joins the residual term.
        if (fitVariance > 0)
            stats.GUM_interpol_ui = static_cast<double>(
                std::sqrt(static_cast<long double>(stats.GUM_interpol_ui) * stats.GUM_interpol_ui +
                          fitVariance));
        const double y2 = model.At(-1, 0.0, TPointModel::TCurveUse::RaisedSpread);
        const double u2 = model.CurveU();
        // Exact calibration data (u = 0) contribute nothing.
        stats.GUM_interpol_ci = u2 != 0.0 ? (y2 - y0) / u2 : 0.0;
        stats.GUM_interpol_uici = stats.GUM_interpol_ci * stats.GUM_interpol_ui;
        stats.GUM_interpol_gl = CurveResidualDof(curve->CurvePointCount, model.CurveOrder());
        stats.GUM_ucomb = stats.GUM_interpol_uici * stats.GUM_interpol_uici;
        if (stats.GUM_interpol_uici != 0.0)
            stats.GUM_gl_ef = std::pow(stats.GUM_interpol_uici, 4) / stats.GUM_interpol_gl;
    }
    for (const TContribuyente& row : project.Contributors) {
        stats.GUM_ucomb += row.GUM_uici2;
        stats.GUM_gl_ef += row.GUM_uici4gl;
    }
    CheckFpFlags();
}
