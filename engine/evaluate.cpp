#include "engine/evaluate.h"

#include "engine/generators.h"
#include "engine/modelfunctions.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/parallel.h"
#include "platform/vectorstate.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Trials per block: a handful of blocks of this size stay in the first-level caches, so a
// token's pass reads what the previous token has just written.
constexpr size_t kBlockTrials = 2048;
// Every evaluator holds one block buffer per level of the stack: a deeply nested model gets
// shorter blocks, so an evaluator's buffers stay within this many values (8 MB).
constexpr size_t kStackValues = size_t(1) << 20;
constexpr size_t kMinBlockTrials = 16;
constexpr double kPiValue = 3.141592653589793;
constexpr int kErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// One value of the evaluation stack over the trials of a block: an array (an operand read in
// place, or a block buffer), or one value for every trial.
struct TSlot {
    const double* data = nullptr; // null: every trial holds `scalar`
    double scalar = 0.0;
    int buffer = -1; // index of the block buffer `data` points into, -1 when not ours
};

// ---- kernels ------------------------------------------------------------------------------

template <char Op> struct TOperatorOf {
    double operator()(double a, double b) const { return ApplyOperator(QChar(Op), a, b); }
};

template <class Op> void Combine(const TSlot& a, const TSlot& b, double* dst, size_t n, Op op) {
    if (a.data && b.data) {
        for (size_t k = 0; k < n; ++k)
            dst[k] = op(a.data[k], b.data[k]);
    } else if (a.data) {
        const double y = b.scalar;
        for (size_t k = 0; k < n; ++k)
            dst[k] = op(a.data[k], y);
    } else {
        const double x = a.scalar;
        for (size_t k = 0; k < n; ++k)
            dst[k] = op(x, b.data[k]);
    }
}

// a ^ y over the trials for one exponent y: the form of the exponent is chosen once, and the
// loop of each form is one expression per trial.
template <TPowerForm Form> void PowerLoop(const double* a, double y, double* dst, size_t n) {
    for (size_t i = 0; i < n; ++i)
        dst[i] = PowerInForm(Form, a[i], y);
}

void PowerByExponent(const double* a, double y, double* dst, size_t n) {
    switch (PowerFormOf(y)) {
    case TPowerForm::One:
        return PowerLoop<TPowerForm::One>(a, y, dst, n);
    case TPowerForm::Identity:
        return PowerLoop<TPowerForm::Identity>(a, y, dst, n);
    case TPowerForm::Square:
        return PowerLoop<TPowerForm::Square>(a, y, dst, n);
    case TPowerForm::Reciprocal:
        return PowerLoop<TPowerForm::Reciprocal>(a, y, dst, n);
    case TPowerForm::SquareRoot:
        return PowerLoop<TPowerForm::SquareRoot>(a, y, dst, n);
    case TPowerForm::HalfIntegral:
        return PowerLoop<TPowerForm::HalfIntegral>(a, y, dst, n);
    case TPowerForm::Integral:
        return PowerLoop<TPowerForm::Integral>(a, y, dst, n);
    case TPowerForm::General:
        return PowerLoop<TPowerForm::General>(a, y, dst, n);
    }
}

void CombineByOperator(char op, const TSlot& a, const TSlot& b, double* dst, size_t n) {
    if (op == '^' && a.data && !b.data) {
        PowerByExponent(a.data, b.scalar, dst, n);
        return;
    }
    switch (op) {
    case '+':
        Combine(a, b, dst, n, TOperatorOf<'+'>());
        break;
    case '-':
        Combine(a, b, dst, n, TOperatorOf<'-'>());
        break;
    case '*':
        Combine(a, b, dst, n, TOperatorOf<'*'>());
        break;
    case '/':
        Combine(a, b, dst, n, TOperatorOf<'/'>());
        break;
    default:
        Combine(a, b, dst, n, TOperatorOf<'^'>());
        break;
    }
}

// One loop per function, so the choice of the function is made once per block, not per trial.
using TFunctionLoop = void (*)(const double*, double*, size_t);
template <TModelFunction F> void FunctionLoop(const double* src, double* dst, size_t n) {
    for (size_t k = 0; k < n; ++k)
        dst[k] = ApplyFunction(F, src[k]);
}
template <size_t... I>
constexpr std::array<TFunctionLoop, sizeof...(I)> MakeFunctionLoops(std::index_sequence<I...>) {
    return {&FunctionLoop<static_cast<TModelFunction>(I)>...};
}
constexpr auto kFunctionLoops =
    MakeFunctionLoops(std::make_index_sequence<static_cast<size_t>(TModelFunction::NoEval) + 1>());

// ---- the block evaluator ------------------------------------------------------------------

class TBlockEvaluator {
public:
    TBlockEvaluator(const TEvaluation& e, size_t blockTrials) : e_(e), blockTrials_(blockTrials) {}
    // With every buffer a program of this stack depth needs made at once, by the thread that
    // builds the evaluator: a worker thread then allocates nothing.
    TBlockEvaluator(const TEvaluation& e, size_t blockTrials, size_t depth)
        : TBlockEvaluator(e, blockTrials) {
        stack_.reserve(depth);
        freeBuffers_.reserve(depth);
        buffers_.reserve(depth);
        for (size_t i = 0; i < depth; ++i)
            buffers_.emplace_back(blockTrials_);
    }

    // Evaluates tokens 0..last over trials [start, start + n); false when a token raised a
    // floating-point error (its index in failedToken, its flags added to failedFlags).
    bool Run(size_t start, size_t n, size_t last, size_t& failedToken, int& failedFlags,
             double* out) {
        stack_.clear();
        freeBuffers_.clear();
        for (int b = static_cast<int>(buffers_.size()) - 1; b >= 0; --b)
            freeBuffers_.push_back(b);
        for (size_t j = 0; j <= last; ++j) {
            Step(j, start, n);
            if (const int raised = std::fetestexcept(kErrorFlags); raised != 0) {
                std::feclearexcept(FE_ALL_EXCEPT);
                failedToken = j;
                failedFlags |= raised;
                return false;
            }
        }
        const TSlot& top = stack_.back();
        if (top.data)
            std::copy(top.data, top.data + n, out);
        else
            std::fill(out, out + n, top.scalar);
        return true;
    }

private:
    double* Acquire(int& index) {
        if (freeBuffers_.empty()) {
            buffers_.emplace_back(blockTrials_);
            index = static_cast<int>(buffers_.size()) - 1;
        } else {
            index = freeBuffers_.back();
            freeBuffers_.pop_back();
        }
        return buffers_[index].data();
    }
    void Release(const TSlot& s) {
        if (s.buffer >= 0) freeBuffers_.push_back(s.buffer);
    }
    // A buffer the result of an operation on `s` may go to: its own, or a fresh one.
    double* Target(TSlot& s) {
        if (s.buffer >= 0) return buffers_[s.buffer].data();
        return Acquire(s.buffer);
    }

    void Step(size_t j, size_t start, size_t n) {
        const TCompiledToken& token = e_.Program[j];
        switch (token.Kind) {
        case TTokenKind::Operand: {
            const TOperandView& op = e_.Operands[j];
            stack_.push_back({op.Values ? op.Values + start : nullptr, op.Scalar, -1});
            break;
        }
        case TTokenKind::Pi:
            stack_.push_back({nullptr, kPiValue, -1});
            break;
        case TTokenKind::Function: {
            TSlot& top = stack_.back();
            if (!top.data) {
                top.scalar = ApplyFunction(token.Function, top.scalar);
                break;
            }
            const double* src = top.data;
            double* dst = Target(top);
            kFunctionLoops[static_cast<size_t>(token.Function)](src, dst, n);
            top.data = dst;
            break;
        }
        case TTokenKind::Calibration:
            Calibrate(token.Function, CurveOrder(token), stack_.back(), start, n);
            break;
        case TTokenKind::Operator: {
            TSlot b = stack_.back();
            stack_.pop_back();
            TSlot& a = stack_.back();
            if (!a.data && !b.data) {
                a.scalar = ApplyOperator(QChar(token.Operator), a.scalar, b.scalar);
                break;
            }
            TSlot result;
            if (a.buffer >= 0) {
                result = a;
                Release(b);
            } else if (b.buffer >= 0) {
                result = b;
            } else {
                Acquire(result.buffer);
            }
            double* dst = buffers_[result.buffer].data();
            CombineByOperator(token.Operator, a, b, dst, n);
            result.data = dst;
            a = result;
            break;
        }
        }
    }

    void Calibrate(TModelFunction f, int order, TSlot& top, size_t start, size_t n) {
        const TCurveData& curve = *e_.Curve;
        const double* src = top.data;
        const double scalar = top.scalar;
        double* dst = Target(top);
        const bool keepU = e_.CalibrationUncertainties.size() >= e_.Trials;
        for (size_t k = 0; k < n; ++k) {
            const size_t s = start + k;
            const double v = src ? src[k] : scalar;
            const TCurvePoint p = CurvePoint(f, curve, curve.RegressionTrials[e_.FirstFit + s], v);
            const double u = static_cast<double>(p.u);
            if (keepU) e_.CalibrationUncertainties[s] = u;
            // A calibration function adds a Student-t deviate (the curve's residual degrees of
            // freedom) scaled by the trial's u_s.
            const long double noise = RandStudentOrNormal(
                CurveResidualDof(curve.CurvePointCount, order), TDeviateKind::StudentT, 0.0L, u);
            dst[k] = static_cast<double>(p.value + noise);
        }
        top.data = dst;
    }

    const TEvaluation& e_;
    size_t blockTrials_;
    std::vector<TSlot> stack_;
    std::vector<std::vector<double>> buffers_;
    std::vector<int> freeBuffers_;
};

void RaiseFlags(int flags) {
    std::feraiseexcept(flags);
    CheckFpFlags();
}

// The deepest the evaluation stack of a well-formed program gets.
size_t StackDepth(std::span<const TCompiledToken> program) {
    size_t depth = 0, deepest = 0;
    for (const TCompiledToken& t : program) {
        if (t.Kind == TTokenKind::Operand || t.Kind == TTokenKind::Pi)
            deepest = std::max(deepest, ++depth);
        else if (t.Kind == TTokenKind::Operator)
            --depth;
    }
    return deepest;
}

// Evaluators for the blocks on the cores, made on the calling thread, lent to one block task
// at a time.
class TEvaluatorPool {
public:
    TEvaluatorPool(const TEvaluation& e, size_t blockTrials, size_t count)
        : e_(e), blockTrials_(blockTrials), depth_(StackDepth(e.Program)) {
        for (size_t i = 0; i < count; ++i)
            free_.push_back(Make());
    }
    TBlockEvaluator* Take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (free_.empty()) return Make(); // more tasks at once than the pool has threads
        TBlockEvaluator* evaluator = free_.back();
        free_.pop_back();
        return evaluator;
    }
    void Give(TBlockEvaluator* evaluator) {
        const std::lock_guard<std::mutex> lock(mutex_);
        free_.push_back(evaluator);
    }

private:
    TBlockEvaluator* Make() {
        all_.push_back(std::make_unique<TBlockEvaluator>(e_, blockTrials_, depth_));
        return all_.back().get();
    }

    const TEvaluation& e_;
    size_t blockTrials_, depth_;
    std::vector<std::unique_ptr<TBlockEvaluator>> all_;
    std::vector<TBlockEvaluator*> free_;
    std::mutex mutex_;
};

} // namespace

bool PostfixIsWellFormed(std::span<const TCompiledToken> program) {
    long depth = 0;
    for (const TCompiledToken& t : program) {
        switch (t.Kind) {
        case TTokenKind::Operand:
        case TTokenKind::Pi:
            ++depth;
            break;
        case TTokenKind::Function:
        case TTokenKind::Calibration:
            if (depth < 1) return false;
            break;
        case TTokenKind::Operator:
            if (depth < 2) return false;
            --depth;
            break;
        }
    }
    return depth == 1;
}

int CurveOrder(const TCompiledToken& token) {
    if (token.Kind != TTokenKind::Calibration) return 0;
    return (token.Function == TModelFunction::RegX || token.Function == TModelFunction::RegY) ? 1
                                                                                              : 2;
}

std::optional<TCurveData> CurveDataOf(const Project& project) {
    if (!project.CurveConnected) return std::nullopt;
    const TCalibrationCurve& c = project.Curve;
    TCurveData d;
    d.RegressionTrials = project.RegressionTrials;
    d.CurvePointCount = c.CurvePointCount;
    d.CurveMeanX = c.CurveMeanX;
    d.CurveMeanY = c.CurveMeanY;
    d.CurveSxx = c.CurveSxx;
    d.CurveSumX2 = c.CurveSumX2;
    d.CurveMinX = c.CurveMinX;
    d.CurveMaxX = c.CurveMaxX;
    d.CurveResidualSd = c.CurveResidualSd;
    d.CurveOrd2ResidualSd = c.CurveOrd2ResidualSd;
    d.CurveOrd2Sxx = c.CurveOrd2Sxx;
    d.CurveOrd2Sxx2 = c.CurveOrd2Sxx2;
    d.CurveOrd2Sx2x2 = c.CurveOrd2Sx2x2;
    d.Replicates = c.Replicates;
    d.SecondOrderFitted = c.SecondOrderFitted();
    d.SecondOrderRefusal = c.Ord2Undetermined;
    d.TypedFit = c.TypedFit;
    return d;
}

int EvaluatePostfix(const TEvaluation& e, std::span<double> out) {
    const size_t tokens = e.Program.size();
    if (!PostfixIsWellFormed(e.Program) || e.Operands.size() < tokens || out.size() < e.Trials)
        throw MathError(TMathErrorKind::InvalidArgument);
    int order = 0;
    int calibrations = 0;
    for (const TCompiledToken& t : e.Program) {
        if (const int o = CurveOrder(t); o > 0) {
            order = o;
            ++calibrations;
        }
    }
    if (calibrations > 0 && (!e.Curve || e.Curve->RegressionTrials.size() < e.FirstFit + e.Trials))
        throw MathError(TMathErrorKind::InvalidArgument);

    // Several calibration functions draw their deviates token by token over all trials; one
    // block keeps that order of draws.
    const size_t depthTrials = std::clamp(kStackValues / std::max<size_t>(StackDepth(e.Program), 1),
                                          kMinBlockTrials, kBlockTrials);
    const size_t blockTrials = calibrations > 1
                                   ? std::max<size_t>(e.Trials, 1)
                                   : std::min(depthTrials, std::max<size_t>(e.Trials, 1));
    const size_t blocks = (e.Trials + blockTrials - 1) / blockTrials;

    // The first failing token of a block and its flags; the run's failure is the earliest
    // token that failed in any block, with the flags of every block that failed there.
    size_t failedToken = tokens;
    int failedFlags = 0;
    auto record = [&](size_t token, int flags) {
        if (token < failedToken) {
            failedToken = token;
            failedFlags = 0;
        }
        if (token == failedToken) failedFlags |= flags;
    };
    size_t reported = 0;
    auto progress = [&](size_t doneBlocks) {
        if (!e.OnToken || failedToken < tokens) return;
        for (const size_t target = doneBlocks * tokens / blocks; reported < target; ++reported)
            e.OnToken();
    };

    if (calibrations > 0) {
        // The calibration noise is drawn trial by trial from the one generator: in order, on
        // this thread.
        TBlockEvaluator evaluator(e, blockTrials);
        size_t last = tokens - 1; // after a failure only the tokens up to the failing one run
        ClearFpFlags();
        for (size_t b = 0; b < blocks; ++b) {
            const size_t start = b * blockTrials;
            const size_t n = std::min(blockTrials, e.Trials - start);
            // The progress callback between blocks may run library code that leaves the vector
            // unit dirty.
            ClearUpperVectorState();
            size_t token = tokens;
            int flags = 0;
            if (!evaluator.Run(start, n, last, token, flags, out.data() + start)) {
                record(token, flags);
                last = failedToken;
            }
            progress(b + 1);
        }
    } else {
        // Waves of blocks over the cores; the progress moves between waves.
        constexpr size_t kBlocksPerTask = 4, kTasksPerWave = 32;
        constexpr size_t kWave = kBlocksPerTask * kTasksPerWave;
        struct TOutcome {
            size_t token;
            int flags;
        };
        std::vector<TOutcome> outcomes(std::min(kWave, blocks));
        TEvaluatorPool pool(e, blockTrials,
                            std::min(BlockCount(outcomes.size(), kBlocksPerTask),
                                     static_cast<size_t>(ParallelWorkerCount())));
        for (size_t first = 0; first < blocks; first += kWave) {
            const size_t count = std::min(kWave, blocks - first);
            const size_t last = std::min(failedToken, tokens - 1);
            ForEachBlock(BlockCount(count, kBlocksPerTask), [&](size_t task) {
                TBlockEvaluator* evaluator = pool.Take();
                const TBlockRange range = BlockRange(task, count, kBlocksPerTask);
                for (size_t i = range.begin; i < range.end; ++i) {
                    const size_t start = (first + i) * blockTrials;
                    const size_t n = std::min(blockTrials, e.Trials - start);
                    outcomes[i] = {tokens, 0};
                    evaluator->Run(start, n, last, outcomes[i].token, outcomes[i].flags,
                                   out.data() + start);
                }
                pool.Give(evaluator);
            });
            for (size_t i = 0; i < count; ++i)
                if (outcomes[i].token < tokens) record(outcomes[i].token, outcomes[i].flags);
            progress(first + count);
        }
    }
    if (failedToken < tokens) RaiseFlags(failedFlags);
    return order;
}

double EvaluateAtPoint(std::span<const TCompiledToken> program,
                       std::span<const TOperandView> operands, const TPointCalibration& calibrate) {
    if (!PostfixIsWellFormed(program) || operands.size() < program.size())
        throw MathError(TMathErrorKind::InvalidArgument);
    // One value per level: the same operations the blocks apply to one trial, so the value is
    // the one a trial with these operands gets.
    std::vector<double> stack;
    stack.reserve(StackDepth(program));
    ClearFpFlags();
    for (size_t j = 0; j < program.size(); ++j) {
        const TCompiledToken& token = program[j];
        switch (token.Kind) {
        case TTokenKind::Operand:
            stack.push_back(operands[j].Values ? operands[j].Values[0] : operands[j].Scalar);
            break;
        case TTokenKind::Pi:
            stack.push_back(kPiValue);
            break;
        case TTokenKind::Function:
            stack.back() = ApplyFunction(token.Function, stack.back());
            break;
        case TTokenKind::Calibration:
            stack.back() = calibrate(token.Function, stack.back());
            break;
        case TTokenKind::Operator: {
            const double b = stack.back();
            stack.pop_back();
            stack.back() = ApplyOperator(QChar(token.Operator), stack.back(), b);
            break;
        }
        }
        if (const int raised = std::fetestexcept(kErrorFlags); raised != 0) {
            std::feclearexcept(FE_ALL_EXCEPT);
            RaiseFlags(raised);
        }
    }
    return stack.back();
}

bool EvaluateModel(Project& project, const TRunTokens& run, const TCurveData* curve,
                   Prompts& prompts, const std::function<void()>& onToken,
                   int& calibrationModelOrder) {
    if (run.Program.empty() || !PostfixIsWellFormed(run.Program)) {
        prompts.ShowMessage(TMessageKind::Plain, kPostfixModelError);
        return false;
    }
    const size_t m = static_cast<size_t>(std::max(0, run.M));
    const bool usesCurve = std::any_of(run.Program.begin(), run.Program.end(),
                                       [](const TCompiledToken& t) { return CurveOrder(t) > 0; });
    if (usesCurve && (!curve || curve->RegressionTrials.size() < m)) {
        prompts.ShowMessage(TMessageKind::Plain, kCalibrationCurveMissing);
        return false;
    }
    const bool usesSecondOrder =
        std::any_of(run.Program.begin(), run.Program.end(),
                    [](const TCompiledToken& t) { return CurveOrder(t) == 2; });
    if (usesSecondOrder && !curve->SecondOrderFitted) {
        prompts.ShowMessage(TMessageKind::Plain, curve->SecondOrderRefusal.isEmpty()
                                                     ? kSecondOrderNeedsOls
                                                     : curve->SecondOrderRefusal);
        return false;
    }

    std::vector<TOperandView> operands(run.Program.size());
    for (size_t i = 0; i < operands.size(); ++i)
        operands[i] = {run.TokenSamples[i].Values, run.TokenSamples[i].Scalar};
    std::vector<double> uncertainties(usesCurve ? m : 0);

    TEvaluation e;
    e.Program = run.Program;
    e.Operands = operands;
    e.Trials = m;
    e.Curve = curve;
    e.CalibrationUncertainties = uncertainties;
    e.OnToken = onToken;
    // A failure in any trial must leave the results of the run before as they were, never
    // partly overwritten. Without results there is nothing to keep, and the values are written
    // in place: the output array is the largest the run adds to the samples.
    std::vector<double>& held = project.SimulationResults;
    int order = 0;
    if (held.empty()) {
        ResizeInParallel(held, m);
        try {
            order = EvaluatePostfix(e, held);
        } catch (...) {
            std::vector<double>().swap(held);
            throw;
        }
    } else {
        std::vector<double> results;
        ResizeInParallel(results, m);
        order = EvaluatePostfix(e, results);
        held = std::move(results);
    }
    if (order > 0) {
        project.SimulStats.GUM_interpol_ui = Mean(uncertainties);
        project.SimulStats.GUM_interpolation_model = true;
        calibrationModelOrder = order;
    }
    return true;
}
