/*
 * Reads two input texts, runs the estimate on them and writes three result texts back, all within
 * one click. The decimal separator reaches each click through a member, filled at construction and
 * refreshed on a locale change.
 */
#include "ui/Unit1.h"

#include "ui/platform/application.h"
#include "ui/platform/decimal_separator.h"

TForm1* Form1 = nullptr;

namespace {

QString toQString(const airintake::ResultText& text) {
    const std::string_view chars = text.view();
    return QString::fromUtf8(chars.data(), static_cast<qsizetype>(chars.size()));
}

} // namespace

TForm1::TForm1(airintake::ui::FormOwner& owner)
    : TForm(owner), m_decimalSeparator(airintake::ui::readUserDecimalSeparator()) {
    // Creates the controls, so it has to run before anything below names one.
    setupUi(this);
    adoptStoredLayout();

    Button1->setOnClick(this, &TForm1::Button1Click);
    Button2->setOnClick(this, &TForm1::Button2Click);

    Edit1->setFocus(Qt::OtherFocusReason);
    // The window is not shown yet, so the focus arrives with its activation, a reason for which
    // TEdit leaves the selection as it is.
    Edit1->selectAll();
}

void TForm1::Button1Click(QObject* /*Sender*/) {
    const airintake::AirIntakeEstimate estimate = airintake::EstimateAirIntake(
        Edit1->text().toStdString(), Edit2->text().toStdString(), m_decimalSeparator);
    for (const std::string& report : estimate.domainErrors) {
        Application->showDomainError(report);
    }
    const airintake::AirIntakeTexts& texts = estimate.texts;
    Edit3->setText(toQString(texts.inletArea));
    Edit4->setText(toQString(texts.inletPair));
    Edit5->setText(toQString(texts.outlet));
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    Close();
}

void TForm1::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    if (event->type() == QEvent::LocaleChange) {
        m_decimalSeparator = airintake::ui::readUserDecimalSeparator();
    }
}
