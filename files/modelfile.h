#pragma once
// The tagged model file (".vmd"): every value between an opening line "%Tag%" and a closing
// line "%/Tag%"; one block "%ParN%" per model symbol. Tags are whole lines, matched exactly.

#include "engine/runsnapshot.h"
#include "engine/types.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Everything a model file holds, as plain values.
struct TModelFileContent {
    QString Titulo;
    QStringList Desc;
    QStringList Modelo;
    std::optional<int> Probabilidad; // list index 0..5; empty: keep the current setting
    std::optional<int> Iteraciones;  // empty: keep the current setting
    bool Correlated = false;
    int CorrelWidth = 0;      // row count of the correlation grid, headings included
    QStringList CorrelMatrix; // the cells above the diagonal, row by row
    // The records; Unidades and Descripcion are the unit grid's cells of that row.
    std::vector<TParameter> Records;
    // Converted from a foreign model, which lacks some values a record needs.
    bool Foreign = false;
};

// The two writers differ only in where "Reliability" stands inside a block.
enum class TInnerTagOrder { SaveAs, Save };
// The reduced reader of the command-line file reads fewer tags.
enum class TModelFileReader { Full, CommandLine };

// The value lines of the first occurrence of the tag, each followed by CR LF.
QString ReadTagBlock(const QString& tag, const QString& text);
// The one line after the first opening line of the tag; empty when none.
QString ReadTagLine(const QString& tag, const QString& text);

// The file's lines. Throws ConvertError when a value holds a line that reads as a tag line,
// since such a file could not be read back.
QStringList BuildModelFileLines(const TModelFileContent& content, TInnerTagOrder order);

// Reads and checks the whole text before anything of the project changes. Throws
// ConvertError with the conversion message of the first bad value.
TModelFileContent ParseModelFile(const QString& text, TModelFileReader reader);
