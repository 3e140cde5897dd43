#include "exception/exception.h"
#include "ui/Unit1.h"
#include "ui/platform/application.h"
#include "ui/program_start.h"

int main(int argc, char* argv[]) {
    return airintake::ui::startProgram(argc, argv, [] {
        try {
            Application->Initialize();
            Application->CreateForm(Form1);
            Application->Run();
        } catch (const airintake::Exception& error) {
            Application->ShowException(error);
        }
        // The program has nothing to report through its exit code.
        return 0;
    });
}
