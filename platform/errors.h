#pragma once
// Errors carrying the system's own texts, and the floating-point guard that turns
// invalid operations, divisions by zero and overflows into MathError.

#include <QString>
#include <exception>

inline const QString kInvalidFloatingPointOperation =
    QStringLiteral("Invalid floating point operation");
inline const QString kFloatingPointDivisionByZero =
    QStringLiteral("Floating point division by zero");
inline const QString kFloatingPointOverflow = QStringLiteral("Floating point overflow");
inline const QString kInvalidArgument = QStringLiteral("Invalid argument");

// The platform's input/output messages for a file.
inline QString CannotCreateFileText(const QString& path) {
    return QStringLiteral("Cannot create file \"%1\".").arg(path);
}
inline QString CannotOpenFileText(const QString& path) {
    return QStringLiteral("Cannot open file \"%1\".").arg(path);
}

class VelmoraError : public std::exception {
public:
    explicit VelmoraError(QString text) : text_(std::move(text)), utf8_(text_.toUtf8()) {}
    const QString& Text() const noexcept { return text_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString text_;
    QByteArray utf8_;
};

// What a MathError is, so a catch site can tell them apart without reading the text: one of
// the floating-point faults the guard reports, a refused argument, or a failure that only its
// own text names.
enum class TMathErrorKind { Other, InvalidOperation, DivisionByZero, Overflow, InvalidArgument };

// A numerical failure (the platform's math-error kind).
class MathError : public VelmoraError {
public:
    // A failure of kind Other, told by its text alone.
    explicit MathError(QString text) : VelmoraError(std::move(text)) {}
    // A failure of a named kind with the platform's text for it.
    explicit MathError(TMathErrorKind kind);
    TMathErrorKind Kind() const noexcept { return kind_; }

protected:
    MathError(QString text, TMathErrorKind kind) : VelmoraError(std::move(text)), kind_(kind) {}

private:
    TMathErrorKind kind_ = TMathErrorKind::Other;
};

// True when `error` is a MathError of that kind.
bool IsMathError(const VelmoraError& error, TMathErrorKind kind);

// A text that does not convert to a number.
class ConvertError : public VelmoraError {
public:
    using VelmoraError::VelmoraError;
};

// Hardware traps stay off; instead the sticky flags are cleared before a block of work and
// tested after it. The clear also leaves the vector unit clean (ClearUpperVectorState), so the
// block runs at full speed whatever library code ran before it.
void ClearFpFlags();
// Throws MathError of kind InvalidOperation, DivisionByZero or Overflow when that fault was
// raised since the last clear (in that order of precedence). Clears the flags it found.
void CheckFpFlags();

class FpGuard {
public:
    FpGuard() { ClearFpFlags(); }
    void Check() { CheckFpFlags(); }
};
