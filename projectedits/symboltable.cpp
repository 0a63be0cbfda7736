#include "projectedits/symboltable.h"

namespace {
// The record index of a grid row; -1 for the heading and rows beyond the list.
int RecordIndex(const Project& project, int row) {
    return row >= 1 && static_cast<size_t>(row) <= project.ParameterList.size() ? row - 1 : -1;
}
} // namespace

TRowState QuantityRowState(const Project& project, int row) {
    const int index = RecordIndex(project, row);
    if (index < 0) return TRowState::Plain;
    const TParameter& record = project.ParameterList[static_cast<size_t>(index)];
    if (!record.Inicializado) return TRowState::Plain;
    const int code = record.Distribucion;
    if (code == DistCode::Intermedio || code == DistCode::Resultado) return TRowState::Derived;
    if (code >= DistCode::Normal && code <= DistCode::UShaped) return TRowState::Input;
    return TRowState::Plain;
}
