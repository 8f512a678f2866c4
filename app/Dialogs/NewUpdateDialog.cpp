#include "NewUpdateDialog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Provider/HomeScreenProvider.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

NewUpdateDialog::NewUpdateDialog(const QString& textMessage, const QString& priority, const QString& appUrl,
                                 QWidget* parent)
    : StartupDialogFrame(QStringLiteral("New Update"), parent)
{
    setObjectName(QStringLiteral("NewUpdateDialog"));
    auto* content = new QLabel(textMessage, this);
    content->setObjectName(QStringLiteral("content"));
    content->setTextFormat(Qt::PlainText);
    content->setWordWrap(true);
    body()->addWidget(content);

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
    state<HomeScreenProvider>().checks().updateDialogClosed();
}

NewUpdateDialog* NewUpdateDialog::fromArguments(const QVariantMap& arguments)
{
    const auto update = Routes::UpdateArguments::fromArguments(arguments);
    return new NewUpdateDialog(update.textMsg, update.priority, update.appUrl);
}
