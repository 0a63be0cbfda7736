#pragma once
// The readings window of an experimental-kind input. Created once at start-up, second after
// the main window: its creation applies the installed default language to both windows.
// Every showing rebuilds the grid from the held ReadingsText; Ok writes it back, Cancel keeps it.

#include "projectedits/readingsgrid.h"

#include <QDialog>
#include <array>
#include <memory>

class Prompts;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TStringGrid;

// The controls of the experimental page the window reads and writes.
struct TReadingsSource {
    QSpinBox* SpinEdit2 = nullptr;               // number of readings n
    std::array<QRadioButton*, 5> RadioButtons{}; // reading modes 0 to 4
    QLabel* Label17 = nullptr;                   // the symbol: heading of the X columns
    QPlainTextEdit* MemoValues = nullptr;        // the held ReadingsText, one memo line a line
};

class TFormValores : public QDialog {
    Q_OBJECT

public:
    explicit TFormValores(QWidget* parent = nullptr);
    ~TFormValores() override;

    void FormCreate();
    void FormShow();
    void SetSource(const TReadingsSource& source) { source_ = source; }
    const TReadingsSource& Source() const { return source_; }
    // Messages go to the main window's prompts unless a test put its own in.
    void SetPrompts(Prompts* prompts) { prompts_ = prompts; }

    // Grid handlers; the grid's keys, copy and paste are the grid's own.
    void StringGrid1Click();
    void Button2Click(); // Ok
    void Button1Click(); // Cancel

    // The selected mode (0 to 4) and n as the source shows them.
    int SelectedMode() const;
    int ReadingCount() const;
    // The data cells of rows 1 .. RowCount - 1.
    TReadingCells Cells() const;

    TStringGrid* StringGrid1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* Button1 = nullptr; // Cancel
    QPushButton* Button2 = nullptr; // Ok

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompts& prompts();
    // Ends an open cell editor, keeping (commit) or dropping what it holds.
    void CloseCellEditor(bool commit);

    TReadingsSource source_;
    Prompts* prompts_ = nullptr;
    std::unique_ptr<Prompts> ownPrompts_;
};

extern TFormValores* FormValores;
