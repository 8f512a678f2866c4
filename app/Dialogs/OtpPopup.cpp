/*
 * Takes the one-time code and passes it, with the reference id, to the identity part of
 * HomeScreenProvider. The popup keeps no progress of its own: whether a check is running and which
 * message it left are read from the provider on each changed signal, and refresh() turns them into
 * visible or hidden widgets. Submitting and trying again go through the same provider.
 */
#include "OtpPopup.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Provider/HomeScreenProvider.h"
#include "State/RouteArguments.h"
#include "State/TextFieldValue.h"

using namespace IdentityDialogKit;

OtpPopup::OtpPopup(HomeScreenProvider& home, const QString& refId, QWidget* window)
    : IdentityDialog(window), m_home(home), m_refId(refId)
{
    setObjectName(QStringLiteral("OtpPopup"));

    box()->addWidget(iconLabel(Icon::VerifiedUser, 50, kGreen), 0, Qt::AlignHCenter);
    box()->addSpacing(10);
    QLabel* title = text(QStringLiteral("Enter OTP"), 22, Theme::kTextDialogTitle, true);
    title->setAlignment(Qt::AlignCenter);
    box()->addWidget(title);
    box()->addSpacing(20);

    // The field works on the provider's own OTP controller, which is also where submit() reads the
    // code from.
    m_field = new IdentityField(home.identity().otpController(), icon(Icon::Password, 22, Theme::kDialogIcon),
                                QStringLiteral("Enter OTP"), 15);
    m_field->setObjectName(QStringLiteral("otpField"));
    m_field->setDigitsOnly();
    box()->addWidget(m_field);
    box()->addSpacing(10);

    QLabel* sent = text(QStringLiteral("We have sent an OTP to your registered mobile number."), 14, kGrey);
    sent->setAlignment(Qt::AlignCenter);
    box()->addWidget(sent);
    box()->addSpacing(20);

    m_submit = button(QStringLiteral("Submit"));
    m_submit->setObjectName(QStringLiteral("submitButton"));
    connect(m_submit, &QPushButton::clicked, this, &OtpPopup::submit);
    // Return in the field takes the same path as the button, so the checks in submit() cover both.
    connect(m_field->edit(), &QLineEdit::returnPressed, this, &OtpPopup::submit);
    box()->addWidget(m_submit, 0, Qt::AlignHCenter);
    m_busy = new BusyIndicator(nullptr, 36);
    m_busy->setObjectName(QStringLiteral("busyIndicator"));
    m_busy->setColor(kButton);
    box()->addWidget(m_busy, 0, Qt::AlignHCenter);

    m_message = text(QString(), 14, kRed);
    m_message->setObjectName(QStringLiteral("otpMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    box()->addSpacing(10);
    box()->addWidget(m_message);

    m_tryAgain = new QPushButton(QStringLiteral("Try Again"));
    m_tryAgain->setObjectName(QStringLiteral("tryAgainButton"));
    m_tryAgain->setCursor(Qt::PointingHandCursor);
    // An auto-default button in a QDialog can be triggered by Return; without this, Enter in the
    // code field could land on "Try Again".
    m_tryAgain->setAutoDefault(false);
    m_tryAgain->setFlat(true);
    m_tryAgain->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-size: %2px; font-weight: 600;"
                                             " border: none; padding: 6px 12px; background: transparent; }")
                                  .arg(kRed.name())
                                  .arg(AppFont::kBodyPx));
    connect(m_tryAgain, &QPushButton::clicked, this, &OtpPopup::tryAgain);
    box()->addWidget(m_tryAgain, 0, Qt::AlignHCenter);

    connect(&m_home, &HomeScreenProvider::changed, this, &OtpPopup::refresh);
    // Sets the first state by hand, since no changed signal has arrived yet and all the widgets
    // were added as visible.
    refresh();
}

OtpPopup::~OtpPopup() = default;

OtpPopup* OtpPopup::fromArguments(HomeScreenProvider& home, const QVariantMap& arguments)
{
    return new OtpPopup(home, Routes::OtpArguments::fromArguments(arguments).refId, dialogWindow());
}

// Submit and the busy indicator swap places, so one of them shows at a time. The message and "Try
// Again" depend on whether a message is set, not on its text: an empty but present one still
// brings the button.
void OtpPopup::refresh()
{
    m_submit->setVisible(!m_home.identity().otpVerifying());
    m_busy->setVisible(m_home.identity().otpVerifying());
    const auto& message = m_home.identity().otpMessage();
    m_message->setText(message.value_or(QString()));
    m_message->setVisible(message.has_value());
    m_tryAgain->setVisible(message.has_value());
}

void OtpPopup::submit()
{
    // Hiding the button does not stop Return in the field, so a second request during a running
    // one is turned away here.
    if (m_home.identity().otpVerifying())
        return;
    if (m_field->validate())
        m_home.identity().aadhaarVerificationOTP(this, m_refId, m_home.identity().otpController().text());
    m_home.notifyListeners();
}

void OtpPopup::tryAgain()
{
    // Taken before close(), because closing may delete the popup, and m_home must not be read
    // through a deleted object.
    HomeScreenProvider& home = m_home;
    close();
    home.identity().showAadhaarPopup();
}
