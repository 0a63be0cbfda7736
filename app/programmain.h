#pragma once
// The program's main block: the splash, the windows in their order, the event loop.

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
// readings window, whose creation applies the installed default language to both.
TProgramWindows CreateProgramWindows();

// The whole program: returns when the main window closes.
int ProgramMain(int argc, char* argv[]);
