#include "exception/exception.h"
#include "ui/Unit1.h"
#include "ui/platform/application.h"
#include "ui/platform/start_up.h"
#include "ui/program_identity.h"

#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char* argv[]) {
    // Before the first Qt object: what the toolkit reads once, when it starts.
    airintake::ui::prepareProcess();
    const std::string programName =
        std::filesystem::path(argc > 0 ? argv[0] : "airintake").filename().string();
    airintake::ui::ignoreUnusableScaleFactor(programName);
    // The program takes no command line: Qt is shown only the program's name,
    // so none of its own options (-reverse, -geometry, -style...) take effect.
    int qtArgc = argc > 0 ? 1 : 0;
    auto displayWatch = std::make_unique<airintake::ui::DisplayWatch>(programName);
    TApplication application(qtArgc, argv);
    displayWatch.reset();
    airintake::ui::giveProgramIdentity(application);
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
