#include "estimate/errors.h"
#include "ui/Unit1.h"
#include "ui/platform/application.h"

int main(int argc, char* argv[]) {
    // The program takes no command line: Qt is shown only the program's name,
    // so none of its own options (-reverse, -geometry, -style...) take effect.
    int qtArgc = argc > 0 ? 1 : 0;
    TApplication application(qtArgc, argv);
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const airintake::Exception& error) {
        Application->ShowException(error);
    }
    // The program has nothing to report through its exit code.
    return 0;
}
