/*
 * Holds the built-in English caption texts and the list that a language source is loaded into
 * before it is read by key. Texts() is the single table behind BuiltInCaption, BuildCaptionTable,
 * BuiltIn and Complete, so a caption's number is its position there. A TCaptionList is filled with
 * Append in source order and may be topped up by Complete before Text reads it. Lookups go through
 * first_, which maps each lower-cased key to its first pair, and a key that no pair holds falls
 * back to the built-in texts.
 */
#include "texts/captiontable.h"

#include "platform/textutil.h"

#include <array>

namespace {
// Index = caption number. Some texts repeat under two keys on purpose (cap3/cap98, cap6/cap47,
// ...): a language may translate them differently.
const std::array<QString, kCaptionCount>& Texts() {
    // The table is built on the first call and kept for the program's lifetime. A literal's
    // position is its caption number, so inserting or deleting a line renumbers every later
    // caption, both in the built-in list and in the fallback of Text. Repeated texts must stay as
    // separate lines for the same reason.
    static const std::array<QString, kCaptionCount> texts = {
        QStringLiteral("Integer"),
        QStringLiteral("already exists"),
        QStringLiteral("Do you want to overwrite with updated model?"),
        QStringLiteral("Stop"),
        QStringLiteral("Save model?"),
        QStringLiteral("a and b must be real numbers"),
        QStringLiteral("Real number"),
        QStringLiteral("Update parameters"),
        QStringLiteral("Apply"),
        QStringLiteral("Component"),
        QStringLiteral("Constant"),
        QStringLiteral("Continue"),
        QStringLiteral("Relative contribution"),
        QStringLiteral("Uncertainty Contributors"),
        QStringLiteral("fit"),
        QStringLiteral("Technical description"),
        QStringLiteral("Cannot run the simulation. Incomplete initialization of parameters"),
        QStringLiteral("Description"),
        QStringLiteral("Standard Deviation"),
        QStringLiteral("Direct"),
        QStringLiteral("Distribution of simulation"),
        QStringLiteral("The file"),
        QStringLiteral("Error of parameters."),
        QStringLiteral("must be real > 0"),
        QStringLiteral("k must be real and take values between 0 and 10"),
        QStringLiteral("n must be real > 0 and p must take values between 0 and 1"),
        QStringLiteral("wait"),
        QStringLiteral("Experimental"),
        QStringLiteral("Exponential"),
        QStringLiteral("Shape"),
        QStringLiteral("Centered notation"),
        QStringLiteral("General"),
        QStringLiteral("Deg. of freedom"),
        QStringLiteral("Degrees of freedom"),
        QStringLiteral("must be integer > 0"),
        QStringLiteral("Histogram"),
        QStringLiteral("Uncert."),
        QStringLiteral("Uncertainties"),
        QStringLiteral("Unknown"),
        QStringLiteral("Indirect"),
        QStringLiteral(
            "Input mathematical model of the trial or the set of equations to simulate."),
        QStringLiteral("Start Simulation"),
        QStringLiteral("Start"),
        QStringLiteral("Insert function"),
        QStringLiteral("Interim"),
        QStringLiteral("Confidence interval"),
        QStringLiteral("Iterations"),
        QStringLiteral("Real number"),
        QStringLiteral("Model has been updated. Want to update parameters?"),
        QStringLiteral("Then, click on \"Update parameters\"."),
        QStringLiteral("Mean"),
        QStringLiteral("optional"),
        QStringLiteral("Model"),
        QStringLiteral("doesn't fit"),
        QStringLiteral("Iteration number"),
        QStringLiteral("Number of readings"),
        QStringLiteral("is not an Integer"),
        QStringLiteral("is not a Real number"),
        QStringLiteral("Not available in this version"),
        QStringLiteral(
            "Values have not been entered therefore probability distribution will no be assigned"),
        QStringLiteral("Parameters are not required"),
        QStringLiteral("Normal"),
        QStringLiteral("Parameter"),
        QStringLiteral("Incompatible parameter"),
        QStringLiteral("Probability"),
        QStringLiteral("Range"),
        QStringLiteral("Rectangular"),
        QStringLiteral("Restrictions"),
        QStringLiteral("Result"),
        QStringLiteral("Interim result"),
        QStringLiteral("Results"),
        QStringLiteral("half-width of the interval"),
        QStringLiteral("Equations group"),
        QStringLiteral("Simulation"),
        QStringLiteral("Unassigned probability distribution"),
        QStringLiteral("Normality test"),
        QStringLiteral("Title"),
        QStringLiteral("Triangular"),
        QStringLiteral("Units"),
        QStringLiteral("Value"),
        QStringLiteral("Most probable number"),
        QStringLiteral("Maximum value"),
        QStringLiteral("Minimum value"),
        QStringLiteral("Values"),
        QStringLiteral("Variance"),
        QStringLiteral("Type the title of simulation project"),
        QStringLiteral("Enter project description and notes here"),
        QStringLiteral("Language"),
        QStringLiteral("Install language plugin"),
        QStringLiteral("Default language info"),
        QStringLiteral("Close"),
        QStringLiteral("File"),
        QStringLiteral("Open"),
        QStringLiteral("Import"),
        QStringLiteral("Save model"),
        QStringLiteral("Save model as"),
        QStringLiteral("Print results"),
        QStringLiteral("Info"),
        QStringLiteral("Stop"),
        QStringLiteral("Observations"),
        QStringLiteral("Ok"),
        QStringLiteral("Cancel"),
        QStringLiteral("View progress"),
        QStringLiteral("Uncheck for fastest simulation"),
        QStringLiteral("Use calibration report"),
        QStringLiteral("Expanded Uncertainty"),
        QStringLiteral("Coverage Factor"),
        QStringLiteral("Prob. Distribution"),
        QStringLiteral("Normal (Gaussian)"),
        QStringLiteral("Rectangular (Uniform)"),
        QStringLiteral("Triangular"),
        QStringLiteral("Constant"),
        QStringLiteral("Gamma"),
        QStringLiteral("Exponential"),
        QStringLiteral("Beta"),
        QStringLiteral("Student t"),
        QStringLiteral("Poisson"),
        QStringLiteral("Binomial"),
        QStringLiteral("NegBinomial"),
        QStringLiteral("Von Misses"),
        QStringLiteral("Cauchy"),
        QStringLiteral("Weibull"),
        QStringLiteral("Xi Square"),
        QStringLiteral("Log Normal"),
        QStringLiteral("Step"),
        QStringLiteral("Project info"),
        QStringLiteral("Model definition"),
        QStringLiteral("Simulation data"),
        QStringLiteral("Run simulation"),
        QStringLiteral("Correlation matrix"),
        QStringLiteral("Regression data"),
        QStringLiteral("Results"),
        QStringLiteral("Standard deviation of readings, or standard uncertainty"),
        QStringLiteral("Connect to project"),
        QStringLiteral("Connected"),
        QStringLiteral("Ordinary Least Squares"),
        QStringLiteral("Inverse Least Squares"),
        QStringLiteral("Total Least Squares"),
        QStringLiteral("Total Least Squares via Primary Component Analysis"),
        QStringLiteral("Interpolation"),
        QStringLiteral("There is no connected curve"),
        QStringLiteral("simulation time"),
        QStringLiteral("Cannot run simulation. Non initialized parameters."),
        QStringLiteral("Illegal value in correlation matrix"),
        QStringLiteral("Correlated"),
        QStringLiteral("Next step"),
        QStringLiteral("Disconnect"),
        QStringLiteral("Observations"),
        QStringLiteral("Zero-intercept"),
        QStringLiteral("Assign selected PDF to parameter?"),
        QStringLiteral("Regression"),
        QStringLiteral("Include residuals"),
        QStringLiteral("Uncertainty of curve fit"),
        QStringLiteral("Linear regression analysis"),
        QStringLiteral("Standard errors due uncertainty of inputs"),
        QStringLiteral("Cannot connect a curve with less than 4 pairs of data"),
        QStringLiteral("You can copy and paste from spreadsheets!"),
        QStringLiteral("Force mean = 0"),
        QStringLiteral("Scale"),
        QStringLiteral("Median"),
        QStringLiteral("Print GUM uncertainty budget & results"),
        QStringLiteral("Export simulation output as .csv file"),
        QStringLiteral("Export plot as .jpg image file"),
        QStringLiteral("Export frequency histogram (100 intervals) as .xls file"),
        QStringLiteral("Standard"),
        QStringLiteral("Use pooled deviation"),
        QStringLiteral("Set advanced PDF properties"),
        QStringLiteral("Use default properties"),
        QStringLiteral("Use reliability"),
        QStringLiteral("Use degrees of freedom"),
        QStringLiteral("Use pooled standard deviation"),
        QStringLiteral("UNNAMED PROJECT"),
        QStringLiteral("OVERALL SUMMARY RESULTS"),
        QStringLiteral("MCM results"),
        QStringLiteral("GUM results"),
        QStringLiteral("Combined standard uncertainty"),
        QStringLiteral("Effective degrees of freedom"),
        QStringLiteral("Numerical tolerance of GUM uncertainty"),
        QStringLiteral("Difference MCM-GUM"),
        QStringLiteral("GENERAL RESULTS"),
        QStringLiteral("MONTE CARLO SIMULATION RESULTS"),
        QStringLiteral("GUM UNCERTAINTY BUDGET"),
        QStringLiteral("COMPREHENSIVE MATHEMATHICAL MODEL"),
        QStringLiteral("QUANTITIES AND SIMULATION DATA"),
        QStringLiteral("Number of replicates"),
    };
    return texts;
}
} // namespace

// For example, 12 gives "cap12", with no leading zeros or sign; Text relies on this exact form
// when it compares a rebuilt key with the one asked for.
QString CaptionKey(int number) {
    return QStringLiteral("cap") + QString::number(number);
}

// Returns a reference to static storage, so callers may keep it. Every number outside the
// reference and extra ranges gets the same empty text.
const QString& BuiltInCaption(int number) {
    static const QString none;
    static const std::array<QString, kExtraCaptionCount> extra = {
        QStringLiteral("Discard"),
    };
    // The extra range lies past kCaptionCount, so it is tested first; otherwise it would be
    // treated as out of range. With one extra caption, only 185 matches here and reads extra[0].
    if (number >= kCaptionCount && number < kCaptionCount + kExtraCaptionCount)
        return extra[size_t(number - kCaptionCount)];
    // Negative numbers and numbers at or past kCaptionCount + kExtraCaptionCount end here.
    if (number < 0 || number >= kCaptionCount) return none;
    return Texts()[number];
}

// Keys take the "capN" form, unlike the bare decimal keys stored in default.lng, and the extra
// captions are not part of this table.
TLanguageArray BuildCaptionTable() {
    TLanguageArray table;
    table.reserve(kCaptionCount);
    for (int i = 0; i < kCaptionCount; ++i)
        table.append({CaptionKey(i), Texts()[i]});
    return table;
}

// Goes through Append so that first_ is filled exactly as for a loaded source; the keys are
// distinct, so every pair is the first of its key.
TCaptionList TCaptionList::BuiltIn() {
    TCaptionList list;
    for (const TULanguage& entry : BuildCaptionTable())
        list.Append(entry.item, entry.txt);
    return list;
}

// Every pair is kept in Pairs(), duplicates included, but only the first pair of a lower-cased key
// enters first_. A "CAP5" appended after "cap5" is therefore listed but never returned by Text.
void TCaptionList::Append(const QString& key, const QString& text) {
    const QString lower = LowerCaseAscii(key);
    // Before the append, pairs_.size() is the index the new pair will take.
    if (!first_.contains(lower)) first_.insert(lower, pairs_.size());
    pairs_.append({key, text});
}

// Tops up by position, not by key, and does nothing at 185 pairs or more. With 180 pairs taken,
// cap180..cap184 are appended with their built-in texts. If those 180 were cap0..cap178 plus
// cap183, a second cap183 is added, which Text ignores, and cap179 is left to the fallback in
// Text.
void TCaptionList::Complete() {
    for (qsizetype i = Count(); i < kCaptionCount; ++i)
        Append(CaptionKey(int(i)), Texts()[i]);
}

// First looks up the lowered key in first_. On a miss, a key of the exact form "cap" plus a
// decimal number gets its built-in text, extras included; any other key gets the empty text.
QString TCaptionList::Text(const QString& key) const {
    const auto it = first_.constFind(LowerCaseAscii(key));
    if (it != first_.constEnd()) return pairs_[*it].txt;
    const QString lower = LowerCaseAscii(key);
    bool ok = false;
    // "CAP12" lowers to "cap12", yields 12 and rebuilds to "cap12", so it gets the built-in text
    // of 12. "cap012" also yields 12 but rebuilds to "cap12", which does not match, so it gets the
    // empty text, as does "cap" followed by a non-number.
    const int number = lower.startsWith(u"cap") ? lower.mid(3).toInt(&ok) : -1;
    // A number past the extras, such as cap200, passes the key check, but BuiltInCaption returns
    // the empty text for it.
    return ok && CaptionKey(number) == lower ? BuiltInCaption(number) : QString();
}
