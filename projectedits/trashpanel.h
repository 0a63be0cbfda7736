#pragma once
// The main window's hidden panel `Panel_with_trash`: never shown, its components only hold the
// texts a run writes and the report, the clipboard export and the model file read back. Here it
// is plain data with the components' names: the result texts of the run, the model-file text
// and the captions that only a language sets.

#include "engine/resulttexts.h"

#include <QString>
#include <QStringList>

struct TTrashPanel : TResultTexts {
    // Model-file text while it is read or written.
    QStringList SaveLoadMemo;
    QString TransMemo2;
    QString Label26, Button3, LabelTab2, LabelTab3, Label3, Label1, Panel4, Panel5, Panel6, Label11,
        Label9, Label47, Label56, AsHyperBtn2, AsHyperBtn3, AsHyperBtn4, Label29;
    QString Label29Hint;
};
