// The program's entry.
#include "app/programmain.h"

int main(int argc, char* argv[]) {
    return ProgramMain(argc, argv);
}
