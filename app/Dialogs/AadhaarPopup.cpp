#include "AadhaarPopup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/Theme.h"
#include "PaintedIcon.h"
#include "Provider/HomeScreenProvider.h"
#include "State/TextFieldValue.h"

using namespace IdentityDialogKit;

AadhaarPopup::AadhaarPopup(HomeScreenProvider& home, QWidget* window) : IdentityDialog(window), m_home(home)
{
    setObjectName(QStringLiteral("AadhaarPopup"));

    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setCursor(Qt::PointingHandCursor);
    close->setAutoRaise(true);
    close->setIcon(QIcon(PaintedIcon::pixmap(PaintedIcon::Kind::Cross, 20, Theme::kDialogClose, 2.0)));
    close->setIconSize(QSize(20, 20));
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 2px; }"));
    connect(close, &QToolButton::clicked, this, &QDialog::close);
    box()->addWidget(close, 0, Qt::AlignRight);

    box()->addWidget(iconLabel(Icon::VerifiedUser, 50, kGreen), 0, Qt::AlignHCenter);
    box()->addSpacing(10);
    QLabel* title = text(QStringLiteral("Identity Verification"), 22, Theme::kTextDialogTitle, true);
    title->setAlignment(Qt::AlignCenter);
    box()->addWidget(title);
    box()->addSpacing(10);
    QLabel* subtitle =
        text(QStringLiteral("To help us serve you better, kindly verify your identity."), 14, kGrey);
    subtitle->setAlignment(Qt::AlignCenter);
    box()->addWidget(subtitle);
    box()->addSpacing(20);

    const QString hint = Constant::isDesktop()
                             ? QStringLiteral("Please enter your Aadhaar Number for KYC verification")
                             : QStringLiteral("Please enter your Aadhaar Number");
    m_field = new IdentityField(home.identity().aadhaarNumberController(),
                                icon(Icon::Card, 22, Theme::kDialogIcon), hint, 10);
    m_field->setObjectName(QStringLiteral("aadhaarField"));
    m_field->setDigitsOnly(12);
    box()->addWidget(m_field);

    m_message = text(QString(), 14, kRed);
    m_message->setObjectName(QStringLiteral("verificationMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    box()->addSpacing(10);
    box()->addWidget(m_message);
    box()->addSpacing(10);

    m_verify = button(QStringLiteral("Verify"));
    m_verify->setObjectName(QStringLiteral("verifyButton"));
    connect(m_verify, &QPushButton::clicked, this, &AadhaarPopup::verify);
    connect(m_field->edit(), &QLineEdit::returnPressed, this, &AadhaarPopup::verify);
    box()->addWidget(m_verify, 0, Qt::AlignHCenter);
    m_busy = new BusyIndicator(nullptr, 36);
    m_busy->setObjectName(QStringLiteral("busyIndicator"));
    m_busy->setColor(kButton);
    box()->addWidget(m_busy, 0, Qt::AlignHCenter);

    connect(&m_home, &HomeScreenProvider::changed, this, &AadhaarPopup::refresh);
    refresh();
}

AadhaarPopup::~AadhaarPopup() = default;

AadhaarPopup* AadhaarPopup::fromArguments(HomeScreenProvider& home, const QVariantMap&)
{
    return new AadhaarPopup(home, dialogWindow());
}

void AadhaarPopup::refresh()
{
    const auto& message = m_home.identity().verificationMessage();
    m_message->setText(message.value_or(QString()));
    m_message->setVisible(message.has_value());
    m_verify->setVisible(!m_home.identity().verifying());
    m_busy->setVisible(m_home.identity().verifying());
}

void AadhaarPopup::verify()
{
    if (m_home.identity().verifying())
        return;
    m_home.identity().submitIdentityForm(this, m_field->validate());
}
