#pragma once
// The contents of a small model file (y = a*2, one normal input): what the save and open
// suites write and read back.

#include "engine/project.h"
#include "files/modelfile.h"

#include <QString>

inline TModelFileContent SmallModel(const QString& title = QStringLiteral("Gauge")) {
    TModelFileContent c;
    c.Titulo = title;
    c.Modelo = {"y=a*2"};
    c.Probabilidad = 3;
    c.Iteraciones = 100000;
    TParameter y;
    y.Nombre = "y";
    y.Distribucion = DistCode::Resultado;
    y.Inicializado = true;
    TParameter a;
    a.Nombre = "a";
    a.Distribucion = DistCode::Normal;
    a.Valor = "1";
    a.Par_a = "0.1";
    a.Inicializado = true;
    c.Records = {y, a};
    return c;
}
