/*
 * Normalises the unit texts typed in the unit editor, loads the unit list the editor offers, and
 * writes unit and description edits into a quantity's record. StoreUnit runs NormalizeUnit before
 * storing, so the record and the window's cells hold the same normalised text.
 */
#include "projectedits/units.h"

#include "platform/errors.h"
#include "platform/textfile.h"
#include "platform/textutil.h"

#include <QFileInfo>
#include <array>
#include <utility>

namespace {

struct TMicroUnit {
    const char16_t* symbol;
    std::array<const char16_t*, 6> words; // lower case; unused slots are empty
};

// "micrómetro" holds a non-ASCII letter, so the comparison lowers A-Z only.
const std::array<TMicroUnit, 3> kMicroUnits{{
    {u"µl", {u"microlitro", u"microlitros", u"microlitre", u"microlitres", u"mikroliter", u""}},
    {u"µm",
     {u"micrometro", u"micrometros", u"micrometer", u"micrometers", u"micrómetro", u"mikrometer"}},
    {u"µg", {u"microgram", u"micrograms", u"microgramo", u"microgramos", u"mikrogramm", u""}},
}};

const std::array<std::pair<const char16_t*, const char16_t*>, 8> kPowers{{
    {u"ft2", u"ft²"},
    {u"in2", u"in²"},
    {u"m2", u"m²"},
    {u"s2", u"s²"},
    {u"ft3", u"ft³"},
    {u"m3", u"m³"},
    {u"in3", u"in³"},
    {u"yd3", u"yd³"},
}};

} // namespace

QString NormalizeUnit(const QString& text) {
    const QString lower = LowerCaseAscii(text);
    for (const TMicroUnit& unit : kMicroUnits)
        for (const char16_t* word : unit.words)
            if (*word && lower == QStringView(word)) return QString::fromUtf16(unit.symbol);
    QString result = text;
    for (const auto& [plain, raised] : kPowers)
        result.replace(QString::fromUtf16(plain), QString::fromUtf16(raised), Qt::CaseSensitive);
    return result;
}

TUnitList LoadUnitList(const QString& path) {
    TUnitList list;
    QString text;
    // A missing file is not a fault: the list is simply empty.
    if (ReadTextFile(path, text))
        list.names = SplitLines(text);
    else if (QFileInfo::exists(path))
        list.fault = CannotOpenFileText(QFileInfo(path).absoluteFilePath()) +
                     QStringLiteral(" The unit editor offers no list of units.");
    return list;
}

void StoreSymbolTexts(Project& project, int index, const QString& unit,
                      const QString& description) {
    if (index < 0 || static_cast<size_t>(index) >= project.ParameterList.size()) return;
    project.ParameterList[index].Unidades = unit;
    project.ParameterList[index].Descripcion = description;
}

QString StoreUnit(Project& project, int index, const QString& typed) {
    const QString unit = NormalizeUnit(typed);
    // The normalised text is returned even for an index without a record, so the window can still
    // show it.
    if (index >= 0 && static_cast<size_t>(index) < project.ParameterList.size())
        project.ParameterList[index].Unidades = unit;
    return unit;
}
