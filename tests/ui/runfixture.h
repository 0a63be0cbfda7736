#pragma once
// The main window with a model ready to run, as Update parameters and the Apply buttons of the
// input pages leave it.

#include "shellfixture.h"
#include "controls/ashyperbtn.h"
#include "support/modelproject.h"

#include <QSpinBox>
#include <QtTest>

// The quantities, samples and model of a fixture project; the rest of the window's project
// (template, flags) stays.
inline void UseModel(TGraf& g, Project made) {
    g.project.ParameterList = std::move(made.ParameterList);
    g.project.ParameterSamples = std::move(made.ParameterSamples);
    g.project.PostfixModel = std::move(made.PostfixModel);
    g.project.SampledTrials = made.SampledTrials;
    g.SpinEdit1->setValue(made.SampledTrials);
}

// "y = a + b" with a normal and a rectangular input.
inline void LoadTwoInputs(TGraf& g, int trials) {
    UseModel(g, MakeModelProject(QStringLiteral("y = a + b"),
                                 {{QStringLiteral("a"), DistCode::Normal, 10.0, 0.2, {}},
                                  {QStringLiteral("b"), DistCode::Rectangular, 5.0, 0.3, {}}},
                                 trials));
}

// The window shown with "y = a + b" ready to run, as a user finds it before pressing the run
// button; false when the window could not be shown.
inline bool ShowReadyToRun(TGraf& g, int trials) {
    g.show();
    if (!QTest::qWaitForWindowExposed(&g)) return false;
    LoadTwoInputs(g, trials);
    g.AsHyperBtn1->SetEnabled(true);
    return true;
}
