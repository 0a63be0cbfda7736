#include "mainwindow/slottext.h"

#if __has_include("texts/messagetable.h")
#include "texts/messagetable.h"
QString SlotText(int slot) {
    return Msg(slot);
}
#else
// Until the message table is part of the build every slot reads empty, as before any
// language is applied.
QString SlotText(int) {
    return QString();
}
#endif
