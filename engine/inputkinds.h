#pragma once
// What each distribution kind of a quantity means, in one place per kind: the record's fields
// read into named values, the draw of the samples, the standard deviation the run uses, the
// expected value, what the GUM budget takes from it and the lines the report prints.
//
// The record (TParameter) stays what the file stores and the pages edit; a kind reads it once
// into named fields, each converted where a path uses it and in that path's precision (the
// draws in extended precision, the budget and the expected value in double), so the figures
// are those of reading the texts directly.

#include "engine/project.h"
#include "texts/captioncompositions.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <span>

// Degrees of freedom that stand for infinity in GUM_gl.
inline constexpr float kInfiniteDof = 1000000.0f;

// What the GUM budget takes from one quantity.
struct TGumInput {
    bool HasBudget = false; // false for no kind, the empty pages, intermediates and the output
    double ui = 0.0;
    float gl = 0.0f;
    bool allowGUM = false;
};

// What the draws read beyond the record: the project's connected calibration curve and its
// Monte Carlo fits (regression-kind inputs only; no project, no curve to draw from).
struct TDrawContext {
    const Project* project = nullptr;
    double B0StdError = 0.0, B1StdError = 0.0;
    bool residuals = true; // the regression page's "include residuals", at draw time
};

// The report's view of one quantity: the name of its kind and the values it prints, each a
// caption and the value as the record holds it (or the run's result, for the output).
struct TKindReport {
    QString kind;
    bool showsReadings = false;
    struct TLine {
        QString caption;
        QString value;
        bool runResult = false;
    };
    QList<TLine> lines;
};

// The caption that says what a report line is, in the language of the report.
using TCaptionOf = std::function<QString(TCaptionName name)>;

// What a quantity is in the model, by its kind.
enum class TQuantityRole {
    Undefined,    // no kind chosen yet, or a page that defines none
    Input,        // drawn from its distribution
    Intermediate, // an intermediate quantity of the model
    Output,       // the measurand
};

// One quantity read by its kind.
class TInputKind {
public:
    virtual ~TInputKind() = default;

    // Fills `samples` (index 0 first) with draws of the kind. Throws ConvertError for a field
    // that does not convert and MathError for parameters outside the kind's domain; `samples`
    // may then hold partial draws. False when the kind draws nothing. The caller checks the
    // floating-point flags.
    virtual bool Draw(std::span<double> samples, const TDrawContext& context) const;
    // The standard deviation the run and the correlation use for samples of this kind.
    virtual double RunStdDev(std::span<const double> samples) const;
    // Whether the page works out the standard deviation itself when it is applied (the apply
    // keeps it rather than taking RunStdDev of the fresh draws).
    virtual bool PageGivesStdDev() const { return false; }
    // Whether the draws need a connected calibration curve.
    virtual bool NeedsCurve() const { return false; }
    // Whether it draws from a pooled deviation whose degrees of freedom the record lacks (a
    // foreign file's readings come without them).
    virtual bool LacksPooledDegrees() const { return false; }
    // Whether its samples can vary at all (a constant, and quantities that are no input, never do).
    virtual bool Varies() const { return true; }
    // The expected value the model's tokens carry, in double.
    double ExpectedValue() const;
    // Standard uncertainty, degrees of freedom and whether the GUM result stands for it.
    virtual TGumInput Gum() const { return {}; }
    virtual TKindReport Report(const TCaptionOf& caption) const;

protected:
    // The expected value in extended precision, from the fields read in double.
    virtual long double Mean() const = 0;
};

// The one place a record's kind is looked at: the record read as its kind.
std::unique_ptr<const TInputKind> ReadInput(const TParameter& record);

// A pooled deviation is drawn with its own degrees of freedom: without them (an empty or blank
// entry) it has none to draw from. The one rule of every kind that can pool, and of its page.
bool PooledDegreesMissing(bool pooled, const QString& degrees);

// The role of a quantity of kind `code`.
TQuantityRole RoleOf(int code);
// Intermediate quantities and the output: worked out by the model, so they have no samples and
// no page of their own.
bool IsDerivedQuantity(int code);
