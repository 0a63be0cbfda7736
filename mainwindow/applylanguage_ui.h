#pragma once
// Applying a language to the windows: one table of (window, component, property, composed
// caption) rows, written in table order into the components found by name. Each step's
// components add their rows in their own files (see LanguageRows()).

#include "texts/captioncompositions.h"

#include <QString>
#include <functional>
#include <vector>

class QObject;
class TGraf;
class TFormValores;
class TTextGrid;
struct TTrashPanel;

enum class TLangWindow { Graf, FormValores, Trash };
// Caption: the component's caption (a label's text, a button's caption, a page's tab, a
// window's title). Text: the edit text of Edit1 / TransMemo1, whose user text is kept.
// Hint: the tool tip. Cell: a grid cell. Items: a list's items, one piece an item.
enum class TLangProperty { Caption, Text, Hint, Cell, Items };

// One piece of a composed text (Cap, Caps and Lit make them).
using TLangPiece = TCaptionPiece;

struct TLanguageRow {
    TLangWindow window = TLangWindow::Graf;
    QString component;
    TLangProperty property = TLangProperty::Caption;
    std::vector<TLangPiece> pieces;
    int col = 0;
    int row = 0;
    // Items: select the noted index again (else no item is selected afterwards).
    bool keepSelection = false;
    // For texts that depend on the component's state; used instead of the pieces.
    std::function<QString(const TCaptionList&, QObject* component)> compose;
};

// The row of a component whose text is made of pieces.
TLanguageRow LanguageRow(const char* component, std::vector<TLangPiece> pieces,
                         TLangProperty property = TLangProperty::Caption, int col = 0);
// The caption row of the component the caption table names for `name`, composed as it says.
TLanguageRow CompositionRow(TCaptionName name);

// Every row, in the order they are written.
const std::vector<TLanguageRow>& LanguageRows();
// The rows of the window shell: navigation, step titles, step 1 and the components the
// start-up created for later steps.
std::vector<TLanguageRow> ShellLanguageRows();
// The rows of the model step (graf_model_ui.cpp).
std::vector<TLanguageRow> ModelLanguageRows();
// The rows of the SIMULATION DATA step: quantity grid, distribution list and pages.
std::vector<TLanguageRow> InputPagesLanguageRows();
// The rows of the REGRESSION DATA step and the curve functions' label (graf_calibration_ui.cpp).
std::vector<TLanguageRow> CalibrationLanguageRows();

// The composed text of a row (pieces only).
QString ComposeRow(const TLanguageRow& row, const TCaptionList& captions);
// The hidden result panel's caption, hint or grid a row names; nullptr for a name it does not
// hold.
QString* TrashCaption(TTrashPanel& trash, const QString& name);
const QString* TrashCaption(const TTrashPanel& trash, const QString& name);
QString* TrashHint(TTrashPanel& trash, const QString& name);
TTextGrid* TrashGrid(TTrashPanel& trash, const QString& name);
// The component a row names; nullptr when it does not exist.
QObject* FindLanguageComponent(const TLanguageRow& row, TGraf& graf, TFormValores* valores);

// Writes every row into the windows, then the steps that follow the texts (the calibration
// grid's headings; a connected curve stays connected). Rows whose component is missing are skipped.
void ApplyLanguageToWindows(const TCaptionList& captions, TGraf& graf, TFormValores* valores);

// The entry point: "default" or the path of a language module. Merges the captions, fills the
// message table, writes the windows and resets the report template. Returns false when the
// source was refused (its message was shown and nothing changed).
bool ApplyLanguage(const QString& source);
