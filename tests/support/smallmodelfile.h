#pragma once
// The contents of a small model file (y = a*2, one normal input): what the save and open
// suites write and read back.

#include "engine/project.h"
#include "files/modelcommands.h"
#include "files/modelfile.h"

#include <QString>
#include <QStringList>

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

// y = a1 + ... + an at M trials, every input of one kind (1 ± 0.1 where the kind has a
// width): a model of many inputs.
inline TModelFileContent SumOfInputsModel(int inputs, int trials, int kind = DistCode::Normal) {
    TModelFileContent c;
    TParameter y;
    y.Nombre = "y";
    y.Distribucion = DistCode::Resultado;
    y.Inicializado = true;
    c.Records = {y};
    QStringList terms;
    for (int i = 1; i <= inputs; ++i) {
        TParameter a;
        a.Nombre = QStringLiteral("a%1").arg(i);
        a.Distribucion = kind;
        a.Valor = "1";
        if (kind != DistCode::Constante) a.Par_a = "0.1";
        a.Inicializado = true;
        c.Records.push_back(a);
        terms << a.Nombre;
    }
    c.Modelo = {"y=" + terms.join('+')};
    c.Iteraciones = trials;
    return c;
}

// The save command of a window that shows `content`.
inline TSaveOutcome SaveShown(Project& project, TSaveCommand command,
                              const TModelFileContent& content, Prompts& prompts) {
    TModelDocument document([&] { return content; }, [&] { return content; });
    return SaveModelCommand(project, command, document, prompts);
}
