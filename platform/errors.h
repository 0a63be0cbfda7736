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

// A numerical failure (the platform's math-error kind).
class MathError : public VelmoraError {
public:
    using VelmoraError::VelmoraError;
};

// A text that does not convert to a number.
class ConvertError : public VelmoraError {
public:
    using VelmoraError::VelmoraError;
};

// Hardware traps stay off; instead the sticky flags are cleared before a block of work and
// tested after it. The clear also leaves the vector unit clean (ClearUpperVectorState), so the
// block runs at full speed whatever library code ran before it.
void ClearFpFlags();
// Throws MathError when invalid operation, division by zero or overflow was raised since the
// last clear (in that order of precedence). Clears the flags it found.
void CheckFpFlags();

class FpGuard {
public:
    FpGuard() { ClearFpFlags(); }
    void Check() { CheckFpFlags(); }
};
