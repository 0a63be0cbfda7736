#pragma once
// The file commands of the main window without widgets: save as, save, "save first", open,
// the command-line file and new model, and the document that tells whether the model shown
// changed since it was opened, saved or made new. Questions, dialogs and errors go through
// Prompts; the window draws the save bar and writes the returned texts to its widgets.
// ModelFileName and the title line change only after a command succeeded.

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

// Whether two contents hold the same model: everything a save writes but the figures a redraw
// or a run recomputes (each input's standard deviation and sensitivity).
bool SameModel(const TModelFileContent& a, const TModelFileContent& b);

// What a model is compared by: `content` with an empty description taken as none.
TModelFileContent ComparableModelContent(TModelFileContent content);

// The title or description an opened file gives its field. Older files hold the placeholder the
// field showed as its text: it is shown, not held.
QString FieldTextAsOpened(const QString& text, const QString& placeholder);

// A model's comparable content taken at one moment; whether a later one differs from it.
class TModelSnapshot {
public:
    void Take(TModelFileContent comparable) { taken_ = std::move(comparable); }
    bool Differs(const TModelFileContent& comparable) const {
        return !SameModel(comparable, taken_);
    }

private:
    TModelFileContent taken_;
};

struct TOpenCommandOutcome {
    bool opened = false; // false: nothing of the model changed
    QString title;       // the title line after opening (full reader)
    TSaveOutcome saved;  // a save the save-first question made
};

// Shows an opened model in the window, before the document takes it as unchanged; `saved` is
// a save the save-first question made. The opened result is dropped once `show` returns,
// before the snapshot reads the window's content: a model of many inputs holds the square of
// their number in cells in each.
using TShowOpened = std::function<void(const TOpenResult& opened, const TSaveOutcome& saved)>;

struct TNewModelOutcome {
    bool made = false;  // the project holds a new model
    TSaveOutcome saved; // a save the save-first question made
};

// The model the window shows, as the file commands see it: what a save writes, what it is
// compared by, and the one snapshot of it taken where it was last opened, saved or made new.
// Whether it changed since is asked of this object alone. The commands below take the
// snapshot themselves when they succeed, so no path of the window can forget it.
class TModelDocument {
public:
    using TContent = std::function<TModelFileContent()>;
    // `content`: the file content of the model shown; `comparable`: the same as it is
    // compared (ComparableModelContent).
    TModelDocument(TContent content, TContent comparable)
        : content_(std::move(content)), comparable_(std::move(comparable)) {}

    TModelFileContent Content() const { return content_(); }
    // Changed since the model was last opened, saved or made new: "Save model?" is asked.
    bool Changed() const { return snapshot_.Differs(comparable_()); }
    // The window's first start, which shows a new model.
    void Begin() { Take(); }

private:
    void Take() { snapshot_.Take(comparable_()); }
    friend TSaveOutcome SaveModelCommand(Project&, TSaveCommand, TModelDocument&, Prompts&);
    friend TOpenCommandOutcome OpenModelFileCommand(Project&, TModelDocument&, const QString&,
                                                    const TOpenInput&, const TInputContext&,
                                                    Prompts&, const TShowOpened&);
    friend TNewModelOutcome NewModelCommand(Project&, TModelDocument&, Prompts&,
                                            const std::function<void()>&);

    TContent content_;
    TContent comparable_;
    TModelSnapshot snapshot_;
};

// Guardar1Click (SaveAs) and Guardarmodelo1Click (Save) of the document's content. Save with a
// file name stores at once and changes no title; otherwise the name is asked, an existing file
// needs the overwrite answer, and the title shows the file name (save as) or the full path
// (save). A value that holds a tag line or a failed write is reported and stores nothing. A
// save that happened takes the snapshot.
TSaveOutcome SaveModelCommand(Project& project, TSaveCommand command, TModelDocument& document,
                              Prompts& prompts);

// The beginning of open, new model and closing. Nothing is asked when the document has not
// changed since it was opened, saved or made new. Yes saves as the save command does; when
// that save does not happen the action is abandoned. Returns whether the action goes on;
// `saved` receives the save's outcome.
bool SaveFirst(Project& project, TModelDocument& document, Prompts& prompts, TSaveOutcome& saved);

// Reads, checks and opens `path` (a foreign ".smu" model converted first). A file that cannot
// be read, fails its checks or holds a model that does not parse is reported and changes
// nothing. On success ModelFileName := path; after a foreign model it stays empty and its
// first save suggests the model's name with ".vmd".
std::optional<TOpenResult> OpenModelPath(Project& project, const QString& path,
                                         TModelFileReader reader, const TOpenInput& input,
                                         const TInputContext& context, Prompts& prompts);

// The command-line file, and the open command once its file is chosen: `path` read whole
// (OpenModelPath), then `show` (with no save) and the document takes the model shown. The
// title line shows the file's name.
TOpenCommandOutcome OpenModelFileCommand(Project& project, TModelDocument& document,
                                         const QString& path, const TOpenInput& input,
                                         const TInputContext& context, Prompts& prompts,
                                         const TShowOpened& show);

// Abrir1Click: save first, the open dialog, then OpenModelFileCommand; `show` is given the
// save-first's outcome.
TOpenCommandOutcome OpenModelCommand(Project& project, TModelDocument& document,
                                     const TOpenInput& input, const TInputContext& context,
                                     Prompts& prompts, const TShowOpened& show);

// AsHyperBtnTrashClick: save first, ResetToNewModel, then `show` empties the window and the
// document takes the new model.
TNewModelOutcome NewModelCommand(Project& project, TModelDocument& document, Prompts& prompts,
                                 const std::function<void()>& show);

// The save dialog's filter and default extension; the open dialog also offers foreign models.
inline const QString kModelFileFilter = QStringLiteral("*.vmd");
inline const QString kOpenModelFileFilter = QStringLiteral("*.vmd *.smu");
// A chosen name without an extension, or with a foreign model's, gets ".vmd".
QString WithModelExtension(const QString& path);
