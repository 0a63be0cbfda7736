#include "texts/captionlists.h"

namespace {
QStringList Items(std::initializer_list<int> numbers, const TCaptionList& captions) {
    QStringList items;
    for (int n : numbers)
        items.append(captions.Text(n));
    return items;
}
} // namespace

QStringList DistributionListItems(const TCaptionList& captions) {
    QStringList items = Items({107, 61, 66, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120,
                               121, 122, 123, 27, 150},
                              captions);
    items.append(QStringLiteral("U-shaped")); // no caption carries it
    return items;
}

QStringList UncertaintyKindItems(const TCaptionList& captions) {
    return Items({107, 61, 66, 110, 111}, captions);
}

const QStringList& ShippedModuleNames() {
    static const QStringList names = {
        QStringLiteral("chinese_Velmora2020.vlg"),  QStringLiteral("english_Velmora2020.vlg"),
        QStringLiteral("french_Velmora2020.vlg"),   QStringLiteral("deutsch_Velmora2020.vlg"),
        QStringLiteral("hindi_Velmora2020.vlg"),    QStringLiteral("italian_Velmora2020.vlg"),
        QStringLiteral("japanese_Velmora2020.vlg"), QStringLiteral("portugues_Velmora2020.vlg"),
        QStringLiteral("russian_Velmora2020.vlg"),  QStringLiteral("espanol_Velmora2020.vlg"),
        QStringLiteral("sweden_Velmora2020.vlg"),
    };
    return names;
}
