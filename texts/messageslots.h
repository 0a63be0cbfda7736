#pragma once
// The names of the message slots: every slot the table composes, named once here, so a slot's
// number is written nowhere else. The comment after each name gives its English text. Slots 10,
// 20 and 83 to 100 are never written and have no name.

// Run, results and the normality test.
inline constexpr int kSlotNormal = 0;             // "Normal" (the deviate choice)
inline constexpr int kSlotUnknown = 1;            // "Unknown"
inline constexpr int kSlotIncompatible = 2;       // "Incompatible parameter"
inline constexpr int kSlotIncompleteInit = 3;     // "Cannot run the simulation. Incomplete ..."
inline constexpr int kSlotParameter = 4;          // "Parameter"
inline constexpr int kSlotUnits = 5;              // "Units"
inline constexpr int kSlotDescription = 6;        // "Description"
inline constexpr int kSlotConfidenceInterval = 7; // "Confidence interval"
inline constexpr int kSlotUpdateModel = 8;        // "Model has been updated. Want to update ..."
inline constexpr int kSlotCenteredNotation = 9;   // "Centered notation"
inline constexpr int kSlotNormalityTest = 19;     // "Normality test"
inline constexpr int kSlotWait = 21;              // "wait..."
inline constexpr int kSlotNotAvailable = 25;      // "Not available in this version"
inline constexpr int kSlotDoesNotFit = 26;        // "doesn't fit"
inline constexpr int kSlotFits = 27;              // "fit"
inline constexpr int kSlotNotInitialized = 58;    // "Cannot run simulation. Non initialized ..."

// Refusals of an entry on the distribution pages and the grids.
inline constexpr int kSlotNotReal = 11;            // "is not a Real number"
inline constexpr int kSlotAandB = 12;              // "a and b must be real numbers"
inline constexpr int kSlotDegreesNotInteger = 13;  // "Degrees of freedom must be integer > 0"
inline constexpr int kSlotNotInteger = 14;         // "is not an Integer"
inline constexpr int kSlotNandP = 15;              // "Error of parameters. n must be real > 0 ..."
inline constexpr int kSlotK = 16;                  // "Error of parameters. k must be real ..."
inline constexpr int kSlotShape = 17;              // "Error of parameters. Shape must be real > 0"
inline constexpr int kSlotNoValues = 18;           // "Values have not been entered therefore ..."
inline constexpr int kSlotScale = 66;              // "Error of parameters. Scale must be real > 0"
inline constexpr int kSlotIllegalCorrelation = 59; // "Illegal value in correlation matrix"

// Saving a model.
inline constexpr int kSlotTheFile = 22;       // "The file"
inline constexpr int kSlotAlreadyExists = 23; // "already exists. Do you want to overwrite ..."
inline constexpr int kSlotSaveModel = 24;     // "Save model?"

// Names of the distribution kinds.
inline constexpr int kSlotKindNormal = 28;      // "Normal (Gaussian)"
inline constexpr int kSlotKindRectangular = 29; // "Rectangular (Uniform)"
inline constexpr int kSlotKindTriangular = 30;  // "Triangular"
inline constexpr int kSlotKindConstant = 31;    // "Constant"
inline constexpr int kSlotKindGamma = 32;       // "Gamma"
inline constexpr int kSlotKindExponential = 33; // "Exponential"
inline constexpr int kSlotKindBeta = 34;        // "Beta"
inline constexpr int kSlotKindStudent = 35;     // "Student t" (also the deviate choice)
inline constexpr int kSlotKindPoisson = 36;     // "Poisson"
inline constexpr int kSlotKindBinomial = 37;    // "Binomial"
inline constexpr int kSlotKindNegBinomial = 38; // "NegBinomial"
inline constexpr int kSlotKindVonMises = 39;    // "Von Misses"
inline constexpr int kSlotKindCauchy = 40;      // "Cauchy"
inline constexpr int kSlotKindWeibull = 41;     // "Weibull"
inline constexpr int kSlotKindChiSquare = 42;   // "Xi Square"
inline constexpr int kSlotKindLogNormal = 43;   // "Log Normal"

// The project's title and description, and what a parameter is.
inline constexpr int kSlotTitlePlaceholder = 44;       // "Type the title of simulation project"
inline constexpr int kSlotDescriptionPlaceholder = 45; // "Enter project description and notes here"
inline constexpr int kSlotInterim = 46;                // "Interim result"
inline constexpr int kSlotResult = 47;                 // "Result"

// Headings of values and their spread.
inline constexpr int kSlotMean = 48;             // "Mean"
inline constexpr int kSlotStdDev = 49;           // "Standard Deviation"
inline constexpr int kSlotHalfWidth = 50;        // "half-width of the interval"
inline constexpr int kSlotDegreesOfFreedom = 51; // "Degrees of freedom"
inline constexpr int kSlotValue = 52;            // "Value"
inline constexpr int kSlotResults = 53;          // "Results"

// Calibration curves and the correlation grid.
inline constexpr int kSlotConnect = 54;        // "Connect to project"
inline constexpr int kSlotConnected = 55;      // "Connected"
inline constexpr int kSlotNoCurve = 56;        // "There is no connected curve"
inline constexpr int kSlotDisconnect = 60;     // "Disconnect"
inline constexpr int kSlotRegressionData = 62; // "Regression data"
inline constexpr int kSlotRegression = 63;     // "Linear regression analysis"
inline constexpr int kSlotInputErrors = 64;    // "Standard errors due uncertainty of inputs"
inline constexpr int kSlotFewPairs = 65;       // "Cannot connect a curve with less than 4 ..."

// Input list, advanced properties and the hint line of the result buttons.
inline constexpr int kSlotSimulationTime = 57; // "simulation time"
inline constexpr int kSlotAssignPdf = 61;      // "Assign selected PDF to parameter?"
inline constexpr int kSlotDiscard = 82;        // "Discard": the answer that drops a page's typing
inline constexpr int kSlotHintReport = 67;     // "Print GUM uncertainty budget & results"
inline constexpr int kSlotHintCsv = 68;        // "Export simulation output as .csv file"
inline constexpr int kSlotHintJpg = 69;        // "Export plot as .jpg image file"
inline constexpr int kSlotHintXls = 70;        // "Export frequency histogram (100 ...) ..."
inline constexpr int kSlotStandard = 71;       // "Standard"
inline constexpr int kSlotSetAdvanced = 72;    // "Set advanced PDF properties"
inline constexpr int kSlotUseDefaults = 73;    // "Use default properties"
inline constexpr int kSlotUseReliability = 74; // "Use reliability"
inline constexpr int kSlotUseDegrees = 75;     // "Use degrees of freedom"
inline constexpr int kSlotUsePooled = 76;      // "Use pooled standard deviation"

// The GUM report.
inline constexpr int kSlotUnnamedProject = 77;      // "UNNAMED PROJECT"
inline constexpr int kSlotGumValue = 78;            // "Value"
inline constexpr int kSlotCombinedUncertainty = 79; // "Combined standard uncertainty"
inline constexpr int kSlotEffectiveDegrees = 80;    // "Effective degrees of freedom"
inline constexpr int kSlotCoverageFactor = 81;      // "Coverage Factor"
