/*
 * Builds the option lists that windows refill from the captions. Each list is a static vector of
 * pieces, built once on first use. Items composes those pieces against the current caption list,
 * so the same pieces yield the texts of whichever language is applied.
 */
#include "texts/captionlists.h"

namespace {
QStringList Items(const std::vector<TCaptionPiece>& pieces, const TCaptionList& captions) {
    QStringList items;
    // Piece order is item order, so an item's index is its distribution or kind code.
    for (const TCaptionPiece& piece : pieces)
        items.append(ComposePiece(piece, captions));
    return items;
}
} // namespace

const std::vector<TCaptionPiece>& DistributionListPieces() {
    static const std::vector<TCaptionPiece> pieces = [] {
        std::vector<TCaptionPiece> items;
        // These nineteen caption pieces and the literal below give the twenty codes 0..19, with
        // the literal as code 19. Moving an entry changes which code each item stands for.
        for (int caption : {107, 61, 66, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
                            122, 123, 27, 150})
            items.push_back(Cap(caption));
        items.push_back(Lit(u"U-shaped")); // no caption carries it
        return items;
    }();
    return pieces;
}

QStringList DistributionListItems(const TCaptionList& captions) {
    return Items(DistributionListPieces(), captions);
}

const std::vector<TCaptionPiece>& UncertaintyKindPieces() {
    // These are the same five captions that open the distribution list, in the same order.
    static const std::vector<TCaptionPiece> pieces = {Cap(107), Cap(61), Cap(66), Cap(110),
                                                      Cap(111)};
    return pieces;
}

QStringList UncertaintyKindItems(const TCaptionList& captions) {
    return Items(UncertaintyKindPieces(), captions);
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
