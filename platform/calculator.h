#pragma once
// The desk calculator the SIMULATION DATA step offers: the first known calculator program on
// the search path.

#include <QString>
#include <QStringList>

// The programs looked for, in order of preference.
const QStringList& CalculatorPrograms();

// The full path of the first program of CalculatorPrograms() found on PATH; empty when none.
QString FindCalculator();

// Starts the program on its own, without arguments; false when it cannot be started.
bool StartCalculator(const QString& program);
