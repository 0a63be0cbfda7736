#pragma once
// Message slots as the input pages read them: the text of the language in force.

#include <QString>

QString SlotText(int slot);
