/*
 * Shows a single message in a card and waits for OK. The factory unpacks the route's argument map
 * into a string, the constructor stacks icon, message and button into the box the base dialog
 * provides, and OK accepts the dialog.
 */
#include "IdentitySuccessDialog.h"
#include "Kit/Theme.h"
#include "State/RouteArguments.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace IdentityDialogKit;

IdentitySuccessDialog::IdentitySuccessDialog(const QString& message, QWidget* window) : IdentityDialog(window)
{
    setObjectName(QStringLiteral("IdentitySuccessDialog"));
    box()->addWidget(iconLabel(Icon::CheckCircle, 80, kGreen), 0, Qt::AlignHCenter);
    box()->addSpacing(20);
    QLabel* label = text(message, 18, Theme::kTextDialogTitle, true);
    label->setObjectName(QStringLiteral("message"));
    label->setAlignment(Qt::AlignCenter);
    box()->addWidget(label);
    box()->addSpacing(20);
    QPushButton* ok = button(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    box()->addWidget(ok, 0, Qt::AlignHCenter);
}

IdentitySuccessDialog::~IdentitySuccessDialog() = default;

IdentitySuccessDialog* IdentitySuccessDialog::fromArguments(const QVariantMap& arguments)
{
    // Only builds the dialog, placed over the window that dialogWindow() gives; showing it is left
    // to the caller.
    return new IdentitySuccessDialog(Routes::MessageArguments::fromArguments(arguments).message, dialogWindow());
}
