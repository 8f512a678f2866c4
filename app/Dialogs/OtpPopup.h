#pragma once

#include "Kit/IdentityDialogKit.h"

class BusyIndicator;
class HomeScreenProvider;
class QLabel;
class QPushButton;

// The one-time code popup of an Aadhaar verification: "Submit" sends the code
// for the reference the identity request returned. A refusal brings "Try
// Again", which goes back to the Aadhaar popup. No close icon.
class OtpPopup final : public IdentityDialog
{
    Q_OBJECT
public:
    OtpPopup(HomeScreenProvider& home, const QString& refId, QWidget* window);
    ~OtpPopup() override;

    // "ref_id": the reference of the identity request.
    static OtpPopup* fromArguments(HomeScreenProvider& home, const QVariantMap& arguments);

private:
    void refresh();
    void submit();
    void tryAgain();

    HomeScreenProvider& m_home;
    QString m_refId;
    IdentityField* m_field;
    QPushButton* m_submit;
    BusyIndicator* m_busy;
    QLabel* m_message;
    QPushButton* m_tryAgain;
};
