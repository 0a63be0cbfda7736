#pragma once
// The model-equation language: one equation "name = expression" a line, checked, annotated,
// turned into postfix tokens, and several lines combined into one equation for the result
// quantity through their intermediate quantities. Every message is a fixed text.

#include "engine/types.h"

#include <QString>

class Prompts;

// Parses one model line into `result`. On a stopping error `Error` is set and the fields not
// yet written keep their previous content; `ErrNo` becomes 1000 after an illegal character.
void ParseEquation(const QString& line, TEqResult& result, Prompts& prompts);

// Parses every line of a model text and combines them into the equation of the one quantity
// that no other line uses. `ParamList` then lists every name of every line once and
// `ShortParamList` the left sides; the other fields are those of the combined equation.
void CombineEquations(const QString& model, TEqResult& result, Prompts& prompts);

// Why a model text is too long to be parsed (more characters than a model or one of its lines
// may hold: lines split at CR LF, CR or LF), as CombineEquations says it; empty when it is not.
QString ModelLengthRefusal(QStringView model);

// The text with every "[", "]", "{" and "}" deleted.
QString RemoveBrackets(const QString& text);

// The tokens of a right side, one a line (CR LF after each). A malformed number shows
// "Error de sintaxis en la ecuación" and sets *syntaxError when given.
QString Tokenize(const QString& rhs, Prompts& prompts, bool* syntaxError = nullptr);

// The postfix order of a token text, one token a line (CR LF after each); parentheses are
// dropped and every operator is left-associative.
QString InfixToPostfix(const QString& tokens);

// "^" 3; "*" and "/" 2; "+" and "-" 1; every other token 0.
int Precedence(const QString& token);
