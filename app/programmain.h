#pragma once
// The program's main block: the splash, the windows in their order, the event loop.

#include <QString>
#include <memory>

class TGraf;
class TFormValores;
class TFormInfo;
class TFormEvalReg;

// The windows of the process, each created once and living until the program ends.
struct TProgramWindows {
    std::unique_ptr<TGraf> graf;
    std::unique_ptr<TFormValores> valores;
    std::unique_ptr<TFormInfo> info;
    std::unique_ptr<TFormEvalReg> evalReg;
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(TProgramWindows&&) noexcept;
};

// Needs the application object. The main window first (so it is the main window), then the
// readings window, whose creation applies the installed default language to both. The main
// window opens `commandLineFile`, when given, once it is first shown. Only the program passes
// its arguments: a test runner's are its own, never a model to open.
TProgramWindows CreateProgramWindows(const QString& commandLineFile = QString());

// The whole program: returns when the main window closes.
int ProgramMain(int argc, char* argv[]);
