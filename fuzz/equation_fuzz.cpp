// Model text as typed or read from a file: each line parsed on its own and the whole combined.
// Properties: see modelcheck.h. The inputs get values from their names, moderate or extreme by
// the text, so that both evaluations that succeed and evaluations that fail are compared.

#include "modelcheck.h"

#include "platform/textfile.h"

#include <QByteArray>
#include <QString>
#include <cfloat>
#include <cstdint>

namespace {

uint32_t Fnv(const QString& text, uint32_t h = 2166136261u)
{
    for (QChar c : text)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

const double kExtremes[16] = {0.0,    -0.0,     1.0,   -1.0,          0.5,     -2.5,
                              1e-300, 4.9e-324, 1e300, -1e300,        DBL_MAX, 2.0,
                              3.0,    1e-12,    1e-13, 1.5707963267948966};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = DecodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const bool extreme = (Fnv(text) & 1u) != 0;
    auto valuesOf = [&](const QString& name) {
        const uint32_t h = Fnv(name);
        std::vector<double> v(modelcheck::kTrials);
        for (int s = 0; s < modelcheck::kTrials; ++s)
            v[size_t(s)] = extreme ? kExtremes[(h >> (4 * s)) & 15u]
                                   : 0.25 + double((h >> (8 * s)) & 0xFFu) / 128.0;
        return v;
    };
    modelcheck::CheckModel(text, valuesOf);
    return 0;
}
