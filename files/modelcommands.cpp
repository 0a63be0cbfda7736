/*
 * Runs the window's save, save-first, open and new-model commands against a Project and a
 * TModelDocument, with every question, dialog and error going through Prompts. A save passes from
 * SaveModelCommand through SaveContent to Store, and only a store that succeeded changes the
 * project's file names and lets the document take its snapshot. Opening runs SaveFirst, the open
 * dialog, OpenModelFileCommand and then OpenModelPath. OpenModelPath sets ModelFileName or
 * ImportedModelName only once the model has been read and updated. Errors caught here are shown
 * and turned into false, an empty optional or an outcome left at its defaults, so the caller never
 * sees them.
 */
#include "files/modelcommands.h"

#include "engine/samplememory.h"
#include "files/modelimport.h"
#include "platform/errors.h"
#include "texts/messagetable.h"
#include "texts/savechoice.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <new>
#include <tuple>

namespace {

// Stores the text; false with the reason shown when it is refused or cannot be written.
bool Store(const QString& path, const TModelFileContent& content, TInnerTagOrder order,
           Prompts& prompts) {
    // Only VelmoraError is caught here; any other exception passes to the caller. A write that
    // returns false gets its own cannot-create message.
    try {
        if (SaveModelFile(path, content, order)) return true;
        prompts.ShowMessage(TMessageKind::Error, CannotCreateFileText(path));
    } catch (const VelmoraError& e) {
        prompts.ShowMessage(TMessageKind::Error, e.Text());
    }
    return false;
}

} // namespace

QString TitleLineText(const QString& path, bool fullPath) {
    if (path.isEmpty()) return QStringLiteral(" Velmora");
    // For example, "C:/m/a.vmd" gives " Velmora - a.vmd", or the whole path when fullPath is set.
    return QStringLiteral(" Velmora - ") + (fullPath ? path : QFileInfo(path).fileName());
}

QString WithModelExtension(const QString& path) {
    const QFileInfo info(path);
    // For example, "model" becomes "model.vmd".
    if (info.suffix().isEmpty()) return path + QStringLiteral(".vmd");
    // Tagged text never goes under a foreign model's name.
    if (IsForeignModelPath(path))
        return info.dir().filePath(info.completeBaseName() + QStringLiteral(".vmd"));
    // Any other suffix is kept as chosen, so "a.txt" stays "a.txt".
    return path;
}

namespace {

TSaveOutcome SaveContent(Project& project, TSaveCommand command, const TModelFileContent& content,
                         Prompts& prompts) {
    TSaveOutcome outcome;
    const bool save = command == TSaveCommand::Save;
    // The command picks where "Reliability" stands inside each written block.
    const TInnerTagOrder order = save ? TInnerTagOrder::Save : TInnerTagOrder::SaveAs;
    // A Save with a known file stores straight away and leaves the title empty, so the window
    // keeps its caption.
    if (save && !project.ModelFileName.isEmpty()) {
        outcome.saved = Store(project.ModelFileName, content, order, prompts);
        return outcome;
    }
    // A first save after an import suggests the name derived from the foreign model.
    const QString suggested =
        project.ModelFileName.isEmpty() ? project.ImportedModelName : project.ModelFileName;
    const QString path = ChooseSavePath(prompts, kModelFileFilter, suggested, WithModelExtension);
    // An empty path means the dialog was cancelled: nothing is stored and saved stays false.
    if (path.isEmpty()) return outcome;
    if (!Store(path, content, order, prompts)) return outcome;
    // The project takes the new name only after the store succeeded, and the imported name is
    // dropped, so the next Save goes straight to this file.
    project.ModelFileName = path;
    project.ImportedModelName.clear();
    outcome.saved = true;
    // A Save that had to ask for a name shows the full path; a Save As shows the file name only.
    outcome.title = TitleLineText(path, save);
    return outcome;
}

} // namespace

TSaveOutcome SaveModelCommand(Project& project, TSaveCommand command, TModelDocument& document,
                              Prompts& prompts) {
    const TSaveOutcome outcome = SaveContent(project, command, document.Content(), prompts);
    // The snapshot is read from the document again after the store, and only when the save
    // happened, so a failed save leaves the model marked as changed.
    if (outcome.saved) document.Take();
    return outcome;
}

bool SaveFirst(Project& project, TModelDocument& document, Prompts& prompts, TSaveOutcome& saved) {
    // When nothing changed, `saved` keeps its defaults and the action goes on without a question.
    if (!document.Changed()) return true;
    switch (prompts.Ask(Msg(kSlotSaveModel), true)) {
    case TAnswer::Cancel:
        return false;
    case TAnswer::No:
        return true;
    case TAnswer::Yes:
        break;
    }
    try {
        // The save goes through the Save command, so a model with a file name is stored without a
        // dialog.
        saved = SaveModelCommand(project, TSaveCommand::Save, document, prompts);
    } catch (const VelmoraError& e) {
        prompts.ShowMessage(TMessageKind::Error, e.Text());
        return false;
    }
    // Going on after a save that did not happen would lose the model.
    return saved.saved;
}

std::optional<TOpenResult> OpenModelPath(Project& project, const QString& path,
                                         TModelFileReader reader, const TOpenInput& input,
                                         const TInputContext& context, Prompts& prompts) {
    TModelFileContent content;
    try {
        content = ReadModelFile(path, reader);
    } catch (const VelmoraError& e) {
        prompts.ShowMessage(TMessageKind::Error, e.Text());
        // A file that cannot be read leaves the project untouched.
        return std::nullopt;
    }
    TOpenResult result;
    try {
        result = OpenModel(project, content, reader, input, context, prompts);
    } catch (const std::bad_alloc&) {
        // The arrays were sized within the machine's memory; what failed past that leaves the
        // file unopened.
        prompts.ShowMessage(TMessageKind::Error, kOutOfMemory);
        return std::nullopt;
    }
    // A model that does not parse placed no record: the file is not the open project, so a
    // later save must not store the former quantities under its name.
    if (!result.update.updated) return std::nullopt;
    // An imported model has no model file yet: its first save asks for one.
    const bool foreign = IsForeignModelPath(path);
    // Exactly one of the two names is set, and the other is cleared.
    project.ModelFileName = foreign ? QString() : path;
    project.ImportedModelName = foreign ? SuggestedModelFileName(path) : QString();
    return result;
}

TOpenCommandOutcome OpenModelFileCommand(Project& project, TModelDocument& document,
                                         const QString& path, const TOpenInput& input,
                                         const TInputContext& context, Prompts& prompts,
                                         const TShowOpened& show) {
    TOpenCommandOutcome outcome;
    std::optional<TOpenResult> opened =
        OpenModelPath(project, path, TModelFileReader::Full, input, context, prompts);
    if (!opened) return outcome;
    // The opening command itself made no save, so `show` gets the outcome's default, unsaved
    // value.
    show(*opened, outcome.saved);
    // The result is released before the snapshot reads the window's content, so the two large
    // copies are not held at once.
    opened.reset();
    document.Take();
    outcome.opened = true;
    outcome.title = TitleLineText(path, false);
    return outcome;
}

TOpenCommandOutcome OpenModelCommand(Project& project, TModelDocument& document,
                                     const TOpenInput& input, const TInputContext& context,
                                     Prompts& prompts, const TShowOpened& show) {
    TSaveOutcome saved;
    TOpenCommandOutcome outcome;
    // When the answer is Cancel or a wanted save failed, no open dialog is shown.
    if (SaveFirst(project, document, prompts, saved)) {
        const QString path = prompts.OpenFileName(QString(), kOpenModelFileFilter);
        if (!path.isEmpty())
            outcome = OpenModelFileCommand(
                project, document, path, input, context, prompts,
                [&](const TOpenResult& opened, const TSaveOutcome&) { show(opened, saved); });
    }
    // The save-first outcome is returned even when opening was cancelled or failed, so the window
    // can still report a save that happened.
    outcome.saved = saved;
    return outcome;
}

bool SameModel(const TModelFileContent& a, const TModelFileContent& b) {
    // The standard deviation and sensitivity fields are left out of the tuple, so a recomputed
    // figure never counts as a change.
    auto kept = [](const TParameter& p) {
        return std::tie(p.Nombre, p.Unidades, p.Descripcion, p.Distribucion, p.Valor, p.Lecturas,
                        p.ModeExp, p.Par_a, p.Par_b, p.Grados, p.S_pooled, p.df_pooled, p.UsePooled,
                        p.UseDf, p.Reliability, p.ForzarCero, p.Inicializado);
    };
    return a.Titulo == b.Titulo && a.Desc == b.Desc && a.Modelo == b.Modelo &&
           a.Probabilidad == b.Probabilidad && a.Iteraciones == b.Iteraciones &&
           a.Correlated == b.Correlated && a.CorrelWidth == b.CorrelWidth &&
           a.CorrelMatrix == b.CorrelMatrix &&
           std::equal(a.Records.begin(), a.Records.end(), b.Records.begin(), b.Records.end(),
                      [&](const TParameter& x, const TParameter& y) { return kept(x) == kept(y); });
}

TModelFileContent ComparableModelContent(TModelFileContent content) {
    // One empty description line compares equal to no description at all, so {""} and {} count as
    // the same model.
    if (content.Desc == QStringList{QString()}) content.Desc.clear();
    return content;
}

QString FieldTextAsOpened(const QString& text, const QString& placeholder) {
    return text == placeholder ? QString() : text;
}

TNewModelOutcome NewModelCommand(Project& project, TModelDocument& document, Prompts& prompts,
                                 const std::function<void()>& show) {
    TNewModelOutcome outcome;
    // A refused or failed save-first leaves `made` false and the project as it was.
    if (!SaveFirst(project, document, prompts, outcome.saved)) return outcome;
    ResetToNewModel(project);
    // The window is emptied before the snapshot is taken, so the document takes the new model as
    // unchanged.
    show();
    document.Take();
    outcome.made = true;
    return outcome;
}
