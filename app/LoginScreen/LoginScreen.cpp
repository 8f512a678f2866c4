#include "LoginScreen.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "AccountField.h"
#include "CardDialog.h"
#include "CredentialStore.h"
#include "PreferencesStore.h"
#include "SignInRecord.h"

LoginScreen::LoginScreen(QWidget* parent) : SignInPage(AccountForm::Mobile, parent)
{
    setObjectName(QStringLiteral("LoginScreen"));
    setLogoWidth(120);
    getLoginDetails();
}

LoginScreen::~LoginScreen() = default;

void LoginScreen::getLoginDetails()
{
    emailField()->setText(PreferencesStore::instance().getString(SignInRecord::kEmail).value_or(QString()));
    passwordField()->setText(QString());
    CredentialStore::instance().read(SignInRecord::kPasswordSecret).then(this, [this](const QString& password) {
        passwordField()->setText(password);
    });
}

void LoginScreen::showExitPopup()
{
    auto* dialog = new CardDialog(window(), true);
    dialog->setObjectName(QStringLiteral("exitPopup"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(QStringLiteral("Exit App"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600; color: #1B1F29;"));
    auto* text = new QLabel(QStringLiteral("Do you want to exit an App?"));
    text->setStyleSheet(QStringLiteral("font-size: 15px; color: #3C4250;"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* no = new QPushButton(QStringLiteral("No"));
    auto* yes = new QPushButton(QStringLiteral("Yes"));
    for (QPushButton* button : {no, yes}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { color: #233668; font-size: 15px; padding: 6px 14px; }"));
        buttons->addWidget(button);
    }
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    dialog->setCardContent(content);
    connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(yes, &QPushButton::clicked, dialog, [dialog] {
        dialog->accept();
        QCoreApplication::exit(0);
    });
    dialog->open();
}

void LoginScreen::keyPressEvent(QKeyEvent* event)
{
    // Esc stands for the system's back request on a desktop keyboard.
    if (event->key() == Qt::Key_Escape) {
        showExitPopup();
        return;
    }
    SignInPage::keyPressEvent(event);
}
