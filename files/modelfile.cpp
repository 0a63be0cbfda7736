#include "files/modelfile.h"

#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/textfile.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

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

qsizetype FindLine(const QStringList& lines, const QString& line, qsizetype from = 0) {
    for (qsizetype i = from; i < lines.size(); ++i)
        if (lines[i] == line) return i;
    return -1;
}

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
    if (open < 0 || open + 1 >= lines.size()) return QString();
    return lines[open + 1];
}

bool LooksLikeTagLine(const QString& line) {
    static const QRegularExpression tagLine(QStringLiteral("^%/?[A-Za-z_]+[0-9]*%$"));
    return tagLine.match(line).hasMatch();
}

void CheckValueLines(const QStringList& lines, const QString& what) {
    for (const QString& line : lines)
        if (LooksLikeTagLine(line) || line.contains(u'\r') || line.contains(u'\n'))
            throw ConvertError(
                QStringLiteral("The %1 holds the line '%2', which the model file reserves.")
                    .arg(what, line));
}

void AddSingle(QStringList& out, const QString& tag, const QString& value, const QString& what) {
    CheckValueLines({value}, what);
    out << Open(tag) << value << Close(tag);
}

void AddMulti(QStringList& out, const QString& tag, const QStringList& values,
              const QString& what) {
    CheckValueLines(values, what);
    out << Open(tag) << values << Close(tag);
}

int ToInt(const QString& text) {
    return StrToInt(text);
}

int ToIntInRange(const QString& text, int low, int high, const QString& tag) {
    const int v = ToInt(text);
    if (v < low || v > high)
        throw ConvertError(QStringLiteral("'%1' is not a valid value of %2 (%3 to %4)")
                               .arg(text, tag)
                               .arg(low)
                               .arg(high));
    return v;
}

bool IsKnownDistribution(int code) {
    return (code >= 0 && code <= 23) || code == DistCode::Intermedio || code == DistCode::Resultado;
}

QStringList BlockLines(const QString& block) {
    return SplitLines(block);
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
    out << Open(QStringLiteral("Probabilidad")) << QString::number(c.Probabilidad.value_or(2))
        << Close(QStringLiteral("Probabilidad"));
    out << Open(QStringLiteral("Iteraciones"))
        << QString::number(c.Iteraciones.value_or(kMinTrials))
        << Close(QStringLiteral("Iteraciones"));
    out << Open(QStringLiteral("Correlated")) << Bool(c.Correlated)
        << Close(QStringLiteral("Correlated"));
    if (c.Correlated) {
        out << Open(QStringLiteral("CorrelWidth")) << QString::number(c.CorrelWidth)
            << Close(QStringLiteral("CorrelWidth"));
        AddMulti(out, QStringLiteral("CorrelMatrix"), c.CorrelMatrix,
                 QStringLiteral("correlation matrix"));
    }
    for (size_t i = 0; i < c.Records.size(); ++i) {
        const TParameter& p = c.Records[i];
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
        if (order == TInnerTagOrder::SaveAs)
            AddSingle(out, QStringLiteral("Reliability"), p.Reliability, what);
        AddSingle(out, QStringLiteral("ParInit"), Bool(p.Inicializado), what);
        AddSingle(out, QStringLiteral("ParSensib"), FloatToStr(p.sensibilidad), what);
        AddSingle(out, QStringLiteral("ParSpooled"), p.S_pooled, what);
        AddSingle(out, QStringLiteral("Pardfpooled"), p.df_pooled, what);
        AddSingle(out, QStringLiteral("ParUsePooled"), Bool(p.UsePooled), what);
        AddSingle(out, QStringLiteral("ParUseDf"), Bool(p.UseDf), what);
        if (order == TInnerTagOrder::Save)
            AddSingle(out, QStringLiteral("Reliability"), p.Reliability, what);
        AddSingle(out, QStringLiteral("ParForzarCero"), Bool(p.ForzarCero), what);
        AddSingle(out, QStringLiteral("ParModeExp"), QString::number(p.ModeExp), what);
        AddSingle(out, QStringLiteral("ParStdDev"), FloatToStr(p.stddev), what);
        out << Close(block);
    }
    return out;
}

TModelFileContent ParseModelFile(const QString& text, TModelFileReader reader) {
    const QStringList lines = SplitLines(text);
    TModelFileContent c;
    c.Titulo = LineFromLines(lines, QStringLiteral("Titulo"));
    c.Desc = SplitLines(BlockFromLines(lines, QStringLiteral("Desc")));
    c.Modelo = SplitLines(BlockFromLines(lines, QStringLiteral("Modelo")));
    const bool full = reader == TModelFileReader::Full;
    if (full) {
        const QString prob = LineFromLines(lines, QStringLiteral("Probabilidad"));
        if (!prob.isEmpty())
            c.Probabilidad = ToIntInRange(prob, 0, 5, QStringLiteral("Probabilidad"));
        const QString trials = LineFromLines(lines, QStringLiteral("Iteraciones"));
        if (!trials.isEmpty()) c.Iteraciones = std::clamp(ToInt(trials), kMinTrials, kMaxTrials);
        c.Correlated = FindLine(lines, Open(QStringLiteral("Correlated"))) >= 0 &&
                       LineFromLines(lines, QStringLiteral("Correlated")) == QStringLiteral("T");
        if (c.Correlated) {
            c.CorrelWidth = ToInt(LineFromLines(lines, QStringLiteral("CorrelWidth")));
            c.CorrelMatrix = SplitLines(BlockFromLines(lines, QStringLiteral("CorrelMatrix")));
        }
    }
    for (int i = 0; FindLine(lines, Open(BlockTag(i))) >= 0; ++i) {
        const QStringList block = BlockLines(BlockFromLines(lines, BlockTag(i)));
        auto line = [&](const char* tag) { return LineFromLines(block, QString::fromLatin1(tag)); };
        auto flag = [&](const char* tag) { return line(tag) == QStringLiteral("T"); };
        TParameter p;
        p.Nombre = line("ParNombre");
        p.Unidades = line("ParUnidad");
        p.Descripcion = line("ParDesc");
        const QString distText = line("ParDistrib");
        p.Distribucion = ToInt(distText);
        if (!IsKnownDistribution(p.Distribucion))
            throw ConvertError(
                QStringLiteral("'%1' is not a valid distribution code").arg(distText));
        p.Valor = line("ParValor");
        QStringList readings = SplitLines(BlockFromLines(block, QStringLiteral("ParLecturas")));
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
            p.sensibilidad = TryStrToFloat(line("ParSensib"), v) ? v : 0.0;
            p.S_pooled = line("ParSpooled");
            p.df_pooled = line("Pardfpooled");
            p.UsePooled = flag("ParUsePooled");
            p.UseDf = flag("ParUseDf");
            p.ForzarCero = flag("ParForzarCero");
            p.stddev = TryStrToFloat(line("ParStdDev"), v) ? v : 0.0;
            int mode = 0;
            const QString modeText = line("ParModeExp");
            if (TryStrToInt(modeText, mode) && (mode < 0 || mode > 4))
                throw ConvertError(
                    QStringLiteral("'%1' is not a valid reading mode (0 to 4)").arg(modeText));
            p.ModeExp = TryStrToInt(modeText, mode) ? mode : 0;
        } else {
            p.sensibilidad = StrToFloat(line("ParSensib"));
        }
        c.Records.push_back(p);
    }
    return c;
}
