#pragma once
// The program's windows as the start-up creates them, in a product folder of the test's own,
// with scripted prompts.

#include "app/programmain.h"
#include "mainwindow/graf_ui.h"
#include "platform/folders.h"
#include "support/scriptedprompts.h"
#include "texts/messagetable.h"

#include <QTemporaryDir>
#include <memory>
#include <optional>

struct TShellFixture {
    QTemporaryDir folder;
    std::optional<TProgramWindows> windows;
    ScriptedPrompts* prompts = nullptr;

    TShellFixture() {
        SetProductFolderOverride(folder.path() + QStringLiteral("/Velmora"));
        windows.emplace(CreateProgramWindows());
        auto scripted = std::make_unique<ScriptedPrompts>();
        prompts = scripted.get();
        windows->graf->SetPrompts(std::move(scripted));
    }
    ~TShellFixture() {
        windows.reset();
        SetProductFolderOverride(QString());
        MessageTable().Clear();
    }
    TGraf& graf() { return *windows->graf; }
};
