/*
 * Writes and reads the tagged model text. BuildModelFileLines emits the top-level tags in a fixed
 * order, then one "ParN" block per record numbered from 0, and refuses any value line that would
 * read back as a tag or as more than one line. ParseModelFile splits the text into lines once and
 * indexes every line that looks like a tag in a TTagIndex. It then reads the top-level values and
 * each numbered block through range-limited lookups, converting and checking values before
 * anything is returned. Conversion failures become ConvertError texts that name the tag and the
 * quantity. ReadTagBlock and ReadTagLine are simpler readers that scan the whole text from its
 * first line.
 */
#include "files/modelfile.h"

#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/textfile.h"
#include "platform/textutil.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// For example, Open("Titulo") gives "%Titulo%", Close("Titulo") gives "%/Titulo%" and BlockTag(3)
// gives "Par3".
QString Open(const QString& tag) {
    return u'%' + tag + u'%';
}
QString Close(const QString& tag) {
    return QStringLiteral("%/") + tag + u'%';
}
QString BlockTag(int index) {
    return QStringLiteral("Par") + QString::number(index);
}
QString Bool(bool b) {
    return b ? QStringLiteral("T") : QStringLiteral("F");
}

// Lines must match exactly, with no trimming; the result is -1 when no line from `from` on
// matches.
qsizetype FindLine(const QStringList& lines, const QString& line, qsizetype from = 0) {
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    return -1;
}

// A block without its closing line runs to the end of the text. For example, the lines "%Desc%",
// "a", "b", "%/Desc%" give "a\r\nb\r\n". A missing opening line gives an empty text.
QString BlockFromLines(const QStringList& lines, const QString& tag) {
    const qsizetype open = FindLine(lines, Open(tag));
    if (open < 0) return QString();
    qsizetype close = FindLine(lines, Close(tag), open + 1);
    if (close < 0) close = lines.size();
    QString out;
    for (qsizetype i = open + 1; i < close; ++i)
        out += lines[i] + QStringLiteral("\r\n");
    return out;
}

QString LineFromLines(const QStringList& lines, const QString& tag) {
    const qsizetype open = FindLine(lines, Open(tag));
    // An opening line on the last line has no value and gives an empty text.
    if (open < 0 || open + 1 >= lines.size()) return QString();
    return lines[open + 1];
}

bool LooksLikeTagLine(const QString& line) {
    // For example, "%Par12%" and "%/Titulo%" match, while "%a1b%" and "% x%" do not.
    static const QRegularExpression tagLine(QStringLiteral("^%/?[A-Za-z_]+[0-9]*%$"));
    return tagLine.match(line).hasMatch();
}

void CheckValueLines(const QStringList& lines, const QString& what) {
    for (const QString& line : lines)
        if (LooksLikeTagLine(line) || line.contains(u'\r') || line.contains(u'\n'))
            throw ConvertError(
                QStringLiteral("The %1 holds the line '%2', which the model file reserves.")
                    .arg(what, QuotedValue(line)));
}

void AddSingle(QStringList& out, const QString& tag, const QString& value, const QString& what) {
    // A single value is checked as one line, so any embedded line break in it is refused.
    CheckValueLines({value}, what);
    out << Open(tag) << value << Close(tag);
}

void AddMulti(QStringList& out, const QString& tag, const QStringList& values,
              const QString& what) {
    CheckValueLines(values, what);
    // Each list entry becomes a line of its own between the opening and closing lines.
    out << Open(tag) << values << Close(tag);
}

// A number at 15 significant digits. A value next to the largest double rounds up past it and
// would not read back, so it is written as the largest 15-digit number that does.
QString NumberText(double value) {
    QString text = FloatToStr(value);
    double back = 0;
    // Only finite values are checked; non-finite ones keep FloatToStr's text.
    if (std::isfinite(value) && !TryStrToFloat(text, back))
        text = FloatToStr(std::copysign(1.79769313486231e308, value));
    return text;
}

int ToInt(const QString& text) {
    return StrToInt(text);
}

bool IsKnownDistribution(int code) {
    // Codes 0 to 23 and the two named codes are accepted, and ParseModelFile rejects any other.
    return (code >= 0 && code <= 23) || code == DistCode::Intermedio || code == DistCode::Resultado;
}

} // namespace

QString ReadTagBlock(const QString& tag, const QString& text) {
    return BlockFromLines(SplitLines(text), tag);
}

QString ReadTagLine(const QString& tag, const QString& text) {
    return LineFromLines(SplitLines(text), tag);
}

QStringList BuildModelFileLines(const TModelFileContent& c, TInnerTagOrder order) {
    QStringList out;
    AddSingle(out, QStringLiteral("Titulo"), c.Titulo, QStringLiteral("title"));
    AddMulti(out, QStringLiteral("Desc"), c.Desc, QStringLiteral("description"));
    AddMulti(out, QStringLiteral("Modelo"), c.Modelo, QStringLiteral("model"));
    // An empty Probabilidad is written as 2 and an empty Iteraciones as kMinTrials, so every saved
    // file holds a value for both.
    out << Open(QStringLiteral("Probabilidad")) << QString::number(c.Probabilidad.value_or(2))
        << Close(QStringLiteral("Probabilidad"));
    out << Open(QStringLiteral("Iteraciones"))
        << QString::number(c.Iteraciones.value_or(kMinTrials))
        << Close(QStringLiteral("Iteraciones"));
    out << Open(QStringLiteral("Correlated")) << Bool(c.Correlated)
        << Close(QStringLiteral("Correlated"));
    // The width and matrix are written only for a correlated model, and the reader looks for them
    // only then.
    if (c.Correlated) {
        out << Open(QStringLiteral("CorrelWidth")) << QString::number(c.CorrelWidth)
            << Close(QStringLiteral("CorrelWidth"));
        AddMulti(out, QStringLiteral("CorrelMatrix"), c.CorrelMatrix,
                 QStringLiteral("correlation matrix"));
    }
    // Blocks are numbered from 0 in record order. The reader stops at the first missing number, so
    // the numbers must stay without gaps.
    for (size_t i = 0; i < c.Records.size(); ++i) {
        const TParameter& p = c.Records[i];
        // Errors for any value of this record name the quantity by its name.
        const QString what = QStringLiteral("quantity ") + p.Nombre;
        const QString block = BlockTag(int(i));
        out << Open(block);
        AddSingle(out, QStringLiteral("ParNombre"), p.Nombre, what);
        AddSingle(out, QStringLiteral("ParUnidad"), p.Unidades, what);
        AddSingle(out, QStringLiteral("ParDesc"), p.Descripcion, what);
        AddSingle(out, QStringLiteral("ParDistrib"), QString::number(p.Distribucion), what);
        AddSingle(out, QStringLiteral("ParValor"), p.Valor, what);
        // An empty readings value is one empty line; inside readings an empty line would
        // shift the rows, so it keeps the empty-cell mark.
        QStringList readings = SplitLines(p.Lecturas);
        if (readings.isEmpty())
            readings << QString();
        else
            for (QString& r : readings)
                if (r.isEmpty()) r = QStringLiteral("&");
        AddMulti(out, QStringLiteral("ParLecturas"), readings, what);
        AddSingle(out, QStringLiteral("Par_a"), p.Par_a, what);
        AddSingle(out, QStringLiteral("Par_b"), p.Par_b, what);
        AddSingle(out, QStringLiteral("ParGrados"), p.Grados, what);
        // The two writers put "Reliability" in different places: before "ParInit" for save as, and
        // after "ParUseDf" for save.
        if (order == TInnerTagOrder::SaveAs)
            AddSingle(out, QStringLiteral("Reliability"), p.Reliability, what);
        AddSingle(out, QStringLiteral("ParInit"), Bool(p.Inicializado), what);
        // Computed figures go through NumberText, so an extreme value still reads back.
        AddSingle(out, QStringLiteral("ParSensib"), NumberText(p.sensibilidad), what);
        AddSingle(out, QStringLiteral("ParSpooled"), p.S_pooled, what);
        AddSingle(out, QStringLiteral("Pardfpooled"), p.df_pooled, what);
        AddSingle(out, QStringLiteral("ParUsePooled"), Bool(p.UsePooled), what);
        AddSingle(out, QStringLiteral("ParUseDf"), Bool(p.UseDf), what);
        if (order == TInnerTagOrder::Save)
            AddSingle(out, QStringLiteral("Reliability"), p.Reliability, what);
        AddSingle(out, QStringLiteral("ParForzarCero"), Bool(p.ForzarCero), what);
        AddSingle(out, QStringLiteral("ParModeExp"), QString::number(p.ModeExp), what);
        AddSingle(out, QStringLiteral("ParStdDev"), NumberText(p.stddev), what);
        out << Close(block);
    }
    return out;
}

namespace {

// The file read in one pass: every line that can be a tag line ("%...%") is indexed with the
// positions it stands at, so each lookup is a hash probe and a binary search instead of a
// scan from line 0. Lookups keep the tag readers' meaning: the first opening line within a
// range, then the first closing line after it.
class TTagIndex {
public:
    // Only a reference to the lines is held, so the list must outlive the index. ParseModelFile
    // keeps it as a local for the whole parse.
    explicit TTagIndex(const QStringList& lines) : lines_(lines) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            // This test is looser than LooksLikeTagLine: any line that starts and ends with '%' is
            // indexed. Positions are appended in ascending order, which is what the binary search
            // in Find relies on.
            if (line.size() >= 2 && line.front() == u'%' && line.back() == u'%')
                positions_[line].push_back(i);
        }
    }

    qsizetype Size() const { return lines_.size(); }

    // The first line equal to `line` in [from, to); -1 when there is none.
    qsizetype Find(const QString& line, qsizetype from, qsizetype to) const {
        const auto it = positions_.constFind(line);
        if (it == positions_.constEnd()) return -1;
        const std::vector<qsizetype>& at = it.value();
        // lower_bound finds the first position at or after `from`, and the position counts only
        // when it also falls before `to`.
        const auto found = std::lower_bound(at.begin(), at.end(), from);
        return found != at.end() && *found < to ? *found : -1;
    }

    // The line after the first opening line of `tag` in [from, to); empty when none.
    QString Line(const QString& tag, qsizetype from, qsizetype to) const {
        const qsizetype open = Find(Open(tag), from, to);
        // The value line must also fall inside the range. An opening line at to - 1 gives an empty
        // text rather than a line beyond the block.
        return open < 0 || open + 1 >= to ? QString() : lines_[open + 1];
    }

    // The lines of the first block of `tag` in [from, to): [first, last). Absent: false. A
    // block without its closing line is refused, naming it by `where`.
    bool Block(const QString& tag, qsizetype from, qsizetype to, const QString& where,
               qsizetype& first, qsizetype& last) const {
        const qsizetype open = Find(Open(tag), from, to);
        if (open < 0) return false;
        // The closing line is searched only after the opening line and within the same range, so
        // an enclosing block's end limits it.
        const qsizetype close = Find(Close(tag), open + 1, to);
        if (close < 0)
            throw ConvertError(
                QStringLiteral("%1: no closing line %2").arg(where, Close(tag)));
        first = open + 1;
        last = close;
        return true;
    }

    QStringList BlockLines(const QString& tag, qsizetype from, qsizetype to,
                           const QString& where) const {
        qsizetype first = 0, last = 0;
        // An absent block gives an empty list, which is the same as a block with no value lines.
        if (!Block(tag, from, to, where, first, last)) return {};
        return lines_.mid(first, last - first);
    }

private:
    const QStringList& lines_;
    QHash<QString, std::vector<qsizetype>> positions_;
};

// "ParDistrib of x" names where a value stands; a top-level tag names itself.
QString Where(const QString& tag, const QString& quantity) {
    // For example, "ParDistrib" with the quantity x gives "ParDistrib of " followed by x quoted by
    // QuotedValue.
    return quantity.isEmpty() ? tag : tag + QStringLiteral(" of ") + QuotedValue(quantity);
}

// A conversion error of a value carries the tag and the quantity it belongs to.
template <typename F>
auto Converted(const QString& where, F&& convert) {
    // Only ConvertError gets the prefix, so its text becomes "Iteraciones: ..." and similar. Other
    // exceptions pass through unchanged.
    try {
        return convert();
    } catch (const ConvertError& e) {
        throw ConvertError(where + QStringLiteral(": ") + e.Text());
    }
}

int ToIntInRange(const QString& text, int low, int high, const QString& tag) {
    const int v = Converted(tag, [&] { return ToInt(text); });
    // Both bounds are inclusive: for Probabilidad, 0 and 5 pass and 6 throws.
    if (v < low || v > high)
        throw ConvertError(QStringLiteral("'%1' is not a valid value of %2 (%3 to %4)")
                               .arg(QuotedValue(text), tag)
                               .arg(low)
                               .arg(high));
    return v;
}

} // namespace

TModelFileContent ParseModelFile(const QString& text, TModelFileReader reader) {
    const QStringList lines = SplitLines(text);
    const TTagIndex index(lines);
    const qsizetype end = index.Size();
    // Top-level lookups search the whole text, so each takes the first occurrence of its tag
    // anywhere in the file.
    auto top = [&](const char* tag) { return index.Line(QString::fromLatin1(tag), 0, end); };
    auto topBlock = [&](const char* tag) {
        const QString name = QString::fromLatin1(tag);
        return index.BlockLines(name, 0, end, name);
    };
    TModelFileContent c;
    c.Titulo = top("Titulo");
    c.Desc = topBlock("Desc");
    c.Modelo = topBlock("Modelo");
    // The command-line reader skips these settings, which leaves Probabilidad and Iteraciones
    // empty and the model uncorrelated.
    const bool full = reader == TModelFileReader::Full;
    if (full) {
        const QString prob = top("Probabilidad");
        // An absent or empty Probabilidad stays empty, which keeps the current setting.
        if (!prob.isEmpty())
            c.Probabilidad = ToIntInRange(prob, 0, 5, QStringLiteral("Probabilidad"));
        const QString trials = top("Iteraciones");
        if (!trials.isEmpty())
            c.Iteraciones = std::clamp(
                Converted(QStringLiteral("Iteraciones"), [&] { return ToInt(trials); }),
                kMinTrials, kMaxTrials);
        // The model is correlated only when the tag exists and the line after it is exactly "T";
        // anything else reads as false.
        c.Correlated = index.Find(Open(QStringLiteral("Correlated")), 0, end) >= 0 &&
                       top("Correlated") == QStringLiteral("T");
        if (c.Correlated) {
            const QString width = top("CorrelWidth");
            // A correlated model must hold a width that converts, or the parse fails under
            // "CorrelWidth".
            c.CorrelWidth = Converted(QStringLiteral("CorrelWidth"), [&] { return ToInt(width); });
            c.CorrelMatrix = topBlock("CorrelMatrix");
            // Most coefficients of a model of many inputs are 0: one shared text for them, not
            // a copy per line, is held while the model opens.
            const QString zero = QStringLiteral("0");
            // Assigning the one QString makes every zero share a single implicitly shared buffer.
            for (QString& coefficient : c.CorrelMatrix)
                if (coefficient == zero) coefficient = zero;
        }
    }
    // Records are read as Par0, Par1 and so on until one is missing; with Par0, Par1 and Par3,
    // only two records are read.
    for (int i = 0; index.Find(Open(BlockTag(i)), 0, end) >= 0; ++i) {
        const QString blockTag = BlockTag(i);
        const qsizetype open = index.Find(Open(blockTag), 0, end);
        // The name is read before the block's bounds are known, so the error for a missing closing
        // line can name the quantity.
        const QString name = index.Line(QStringLiteral("ParNombre"), open + 1, end);
        qsizetype from = 0, to = 0;
        const QString block = QStringLiteral("Block ") + blockTag;
        // The opening line is known to exist here, so Block cannot return false; it throws when
        // the block has no closing line.
        index.Block(blockTag, 0, end,
                    name.isEmpty() ? block : block + QStringLiteral(" (%1)").arg(QuotedValue(name)), from, to);
        // From here on, every value lookup is confined to this block's lines [from, to).
        auto line = [&](const char* tag) {
            return index.Line(QString::fromLatin1(tag), from, to);
        };
        auto flag = [&](const char* tag) { return line(tag) == QStringLiteral("T"); };
        auto where = [&](const char* tag) { return Where(QString::fromLatin1(tag), name); };
        TParameter p;
        p.Nombre = line("ParNombre");
        p.Unidades = line("ParUnidad");
        p.Descripcion = line("ParDesc");
        const QString distText = line("ParDistrib");
        // The distribution is required by both readers, and a text that does not convert fails
        // with its location.
        p.Distribucion = Converted(where("ParDistrib"), [&] { return ToInt(distText); });
        if (!IsKnownDistribution(p.Distribucion))
            throw ConvertError(where("ParDistrib") +
                               QStringLiteral(": '%1' is not a valid distribution code")
                                   .arg(QuotedValue(distText)));
        p.Valor = line("ParValor");
        const QStringList readings =
            index.BlockLines(QStringLiteral("ParLecturas"), from, to, where("ParLecturas"));
        // One empty readings line reads back as empty readings, matching what the writer emits for
        // them.
        p.Lecturas = readings.size() == 1 && readings[0].isEmpty()
                         ? QString()
                         : readings.join(QStringLiteral("\r\n"));
        p.Par_a = line("Par_a");
        p.Par_b = line("Par_b");
        p.Grados = line("ParGrados");
        p.Inicializado = flag("ParInit");
        if (full) {
            p.Reliability = line("Reliability");
            double v = 0;
            // The full reader is lenient with computed figures: a sensitivity or deviation that
            // does not convert reads as 0.
            p.sensibilidad = TryStrToFloat(line("ParSensib"), v) ? v : 0.0;
            p.S_pooled = line("ParSpooled");
            p.df_pooled = line("Pardfpooled");
            p.UsePooled = flag("ParUsePooled");
            p.UseDf = flag("ParUseDf");
            p.ForzarCero = flag("ParForzarCero");
            p.stddev = TryStrToFloat(line("ParStdDev"), v) ? v : 0.0;
            int mode = 0;
            const QString modeText = line("ParModeExp");
            // A numeric mode outside 0 to 4 is refused, while a missing or non-numeric one reads
            // as 0.
            if (TryStrToInt(modeText, mode) && (mode < 0 || mode > 4))
                throw ConvertError(where("ParModeExp") +
                                   QStringLiteral(": '%1' is not a valid reading mode (0 to 4)")
                                       .arg(QuotedValue(modeText)));
            p.ModeExp = TryStrToInt(modeText, mode) ? mode : 0;
        } else {
            const QString sensitivity = line("ParSensib");
            // The command-line reader needs the sensitivity itself, so a bad value there fails the
            // parse.
            p.sensibilidad =
                Converted(where("ParSensib"), [&] { return StrToFloat(sensitivity); });
        }
        // Records are appended in block-number order, the order in which BuildModelFileLines
        // numbered them.
        c.Records.push_back(p);
    }
    return c;
}
