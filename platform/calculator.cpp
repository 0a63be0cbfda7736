/*
 * Finds a desk calculator by trying a fixed list of program names, in order, against the
 * executable search path; StartCalculator then launches the path FindCalculator returned, detached
 * and without arguments.
 */
#include "platform/calculator.h"

#include <QProcess>
#include <QStandardPaths>

const QStringList& CalculatorPrograms() {
    static const QStringList programs = {
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
        QStringLiteral("qalculate-gtk"),    QStringLiteral("qalculate-qt"),
        QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
        QStringLiteral("speedcrunch"),      QStringLiteral("xcalc")};
    return programs;
}

QString FindCalculator() {
    for (const QString& name : CalculatorPrograms()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return QString();
}

bool StartCalculator(const QString& program) {
    // An empty path, meaning no calculator was found, is refused before any process start is
    // tried.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}
