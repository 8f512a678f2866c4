/*
 * Tells the user about an update and hands its link to StartupChecks. The factory unpacks the
 * route arguments, the constructor picks the buttons by priority, and the destructor reports the
 * end of the dialog, so checks must outlive it.
 */
#include "NewUpdateDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Provider/StartupChecks.h"
#include "State/RouteArguments.h"

NewUpdateDialog::NewUpdateDialog(StartupChecks& checks, const QString& textMessage, const QString& priority,
                                 const QString& appUrl, QWidget* parent)
    : StartupDialogFrame(QStringLiteral("New Update"), parent), m_checks(checks)
{
    setObjectName(QStringLiteral("NewUpdateDialog"));
    auto* content = new QLabel(textMessage, this);
    content->setObjectName(QStringLiteral("content"));
    // Plain text keeps markup in the message from being rendered by QLabel's automatic format
    // detection.
    content->setTextFormat(Qt::PlainText);
    content->setWordWrap(true);
    body()->addWidget(content);

    // The match is exact and case-sensitive: "urgent" or an empty priority still gets the IGNORE
    // button.
    if (priority != QLatin1String("Urgent")) {
        QPushButton* ignore = addAction(QStringLiteral("IGNORE"));
        connect(ignore, &QPushButton::clicked, this, &NewUpdateDialog::closeFromButton);
    }
    QPushButton* update = addAction(QStringLiteral("UPDATE NOW"));
    connect(update, &QPushButton::clicked, this, [appUrl] { StartupChecks::launchURL(appUrl); });
}

NewUpdateDialog::~NewUpdateDialog()
{
    // However it goes (IGNORE, or its window closing), a later check may ask again.
    m_checks.updateDialogClosed();
}

NewUpdateDialog* NewUpdateDialog::fromArguments(StartupChecks& checks, const QVariantMap& arguments)
{
    const auto update = Routes::UpdateArguments::fromArguments(arguments);
    return new NewUpdateDialog(checks, update.textMsg, update.priority, update.appUrl);
}
