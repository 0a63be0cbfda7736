#include "files/modelimport.h"

#include "engine/types.h"
#include "platform/errors.h"
#include "platform/mathutil.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "platform/textutil.h"
#include "projectedits/distributionpages.h"
#include "projectedits/experimentalpage.h"
#include "projectedits/readingstext.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A number written in decimal digits without leading zeros, as the file numbers its keys,
// followed by `close`; -1 when the text at `from` is none.
int IndexAt(const QString& line, qsizetype from, QStringView close, qsizetype& after) {
    qsizetype i = from;
    long long value = 0;
    while (i < line.size() && line[i] >= u'0' && line[i] <= u'9' && i - from < 9)
        value = value * 10 + (line[i++].unicode() - u'0');
    const qsizetype digits = i - from;
    if (digits == 0 || (digits > 1 && line[from] == u'0')) return -1;
    if (!QStringView(line).mid(i).startsWith(close)) return -1;
    after = i + close.size();
    return static_cast<int>(value);
}

// For every index n of `open` + n + `close` in lines [begin, end), the lines where it occurs
// (each line once, ascending). One pass, so a file of many components stays linear.
QHash<int, QList<qsizetype>> IndexLines(const QStringList& lines, qsizetype begin, qsizetype end,
                                        QStringView open, QStringView close) {
    QHash<int, QList<qsizetype>> found;
    for (qsizetype l = begin; l < end; ++l) {
        const QString& line = lines[l];
        for (qsizetype at = line.indexOf(open); at >= 0; at = line.indexOf(open, at + 1)) {
            qsizetype after = 0;
            const int n = IndexAt(line, at + open.size(), close, after);
            if (n < 0) continue;
            QList<qsizetype>& where = found[n];
            if (where.isEmpty() || where.back() != l) where.append(l);
        }
    }
    return found;
}

qsizetype FindKeyLine(const QStringList& lines, qsizetype begin, qsizetype end,
                      const QString& key) {
    const QString withEquals = key + u'=';
    for (qsizetype l = begin; l < end; ++l)
        if (lines[l].contains(withEquals)) return l;
    return -1;
}

QString WithoutApostrophes(QString value) {
    if (value.startsWith(u'\'')) value.remove(0, 1);
    if (value.endsWith(u'\'')) value.chop(1);
    return value;
}

QString CleanLine(const QString& raw) {
    return WithoutApostrophes(raw).remove(u'\\');
}

QString CleanSingle(const QString& key, const QString& raw) {
    if (key == QStringLiteral("Title")) return WithoutApostrophes(raw);
    QString value = CleanLine(raw);
    if (key.contains(QStringLiteral("Comp[")) && value.endsWith(u'_')) value.chop(1);
    return value;
}

bool IsMultiLineKey(const QString& key) {
    return key == QStringLiteral("Description") || key == QStringLiteral("Model");
}

// The lines of a "Description" or "Model" value whose count stands on line `at`.
QStringList MultiLineValue(const QStringList& lines, qsizetype at, const QString& key) {
    const QString countText = TextAfterSeparator(lines[at], u'=');
    int count = 0;
    if (!TryStrToInt(countText, count))
        throw ConvertError(key + QStringLiteral(": ") + NotValidIntegerText(countText));
    if (count < 0)
        throw ConvertError(
            QStringLiteral("%1: '%2' is not a line count").arg(key, QuotedValue(countText)));
    if (count > lines.size() - at - 1)
        throw ConvertError(QStringLiteral("%1: the file ends before the %2 lines it announces")
                               .arg(key)
                               .arg(count));
    QStringList values;
    for (qsizetype l = at + 1; l <= at + count; ++l) {
        QString value = CleanLine(TextAfterSeparator(lines[l], u'='));
        if (key == QStringLiteral("Model"))
            value.replace(QChar(0x00D7), u'*').replace(QChar(0x00B7), u'*');
        values.append(value);
    }
    if (key == QStringLiteral("Description")) {
        const QString joined = values.join(QString());
        return joined.isEmpty() ? QStringList() : QStringList{joined};
    }
    return values;
}

// The value lines of `key` in lines [begin, end): one line for a single value, none when the
// key occurs nowhere.
QStringList ValueLines(const QStringList& lines, qsizetype begin, qsizetype end,
                       const QString& key) {
    const qsizetype at = FindKeyLine(lines, begin, end, key);
    if (at < 0) return {};
    if (IsMultiLineKey(key)) return MultiLineValue(lines, at, key);
    return {CleanSingle(key, TextAfterSeparator(lines[at], u'='))};
}

QString SingleValue(const QStringList& lines, qsizetype begin, qsizetype end, const QString& key) {
    const QStringList value = ValueLines(lines, begin, end, key);
    return value.isEmpty() ? QString() : value.front();
}

// Within the lines of `at` (ascending), the first in [begin, end); -1 when none.
qsizetype FirstIn(const QList<qsizetype>& at, qsizetype begin, qsizetype end) {
    const auto found = std::lower_bound(at.begin(), at.end(), begin);
    return found != at.end() && *found < end ? *found : -1;
}

// The keys looked up inside a component's section.
constexpr std::array<const char16_t*, 11> kComponentKeys{u"Unit", u"Definition", u"Type", u"Vnom",
                                                         u"Uexp", u"Fcov",       u"Hlim", u"Ustd",
                                                         u"Sp",   u"Reading",    u"Mode"};

// The foreign text split into lines once, with its component names, sections, component keys
// and readings found in one pass each. Sections out of order overlap (each runs to the next
// number's line), so a lookup inside a section is a binary search, never a scan of it.
class TForeignText {
public:
    explicit TForeignText(const QString& text) : lines(SplitLines(text)) {
        names_ = IndexLines(lines, 0, lines.size(), u"Comp[", u"]=");
        sections_ = IndexLines(lines, 0, lines.size(), u"[COMP ", u"]");
        readings_ = IndexLines(lines, 0, lines.size(), u"Reading[", u"]=");
        for (const char16_t* key : kComponentKeys) {
            const QString withEquals = QString::fromUtf16(key) + u'=';
            QList<qsizetype>& at = keys_[QString::fromUtf16(key)];
            for (qsizetype l = 0; l < lines.size(); ++l)
                if (lines[l].contains(withEquals)) at.append(l);
        }
        readingsLeft_ = lines.size();
    }

    // Lines [begin, end) of section n; begin is -1 when the text has none.
    std::pair<qsizetype, qsizetype> Section(int n) const {
        const auto own = sections_.constFind(n);
        if (own == sections_.constEnd()) return {-1, -1};
        const qsizetype begin = own->front();
        qsizetype end = lines.size();
        if (n < std::numeric_limits<int>::max()) {
            const auto next = sections_.constFind(n + 1);
            if (next != sections_.constEnd()) {
                const auto after = std::upper_bound(next->begin(), next->end(), begin);
                if (after != next->end()) end = *after;
            }
        }
        return {begin, end};
    }

    // The cleaned name of component n, looked up in the whole text.
    QString Name(int n) const {
        const auto at = names_.constFind(n);
        if (at == names_.constEnd()) return QString();
        return CleanSingle(QStringLiteral("Comp["), TextAfterSeparator(lines[at->front()], u'='));
    }

    // The cleaned value of a component key in lines [begin, end); empty when absent.
    QString KeyValue(const QString& key, qsizetype begin, qsizetype end) const {
        const qsizetype at = FirstIn(keys_.value(key), begin, end);
        return at < 0 ? QString() : CleanSingle(key, TextAfterSeparator(lines[at], u'='));
    }

    // The line of "Reading[k]=" in lines [begin, end); -1 when absent.
    qsizetype ReadingLine(int k, qsizetype begin, qsizetype end) const {
        const auto at = readings_.constFind(k);
        return at == readings_.constEnd() ? -1 : FirstIn(*at, begin, end);
    }

    // Each reading stands on a line of the file, so all components together announce no more
    // readings than the file has lines; false when `count` more would pass that.
    bool TakeReadings(qsizetype count) const {
        if (count > readingsLeft_) return false;
        readingsLeft_ -= count;
        return true;
    }

    const QStringList lines;

private:
    QHash<int, QList<qsizetype>> names_;
    QHash<int, QList<qsizetype>> sections_;
    QHash<int, QList<qsizetype>> readings_;
    QHash<QString, QList<qsizetype>> keys_;
    // The conversion reads the text as const; only this budget runs down.
    mutable qsizetype readingsLeft_ = 0;
};

// A value the reader would take for a tag line would cut the file where it stands.
void CheckValueLine(const QString& line, const QString& where) {
    static const QRegularExpression tagLine(QStringLiteral("^%/?[A-Za-z_]+[0-9]*%$"));
    if (tagLine.match(line).hasMatch())
        throw ConvertError(QStringLiteral("%1 holds the line '%2', which the model file reserves.")
                               .arg(where, QuotedValue(line)));
}

void AddTag(QStringList& out, const QString& tag, const QStringList& value, const QString& where) {
    for (const QString& line : value)
        CheckValueLine(line, where);
    out << u'%' + tag + u'%' << value << QStringLiteral("%/") + tag + u'%';
}

void AddTag(QStringList& out, const QString& tag, const QString& value, const QString& where) {
    AddTag(out, tag, QStringList{value}, where);
}

struct TReadingMode {
    const char16_t* mode;
    int perLine;
};
constexpr std::array<TReadingMode, ReadingMode::Count> kReadingModes{
    {{u"0", 1}, {u"1", 2}, {u"2", 4}, {u"3", 2}, {u"4", 3}}};

// One component section, its keys looked up inside it; every fault names the component and
// the key.
class TComponent {
public:
    TComponent(const TForeignText& text, int n, qsizetype begin, qsizetype end)
        : text_(text), n_(n), begin_(begin), end_(end), name_(text.Name(n)) {}

    const QString& Name() const { return name_; }
    QString Value(const QString& key) const { return text_.KeyValue(key, begin_, end_); }

    [[noreturn]] void Fault(const QString& key, const QString& cause) const {
        const QString who =
            name_.isEmpty() ? QStringLiteral("component %1").arg(n_) : QuotedValue(name_);
        throw ConvertError(QStringLiteral("%1 of %2: %3").arg(key, who, cause));
    }

    // The value with "." for ",", checked to be a number.
    QString Number(const QString& key) const {
        const QString value = Value(key);
        QString number = value;
        number.replace(u',', u'.');
        double checked = 0;
        if (!TryStrToFloat(number, checked)) Fault(key, NotValidFloatText(value));
        return number;
    }

    // Uexp / Fcov as number text.
    QString StandardFromExpanded() const {
        const QString uexp = Number(QStringLiteral("Uexp")), fcov = Number(QStringLiteral("Fcov"));
        const long double factor = StrToFloat(fcov);
        if (factor == 0) Fault(QStringLiteral("Fcov"), kFloatingPointDivisionByZero);
        return FloatToStr(static_cast<long double>(StrToFloat(uexp)) / factor);
    }

    // The readings as ReadingsText lines (the tag, then rows of `perLine` readings joined by
    // TAB, a missing reading as "&"), the mode and the degrees of freedom.
    QStringList Readings(int& mode, QString& degrees) const {
        const QString countText = Value(QStringLiteral("Reading"));
        int count = 0;
        if (!TryStrToInt(countText, count))
            Fault(QStringLiteral("Reading"), NotValidIntegerText(countText));
        // Each reading stands on a line of the section: a larger count is no reading count.
        if (count < 0 || count > end_ - begin_ || !text_.TakeReadings(count))
            Fault(QStringLiteral("Reading"),
                  QStringLiteral("'%1' is not a reading count of this component")
                      .arg(QuotedValue(countText)));
        const QString modeText = Value(QStringLiteral("Mode"));
        mode = -1;
        for (int m = 0; m < ReadingMode::Count; ++m)
            if (modeText == QStringView(kReadingModes[m].mode)) mode = m;
        if (mode < 0)
            Fault(QStringLiteral("Mode"),
                  QStringLiteral("'%1' is not a reading mode (0 to 4)").arg(QuotedValue(modeText)));
        const int perLine = kReadingModes[mode].perLine;
        degrees = QString::number(Round(static_cast<long double>(count) / perLine) - 1);

        QStringList lines{ReadingModeTag(mode)};
        QString row;
        for (int k = 0; k < count; ++k) {
            const qsizetype line = text_.ReadingLine(k, begin_, end_);
            QString reading = QStringLiteral("&");
            if (line >= 0) {
                const QString key = QStringLiteral("Reading[%1]").arg(k);
                const QString value = CleanSingle(key, TextAfterSeparator(text_.lines[line], u'='));
                if (!value.isEmpty()) {
                    reading = value;
                    reading.replace(u',', u'.');
                    double checked = 0;
                    if (!TryStrToFloat(reading, checked)) Fault(key, NotValidFloatText(value));
                }
            }
            if (!row.isEmpty()) row += u'\t';
            row += reading;
            if ((k + 1) % perLine == 0 || k + 1 == count) {
                lines.append(row);
                row.clear();
            }
        }
        return lines;
    }

private:
    const TForeignText& text_;
    int n_;
    qsizetype begin_, end_;
    QString name_;
};

// The block fields of one component by its type.
struct TBlockFields {
    QString distrib, valor, parA, parB, grados = QStringLiteral("100000");
    QString spooled, usePooled, modeExp;
    QStringList readings; // only for the reading types
};

// Readings that the readings page accepts give the input its mean, standard uncertainty and
// deviate choice, as applying the page would; otherwise the input keeps the values of the file and
// its page refuses it when the model is opened.
void TakeReadingsResult(TBlockFields& f, int mode) {
    TParameter record;
    record.Distribucion = DistCode::Experimental;
    record.Lecturas = f.readings.join(kCrLf);
    record.ModeExp = mode;
    record.Inicializado = true;
    TPageEntries entries;
    FillPageFromRecord(record, entries);
    // A type A evaluation of n readings: Student's t with n - 1 degrees of freedom.
    entries.RadioButton7 = true;
    const TPageResult result = CheckExperimentalPage(entries, record);
    if (result.status != TPageStatus::Accepted) return;
    f.valor = result.record.Valor;
    f.parA = result.record.Par_a;
    f.parB = result.record.Par_b;
}

TBlockFields FieldsOfType(const TComponent& c, const QString& type) {
    TBlockFields f;
    const QString zero = QStringLiteral("0");
    const auto nominal = [&] { return c.Number(QStringLiteral("Vnom")); };
    const auto halfWidth = [&] { return c.Number(QStringLiteral("Hlim")); };
    const auto plain = [&](int code, QString valor, QString parA) {
        f.distrib = QString::number(code);
        f.valor = std::move(valor);
        f.parA = std::move(parA);
        f.parB = zero;
    };
    if (type == QStringLiteral("Result"))
        plain(DistCode::Resultado, QString(), zero);
    else if (type == QStringLiteral("Temp"))
        plain(DistCode::Intermedio, QString(), zero);
    else if (type == QStringLiteral("TypBNormal"))
        plain(DistCode::Normal, nominal(), c.StandardFromExpanded());
    else if (type == QStringLiteral("TypBRectang"))
        plain(DistCode::Rectangular, nominal(), halfWidth());
    else if (type == QStringLiteral("TypBTriangl"))
        plain(DistCode::Triangular, nominal(), halfWidth());
    else if (type == QStringLiteral("TypBUShaped"))
        plain(DistCode::UShaped, nominal(), halfWidth());
    else if (type == QStringLiteral("TypASum"))
        plain(DistCode::Normal, nominal(), c.Number(QStringLiteral("Ustd")));
    else if (type == QStringLiteral("Const"))
        plain(DistCode::Constante, nominal(), zero);
    else if (type == QStringLiteral("TypAPooled") || type == QStringLiteral("TypAExper")) {
        const bool pooled = type == QStringLiteral("TypAPooled");
        f.distrib = QString::number(DistCode::Experimental);
        f.valor = zero;
        f.spooled = pooled ? c.Number(QStringLiteral("Sp")) : zero;
        f.usePooled = pooled ? QStringLiteral("T") : QStringLiteral("F");
        int mode = 0;
        f.readings = c.Readings(mode, f.grados);
        f.modeExp = QString::number(mode);
        // The pooled kind needs degrees of freedom of the pooled deviation, which the file
        // does not give: its page asks for them.
        if (!pooled) TakeReadingsResult(f, mode);
    } else {
        c.Fault(QStringLiteral("Type"),
                QStringLiteral("'%1' is not a known component type").arg(QuotedValue(type)));
    }
    return f;
}

QStringList ComponentBlock(const TForeignText& text, int n) {
    const auto [begin, end] = text.Section(n);
    if (begin < 0) return {};
    const TComponent c(text, n, begin, end);
    const QString unit = c.Value(QStringLiteral("Unit"));
    const QString description = c.Value(QStringLiteral("Definition"));
    const TBlockFields f = FieldsOfType(c, c.Value(QStringLiteral("Type")));

    const QString where = QStringLiteral("Component %1").arg(n);
    const QString block = QStringLiteral("Par") + QString::number(n);
    QStringList out{u'%' + block + u'%'};
    AddTag(out, QStringLiteral("ParNombre"), c.Name(), where);
    AddTag(out, QStringLiteral("ParUnidad"), unit, where);
    AddTag(out, QStringLiteral("ParDesc"), description, where);
    AddTag(out, QStringLiteral("ParDistrib"), f.distrib, where);
    AddTag(out, QStringLiteral("ParValor"), f.valor, where);
    if (f.distrib == QString::number(DistCode::Experimental))
        AddTag(out, QStringLiteral("ParLecturas"), f.readings, where);
    AddTag(out, QStringLiteral("Par_a"), f.parA, where);
    AddTag(out, QStringLiteral("Par_b"), f.parB, where);
    AddTag(out, QStringLiteral("ParGrados"), f.grados, where);
    AddTag(out, QStringLiteral("ParInit"), QStringLiteral("T"), where);
    AddTag(out, QStringLiteral("ParSensib"), QStringLiteral("0"), where);
    AddTag(out, QStringLiteral("ParSpooled"), f.spooled, where);
    AddTag(out, QStringLiteral("ParUsePooled"), f.usePooled, where);
    AddTag(out, QStringLiteral("ParForzarCero"), QStringLiteral("F"), where);
    AddTag(out, QStringLiteral("ParModeExp"), f.modeExp, where);
    AddTag(out, QStringLiteral("ParStdDev"), QStringLiteral("0"), where);
    out << QStringLiteral("%/") + block + u'%';
    return out;
}

int ComponentCount(const QStringList& lines) {
    const QString value = SingleValue(lines, 0, lines.size(), QStringLiteral("Comp"));
    int count = 0;
    if (!TryStrToInt(value, count))
        throw ConvertError(QStringLiteral("Comp: ") + NotValidIntegerText(value));
    return count;
}

} // namespace

QString TextAfterSeparator(const QString& text, QChar separator) {
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QString() : text.mid(at + 1);
}

QString ReadImportValue(const QString& text, const QString& key) {
    const QStringList lines = SplitLines(text);
    const QStringList value = ValueLines(lines, 0, lines.size(), key);
    if (!IsMultiLineKey(key)) return value.isEmpty() ? QString() : value.front();
    QString out;
    for (const QString& line : value)
        out += line + kCrLf;
    return out;
}

int ReadComponentCount(const QString& text) {
    return ComponentCount(SplitLines(text));
}

QStringList ConvertImportComponents(const QString& text, int n) {
    return ComponentBlock(TForeignText(text), n);
}

QString ImportModelText(const QString& text) {
    const TForeignText foreign(text);
    const QStringList& lines = foreign.lines;
    const auto value = [&](const char* key) {
        return ValueLines(lines, 0, lines.size(), QLatin1String(key));
    };
    QStringList out;
    AddTag(out, QStringLiteral("Titulo"), value("Title").value(0), QStringLiteral("Title"));
    // The multi-line values end with a line end of their own: their blocks close after one
    // empty line.
    AddTag(out, QStringLiteral("Desc"), value("Description") << QString(),
           QStringLiteral("Description"));
    AddTag(out, QStringLiteral("Modelo"), value("Model") << QString(), QStringLiteral("Model"));

    const int count = ComponentCount(lines);
    if (count < 0)
        throw ConvertError(QStringLiteral("Comp: '%1' is not a component count").arg(count));
    for (int n = 0; n < count; ++n) {
        const QStringList block = ComponentBlock(foreign, n);
        // Without section n the model reader would stop there and drop every later component.
        if (block.isEmpty())
            throw ConvertError(
                QStringLiteral("Component %1: the file has no section [COMP %1]").arg(n));
        out << block;
    }
    QString result;
    for (const QString& line : out)
        result += line + kCrLf;
    return result;
}

bool IsForeignModelPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("smu"), Qt::CaseInsensitive) == 0;
}

QString ModelFileTextOf(const QString& path, const QString& loaded) {
    return IsForeignModelPath(path) ? ImportModelText(loaded) : loaded;
}

QString SuggestedModelFileName(const QString& foreignPath) {
    const QFileInfo info(foreignPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".vmd"));
}
