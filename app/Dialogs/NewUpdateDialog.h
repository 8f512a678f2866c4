#pragma once

#include "Kit/StartupDialogFrame.h"

// "New Update": "IGNORE" unless the update is urgent, and "UPDATE NOW", which
// opens the download link and leaves the dialog open.
class NewUpdateDialog final : public StartupDialogFrame
{
    Q_OBJECT
public:
    NewUpdateDialog(const QString& textMessage, const QString& priority, const QString& appUrl,
                    QWidget* parent = nullptr);
    ~NewUpdateDialog() override;

    // From the arguments HomeScreenProvider opens it with: "text_msg", "priority", "app_url".
    static NewUpdateDialog* fromArguments(const QVariantMap& arguments);
};
