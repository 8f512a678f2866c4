#include "AccessBlockedDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "Constant.h"
#include "Kit/Theme.h"
#include "Session/SignOut.h"

AccessBlockedDialog::AccessBlockedDialog(QWidget* parent)
    : StartupDialogFrame(QStringLiteral("Access Blocked"), parent)
{
    setObjectName(QStringLiteral("AccessBlockedDialog"));
    auto* content = new QLabel(message());
    content->setObjectName(QStringLiteral("content"));
    content->setWordWrap(true);
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("white")));
    scroll->setWidget(content);
    scroll->setMinimumHeight(70);
    body()->addWidget(scroll);

    QPushButton* logout = addAction(QStringLiteral("Logout"));
    connect(logout, &QPushButton::clicked, this, [this] {
        SignOut::signOut(SignOut::Reason::BlockedAccount);
        // The sign-in page must not sit under a modal dialog.
        closeFromButton();
    });
}

AccessBlockedDialog::~AccessBlockedDialog() = default;

QString AccessBlockedDialog::message()
{
    return QStringLiteral("You do not have permission to access this app. Please reach out to ") +
           Constant::links.value(QStringLiteral("support_email")) + QStringLiteral(" for assistance.");
}
