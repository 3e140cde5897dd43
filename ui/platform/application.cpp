#include "ui/platform/application.h"

#include "ui/platform/accessibility.h"
#include "ui/platform/fonts.h"
#include "ui/platform/program_title.h"
#include "ui/platform/qt_translations.h"
#include "ui/platform/settings_change.h"
#include "ui/platform/start_state.h"

#include <QFileInfo>
#include <QWidget>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), m_reporter(std::make_unique<airintake::ui::ErrorReporter>()) {
    Application = this;
    m_title = airintake::ui::programTitle(QFileInfo(applicationFilePath()).fileName());
    airintake::ui::prepareApplicationFont();
    airintake::ui::installQtTranslations(*this);
    airintake::ui::installAccessibleWindows();
    airintake::ui::followSettingChanges(*this);
    // Closing the main form ends the program, whatever other windows exist.
    setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    destroyForms();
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
            // Not on Windows: there Qt turns a show without activating into
            // SW_SHOWNOACTIVATE, which drops the minimised state, while its
            // first minimised show is SW_SHOWMINNOACTIVE and activates nothing.
#ifndef Q_OS_WIN
            m_mainForm->setAttribute(Qt::WA_ShowWithoutActivating);
#endif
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

void TApplication::formClosed(const TForm& form) {
    if (&form == m_mainForm) {
        Terminate();
    }
}

void TApplication::HandleException(const airintake::Exception& error) {
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    // Nothing to reset before the next event: the estimate keeps no state and
    // raises its errors from flags it checks, not from a trapping unit.
    ShowException(error);
}

void TApplication::ShowException(const airintake::Exception& error) {
    m_reporter->reportException(m_title, error);
}

void TApplication::showDomainError(const std::string& report) {
    m_reporter->reportDomainError(QFileInfo(applicationFilePath()).fileName(),
                                  QString::fromStdString(report));
}

void TApplication::destroyForms() {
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
    // Still handled when an error left it: the event went to our code.
    bool handled = true;
    dispatchHandler([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
