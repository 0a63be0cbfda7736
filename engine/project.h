#pragma once
// The state of the open project. One object, owned by the main window and passed by
// reference to the core code that reads or changes it.

#include "engine/types.h"
#include "platform/samplestorage.h"

#include <QString>
#include <QStringList>
#include <vector>

struct Project {
    std::vector<TParameter> ParameterList;
    // One array of M samples per quantity, in the order of ParameterList.
    std::vector<TSampleArray> ParameterSamples;
    // The number of trials the stored samples were drawn for.
    int SampledTrials = 0;
    QStringList PostfixModel; // one token a line
    // The combined model as "Update parameters" last parsed it: PureEq, and KeyEq after its
    // first "=".
    QString ModelPureEq;
    QString ModelKeyRhs;
    // The model text that update parsed, its empty lines deleted: the model in force.
    QString UpdatedModelText;
    std::vector<TReferencia> TokenReferences;
    D2Array CorrelationMatrix;
    std::vector<TReferencia> CholeskyReferences;
    D2Array CholeskyFactor;
    bool CorrelationConnected = false;
    std::vector<double> SimulationResults;
    std::vector<TFrecuency> FrequencyTable;
    std::vector<TContribuyente> Contributors;
    TSimulStatParameters SimulStats;
    // The fits of the connected (or last connected) calibration curve, trials 0 to M, and its
    // settings and summary; replaced together by a successful connection only.
    std::vector<TRegResultados> RegressionTrials;
    TCalibrationCurve Curve;
    bool CurveConnected = false;
    bool SimulationRunning = false;
    // A run has produced the results on screen (false from the start of a run until its
    // interval is known).
    bool ResultsAvailableFlag = false;
    bool ModelEditedFlag = false;
    QString ModelFileName;
    // After a foreign model was imported (ModelFileName stays empty): the name its first save
    // suggests.
    QString ImportedModelName;
    // A paste key went down in the readings or calibration grid; its key press pastes.
    bool PastePending = false;
    // The first command-line argument, read once when the main window is first shown.
    QString CommandLineFile;
    // The order of the connected calibration curve in the model (0: none).
    int CalibrationModelOrder = 0;
    // The report page template in the language in force.
    QString ReportTemplate;
    // The report page of the last run, filled from the template, and the names of its page and
    // chart files (empty before the first run).
    QString ReportHtmlText;
    QString ReportHtmlPath;
    QString ReportChartPath;
    // Why the last run has no page names (its report counter could not be kept); empty when it
    // has them or there was no run.
    QString ReportPageFault;
};
