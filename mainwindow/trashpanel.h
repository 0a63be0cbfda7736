#pragma once
// The main window's hidden panel `Panel_with_trash`: never shown, its components only hold the
// texts a run writes and the report, the clipboard export and the model file read back. Here it
// is plain data with the components' names.

#include <QString>
#include <QStringList>
#include <vector>

// A table of texts addressed as Cells(col, row); reads outside give the empty text and writes
// outside are ignored, as with the window's grids.
class TTextGrid {
public:
    TTextGrid(int colCount, int rowCount) { SetSize(colCount, rowCount); }

    int ColCount() const { return cols; }
    int RowCount() const { return rows; }
    // Keeps the cells that exist in both sizes.
    void SetSize(int colCount, int rowCount);
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);

private:
    int cols = 0;
    int rows = 0;
    std::vector<QString> cells; // row-major
};

struct TTrashPanel {
    // Model-file text while it is read or written.
    QStringList SaveLoadMemo;
    // The statistics table (name, value) and the contribution table.
    TTextGrid StringGrid2{2, 11};
    TTextGrid StringGrid1{4, 1};
    // Result lines written by a run.
    QString Resultado_res, Label12, Label15, Label28, Label57, Label60, Label_semiintervalo;
    QString TransMemo2;
    // Captions that only a language sets.
    QString Label26, Button3, LabelTab2, LabelTab3, Label3, Label1, Panel4, Panel5, Panel6, Label11,
        Label9, Label47, Label56, AsHyperBtn2, AsHyperBtn3, AsHyperBtn4, Label29;
    QString Label29Hint;

    // The caption (or text) of a component by its name; nullptr for a name it does not hold.
    QString* Caption(const QString& name);
    QString* Hint(const QString& name);
    TTextGrid* Grid(const QString& name);
};
