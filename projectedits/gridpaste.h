#pragma once
// A block pasted into a grid or copied out of one, without the widget: the clipboard's text
// split into lines and fields, the cells its fields go to, and the text a copied block puts on
// the clipboard. Every grid pastes and copies through these.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// How a pasted line splits into fields.
enum class TPasteFields {
    // At TAB only, so an empty spreadsheet cell stays an empty field; blanks around a field
    // are dropped.
    Tabs,
    // As a line of readings: runs of TAB, blanks and control characters separate, quotes group,
    // and a field "&" is an empty cell.
    Readings,
};

// The lines of a pasted text (ended by CR LF, CR or LF; a final line end adds no line), each
// split into its fields. A text without lines (the empty text) is an empty block.
std::vector<QStringList> PastedBlock(const QString& clipboard, TPasteFields fields);

struct TCellText {
    int col = 0;
    int row = 0;
    QString text;
    bool operator==(const TCellText&) const = default;
};

// Whether the data cell (col, row) takes a value.
using TTakesValue = std::function<bool(int col, int row)>;

// What a paste of `block` at the current cell (col, row) writes, in order: the current cell
// emptied, then the fields of line i into row row + i from column col on. Each field goes to the
// cell under it, dropped when that cell takes no value; with `passOver`, the fields go to the
// cells of the row that take values, in order, so a column that takes none is passed over.
// Cells outside the grid are dropped. An empty block writes nothing.
std::vector<TCellText> PastedCells(const std::vector<QStringList>& block, int col, int row,
                                   int colCount, int rowCount, const TTakesValue& takesValue,
                                   bool passOver = false);

// The block from (left, top) to (right, bottom) as text: a row's cells joined by TAB, every row
// ended by CR LF. Given `passedOver`, a row holds only its cells that take values, so that the
// block pasted back with `passOver` fills the cells it was copied from.
QString CopiedBlock(const std::function<QString(int col, int row)>& cell, int left, int top,
                    int right, int bottom, const TTakesValue& passedOver = {});
