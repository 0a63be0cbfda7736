#pragma once
// Prompts for fuzz targets: every question answered with one fixed answer, messages logged.

#include "platform/prompts.h"

#include <QStringList>

class TFuzzPrompts : public Prompts {
public:
    explicit TFuzzPrompts(TAnswer answer) : answer_(answer) {}
    QStringList shown;
    void ShowMessage(TMessageKind, const QString& text) override { shown.append(text); }
    TAnswer Ask(const QString&, bool) override { return answer_; }
    QString OpenFileName(const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }

private:
    TAnswer answer_;
};
