#pragma once
// The file commands of the main window without widgets: save as, save, "save first", open,
// the command-line file and the project part of a new model. Questions, dialogs and errors go
// through Prompts; the window draws the save bar and writes the returned texts to its
// widgets. ModelFileName and the title line change only after a command succeeded.

#include "files/modelopen.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>

// " Velmora - " and the file's name, or its full path; " Velmora" alone for a model with no file.
QString TitleLineText(const QString& path, bool fullPath);

enum class TSaveCommand { SaveAs, Save };

struct TSaveOutcome {
    bool saved = false;
    // The caption and title line after the save; empty when they stay as they are.
    QString title;
};

// Guardar1Click (SaveAs) and Guardarmodelo1Click (Save). Save with a file name stores at once
// and changes no title; otherwise the name is asked, an existing file needs the overwrite
// answer, and the title shows the file name (save as) or the full path (save). A value that
// holds a tag line or a failed write is reported and stores nothing.
TSaveOutcome SaveModelCommand(Project& project, TSaveCommand command,
                              const TModelFileContent& content, Prompts& prompts);

// The beginning of open, new model and closing. Nothing is asked when the model is `unchanged`
// since it was opened, saved or made new. Yes saves as the save command does; when that save
// does not happen the action is abandoned. Returns whether the action goes on; `saved`
// receives the save's outcome.
bool SaveFirst(Project& project, bool unchanged, const std::function<TModelFileContent()>& content,
               Prompts& prompts, TSaveOutcome& saved);

struct TOpenCommandOutcome {
    std::optional<TOpenResult> opened; // empty: nothing changed
    QString title;                     // the title line after opening (full reader)
    TSaveOutcome saved;                // a save the save-first question made
};

// Reads, checks and opens `path` (a foreign ".smu" model converted first). A file that cannot
// be read, fails its checks or holds a model that does not parse is reported and changes
// nothing. On success ModelFileName := path; after a foreign model it stays empty and its
// first save suggests the model's name with ".vmd".
std::optional<TOpenResult> OpenModelPath(Project& project, const QString& path,
                                         TModelFileReader reader, const TOpenInput& input,
                                         const TInputContext& context, Prompts& prompts);

// Abrir1Click: save first, the open dialog, then OpenModelPath; the title line shows the
// file's name.
TOpenCommandOutcome OpenModelCommand(Project& project, bool unchanged,
                                     const std::function<TModelFileContent()>& content,
                                     const TOpenInput& input, const TInputContext& context,
                                     Prompts& prompts);

// Whether two contents hold the same model: everything a save writes but the figures a redraw
// or a run recomputes (each input's standard deviation and sensitivity).
bool SameModel(const TModelFileContent& a, const TModelFileContent& b);

// What a model is compared by: `content` with a title or description that shows its
// placeholder taken as empty.
TModelFileContent ComparableModelContent(TModelFileContent content,
                                         const QString& titlePlaceholder,
                                         const QString& descriptionPlaceholder);

// The model as it was last opened, saved or made new, taken there from its comparable
// content; whether the model shown has changed since is asked of it alone.
class TModelSnapshot {
public:
    void Take(TModelFileContent comparable) { taken_ = std::move(comparable); }
    bool Differs(const TModelFileContent& comparable) const {
        return !SameModel(comparable, taken_);
    }

private:
    TModelFileContent taken_;
};

// The project part of a new model: one record left, its texts emptied, code 0, not
// initialised, sensitivity 0 (its other fields keep their values). A new model has no file:
// its first save asks for a name.
void ResetToNewModel(Project& project);

// The save dialog's filter and default extension; the open dialog also offers foreign models.
inline const QString kModelFileFilter = QStringLiteral("*.vmd");
inline const QString kOpenModelFileFilter = QStringLiteral("*.vmd *.smu");
// A chosen name without an extension, or with a foreign model's, gets ".vmd".
QString WithModelExtension(const QString& path);
