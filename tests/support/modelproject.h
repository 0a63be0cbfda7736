#pragma once
// A project made from a model text and input definitions, with every input sampled, ready to
// run: the fixture of the run, budget and benchmark suites.

#include "engine/ecuaciones.h"
#include "engine/generators.h"
#include "engine/project.h"
#include "engine/runsnapshot.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"
#include "platform/random.h"
#include "scriptedprompts.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// One input: its kind and the texts its distribution page would store.
struct TInputDef {
    QString name;
    int kind = DistCode::Normal;
    double valor = 0.0;
    double parA = 0.0;   // normal: u; rectangular: half-width
    QString grados = {}; // with UseDf when not empty
};

inline TParameter MakeInput(const TInputDef& d) {
    TParameter p;
    p.Nombre = d.name;
    p.Distribucion = d.kind;
    p.Valor = FloatToStr(d.valor);
    p.Par_a = FloatToStr(d.parA);
    if (!d.grados.isEmpty()) {
        p.UseDf = true;
        p.Grados = d.grados;
    }
    p.Inicializado = true;
    return p;
}

// Draws m samples of a normal, rectangular or constant input and stores its stddev.
inline void SampleInput(Project& project, size_t index, int m) {
    TParameter& p = project.ParameterList[index];
    TSampleArray& samples = project.ParameterSamples[index];
    samples.assign(m, 0.0);
    const double valor = StrToFloat(p.Valor);
    switch (p.Distribucion) {
    case DistCode::Normal:
        RandGDoubles(samples, valor, StrToFloat(p.Par_a));
        break;
    case DistCode::Rectangular:
        RandRectangular(samples, valor, StrToFloat(p.Par_a));
        break;
    case DistCode::Constante:
        samples.assign(m, valor);
        break;
    default:
        break; // the test fills them itself
    }
    p.stddev = StdDev(samples);
}

// The model's quantities: the output first (named by the left side of the model's last line),
// then the inputs in the given order. The samples are drawn from `seed`.
inline Project MakeModelProject(const QString& model, const std::vector<TInputDef>& inputs, int m,
                                std::uint32_t seed = 12345) {
    ScriptedPrompts prompts;
    TEqResult eq;
    CombineEquations(model, eq, prompts);
    if (eq.Error) throw std::runtime_error(prompts.log.join('\n').toStdString());
    Project project;
    for (const QString& token : eq.SimulEq.split(QStringLiteral("\r\n")))
        if (!token.isEmpty()) project.PostfixModel.append(token);
    TParameter output;
    output.Nombre = model.section('\n', -1).section('=', 0, 0).trimmed();
    output.Distribucion = DistCode::Resultado;
    output.Inicializado = true;
    project.ParameterList.push_back(output);
    for (const TInputDef& d : inputs)
        project.ParameterList.push_back(MakeInput(d));
    project.ParameterSamples.resize(project.ParameterList.size());
    SetRandSeed(seed);
    project.ParameterSamples[0].assign(m, 0.0);
    for (size_t i = 1; i < project.ParameterList.size(); ++i)
        SampleInput(project, i, m);
    project.SampledTrials = m;
    return project;
}

// The calibration of a weight against a reference (JCGM 101, 9.3), in mg and kg/m^3.
inline Project MassCalibrationProject(int m) {
    return MakeModelProject("dm=(mRc+dmRc)*(1+(rhoa-1.2)*(1/rhoW-1/rhoR))-100000",
                            {{"mRc", DistCode::Normal, 100000, 0.050},
                             {"dmRc", DistCode::Normal, 1.234, 0.020},
                             {"rhoa", DistCode::Rectangular, 1.20, 0.10},
                             {"rhoW", DistCode::Rectangular, 8000, 1000},
                             {"rhoR", DistCode::Rectangular, 8000, 50}},
                            m);
}

// The snapshot the window would take of a project made by MakeModelProject.
inline TRunSnapshot SnapshotOf(const Project& project, int coverageIndex = 2) {
    TRunSnapshot s;
    s.M = project.SampledTrials;
    s.CoverageIndex = coverageIndex;
    QStringList headers{QString()};
    for (const TParameter& p : project.ParameterList) {
        s.Units.append(p.Unidades);
        s.Descriptions.append(p.Descripcion);
        if (p.Distribucion != DistCode::Resultado) headers.append(p.Nombre);
    }
    s.CorrelationGrid.append(headers);
    return s;
}
