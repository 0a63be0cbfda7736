#pragma once
// Small projects for the engine suites: quantities with stored samples and a postfix model.

#include "engine/project.h"
#include "platform/random.h"

#include <QString>
#include <QStringList>
#include <vector>

inline TParameter Quantity(const QString& name, int code, const QString& valor = QString(),
                           const QString& parA = QString(), const QString& parB = QString()) {
    TParameter p;
    p.Nombre = name;
    p.Distribucion = code;
    p.Valor = valor;
    p.Par_a = parA;
    p.Par_b = parB;
    p.Inicializado = true;
    return p;
}

// Adds a normal input with m extended-precision normal samples of its own.
inline void AddNormalInput(Project& project, const QString& name, double mean, double sd, int m) {
    TParameter p = Quantity(name, DistCode::Normal, QString::number(mean, 'g', 17),
                            QString::number(sd, 'g', 17));
    std::vector<double> s(m);
    RandGDoubles(s, mean, sd);
    double mu = 0, ss = 0;
    for (double x : s)
        mu += x;
    mu /= m;
    for (double x : s)
        ss += (x - mu) * (x - mu);
    p.stddev = std::sqrt(ss / (m - 1));
    project.ParameterList.push_back(p);
    project.ParameterSamples.emplace_back(s.begin(), s.end());
}

// Adds an input whose samples are given.
inline void AddInput(Project& project, const QString& name, std::vector<double> samples,
                     int code = DistCode::Normal, const QString& valor = "0") {
    TParameter p = Quantity(name, code, valor, "1");
    project.ParameterList.push_back(p);
    project.ParameterSamples.emplace_back(samples.begin(), samples.end());
}
