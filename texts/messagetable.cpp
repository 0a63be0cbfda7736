#include "texts/messagetable.h"

#include "texts/captioncompositions.h"

namespace {
// How each written slot is composed: "{n}" stands for caption n, everything else is taken as
// it stands.
struct TComposition {
    int slot;
    const char16_t* pattern;
};

constexpr TComposition kCompositions[] = {
    {0, u"{61}"},
    {1, u"{38}"},
    {2, u"{63}"},
    {3, u"{16}"},
    {4, u"{62}"},
    {5, u"{78}"},
    {6, u"{17}"},
    {7, u"{45}"},
    {8, u"{48}"},
    {9, u"{30}"},
    {11, u"{57}"},
    {12, u"{5}"},
    {13, u"{33} {34}"},
    {14, u"{56}"},
    {15, u"{22} {25}"},
    {16, u"{22} {24}"},
    {17, u"{22} {29} {23}"},
    {18, u"{59}"},
    {19, u"{75}"},
    {21, u"{26}..."},
    {22, u"{21}"},
    {23, u"{1}. {2}"},
    {24, u"{4}"},
    {25, u"{58}"},
    {26, u"{53}"},
    {27, u"{14}"},
    {28, u"{108}"},
    {29, u"{109}"},
    {30, u"{110}"},
    {31, u"{111}"},
    {32, u"{112}"},
    {33, u"{113}"},
    {34, u"{114}"},
    {35, u"{115}"},
    {36, u"{116}"},
    {37, u"{117}"},
    {38, u"{118}"},
    {39, u"{119}"},
    {40, u"{120}"},
    {41, u"{121}"},
    {42, u"{122}"},
    {43, u"{123}"},
    {44, u"{85}"},
    {45, u"{86}"},
    {46, u"{69}"},
    {47, u"{68}"},
    {48, u"{50}"},
    {49, u"{18}"},
    {50, u"{71}"},
    {51, u"{33}"},
    {52, u"{79}"},
    {53, u"{70}"},
    {54, u"{133}"},
    {55, u"{134}"},
    {56, u"{140}"},
    {57, u"{141}"},
    {58, u"{142}"},
    {59, u"{143}"},
    {60, u"{146}"},
    {61, u"{149}"},
    {62, u"{130}"},
    {63, u"{153}"},
    {64, u"{154}"},
    {65, u"{155}"},
    {66, u"{22} {158} {23}"},
    {67, u"{160}"},
    {68, u"{161}"},
    {69, u"{162}"},
    {70, u"{163}"},
    {71, u"{164}"},
    {72, u"{166}"},
    {73, u"{167}"},
    {74, u"{168}"},
    {75, u"{169}"},
    {76, u"{170}"},
    {77, u"{171}"},
    {78, u"{79}"},
    {79, u"{175}"},
    {80, u"{176}"},
    {81, u"{106}"},
};

} // namespace

QString ComposeCaptions(const char16_t* pattern, const TCaptionList& captions) {
    QString out;
    for (const char16_t* p = pattern; *p; ++p) {
        if (*p != u'{') {
            out += QChar(*p);
            continue;
        }
        int number = 0;
        for (++p; *p != u'}'; ++p)
            number = number * 10 + (*p - u'0');
        out += captions.Text(number);
    }
    return out;
}

const QString& TMessageTable::operator[](int slot) const {
    static const QString none;
    return slot >= 0 && slot < kMessageSlots ? slots_[slot] : none;
}

void TMessageTable::Fill(const TCaptionList& captions) {
    for (const TComposition& c : kCompositions)
        slots_[c.slot] = ComposeCaptions(c.pattern, captions);
    KeepCaptionsInForce(captions);
}

void TMessageTable::Clear() {
    slots_.fill(QString());
    KeepCaptionsInForce(TCaptionList::BuiltIn());
}

TMessageTable& MessageTable() {
    static TMessageTable table;
    return table;
}

const QString& Msg(int slot) {
    return MessageTable()[slot];
}

void UseBuiltInMessages() {
    MessageTable().Fill(TCaptionList::BuiltIn());
}
