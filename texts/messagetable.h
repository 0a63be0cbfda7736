#pragma once
// The run-time texts of the system in the language in force: 101 slots, filled from the merged
// caption list each time a language is applied and read by every subsystem when it shows or
// compares a text. Slots 10, 20 and 83 to 100 are never written and read as empty; the
// written ones are named in texts/messageslots.h.

#include "texts/captiontable.h"
#include "texts/messageslots.h"

#include <QString>
#include <array>

constexpr int kMessageSlots = 101;

class TMessageTable {
public:
    // The empty text for a slot outside 0..100 too.
    const QString& operator[](int slot) const;
    // Every composed slot (0..82 except 10 and 20) is replaced from `captions`, and so are the
    // composed captions in force (CaptionInForce).
    void Fill(const TCaptionList& captions);
    // Back to the state before any language was applied (for tests and tools): the captions in
    // force are the built-in ones again.
    void Clear();

private:
    std::array<QString, kMessageSlots> slots_;
};

// The one table of the process. Written and read on the user-interface thread only.
TMessageTable& MessageTable();
// Message slot `slot` of the language in force.
const QString& Msg(int slot);
// A text of captions and literals: "{50} ({51})" gives caption 50, " (", caption 51 and ")".
QString ComposeCaptions(const char16_t* pattern, const TCaptionList& captions);
// Fills the table with the built-in English texts (tools and tests that run no language).
void UseBuiltInMessages();
