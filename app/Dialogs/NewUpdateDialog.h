#pragma once

#include "Kit/StartupDialogFrame.h"

class StartupChecks;

// "New Update": "IGNORE" unless the update is urgent, and "UPDATE NOW", which
// opens the download link and leaves the dialog open.
class NewUpdateDialog final : public StartupDialogFrame
{
    Q_OBJECT
public:
    // checks hears when the dialog goes, so that a later check may ask again.
    NewUpdateDialog(StartupChecks& checks, const QString& textMessage, const QString& priority,
                    const QString& appUrl, QWidget* parent = nullptr);
    ~NewUpdateDialog() override;

    // From the arguments HomeScreenProvider opens it with: "text_msg", "priority", "app_url".
    static NewUpdateDialog* fromArguments(StartupChecks& checks, const QVariantMap& arguments);

private:
    StartupChecks& m_checks;
};
