#include "ui/platform/application.h"

#include "ui/platform/fonts.h"
#include "ui/platform/qt_translations.h"

#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "ui/icons/airintake.xpm"

TApplication* Application = nullptr;

namespace airintake::ui {

ProcessSetup::ProcessSetup() {
    prepareFontRendering();
    // The layout scales itself with the text height of the window font and
    // keeps the window's outer size; Qt's own scaling would grow the whole
    // window instead and leave the text height at that of 96 dpi.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
}

QString programTitle(const QString& executableFileName) {
    const QString stem = executableFileName.section(QChar(u'.'), 0, 0);
    if (stem.isEmpty()) {
        return stem;
    }
    return stem.front() + stem.mid(1).toLower();
}

StartState requestedStartState() {
    const QString request = qEnvironmentVariable("AIRINTAKE_START_STATE");
    if (request == QLatin1String("maximized")) {
        return StartState::Maximized;
    }
    if (request == QLatin1String("minimized")) {
        return StartState::Minimized;
    }
    return StartState::Normal;
}

} // namespace airintake::ui

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_reporter(std::make_unique<airintake::ui::ErrorReporter>()) {
    Application = this;
    m_title = airintake::ui::programTitle(QFileInfo(applicationFilePath()).fileName());
    // From the image compiled in: reading it by name would load every image
    // format plug-in Qt has, which costs start-up time and memory.
    setWindowIcon(QIcon(QPixmap(airintake_xpm)));
    // Ties the window to the installed desktop entry, for the task bar.
    setDesktopFileName(QStringLiteral("airintake"));
    airintake::ui::installFontSubstitutes();
    airintake::ui::installQtTranslations(*this);
    // Closing the main form ends the program, whatever other windows exist.
    setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    DestroyForms();
    Application = nullptr;
}

void TApplication::adoptForm(std::unique_ptr<TForm> form) {
    if (m_mainForm == nullptr) {
        m_mainForm = form.get();
    }
    m_forms.push_back(std::move(form));
}

int TApplication::Run() {
    if (m_mainForm != nullptr) {
        switch (airintake::ui::requestedStartState()) {
        case airintake::ui::StartState::Maximized:
            m_mainForm->showMaximized();
            break;
        case airintake::ui::StartState::Minimized:
            m_mainForm->setAttribute(Qt::WA_ShowWithoutActivating);
            m_mainForm->showMinimized();
            break;
        case airintake::ui::StartState::Normal:
            m_mainForm->show();
            break;
        }
    }
    // The main form may have been closed before the loop started.
    if (m_terminated) {
        return 0;
    }
    return exec();
}

void TApplication::Terminate() {
    m_terminated = true;
    QCoreApplication::exit(0);
}

void TApplication::HandleException(QObject* /*sender*/, const airintake::Exception& error) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    // Nothing to reset before the next event: the estimate keeps no state and
    // raises its errors from flags it checks, not from a trapping unit.
    ShowException(error);
}

void TApplication::ShowException(const airintake::Exception& error) {
    m_reporter->reportException(m_title, QString::fromStdString(error.Message()));
}

void TApplication::ShowDomainError(const std::string& report) {
    m_reporter->reportDomainError(QFileInfo(applicationFilePath()).fileName(),
                                  QString::fromStdString(report));
}

void TApplication::DispatchHandler(QObject* sender, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const airintake::Exception& error) {
        HandleException(sender, error);
    }
}

void TApplication::DestroyForms() {
    m_mainForm = nullptr;
    while (!m_forms.empty()) {
        m_forms.pop_back();
    }
    m_terminated = false;
}

void TApplication::setErrorReporter(std::unique_ptr<airintake::ui::ErrorReporter> reporter) {
    m_reporter = std::move(reporter);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const airintake::Exception& error) {
        HandleException(receiver, error);
        return true;
    }
}
