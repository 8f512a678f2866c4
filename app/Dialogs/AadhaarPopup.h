#pragma once

#include "Kit/IdentityDialogKit.h"

class BusyIndicator;
class HomeScreenProvider;
class QLabel;
class QPushButton;

// The Aadhaar popup: the number again (held from before), "Verify" sends a new
// identity request. Opened from the one-time code popup's "Try Again".
class AadhaarPopup final : public IdentityDialog
{
    Q_OBJECT
public:
    AadhaarPopup(HomeScreenProvider& home, QWidget* window);
    ~AadhaarPopup() override;

    static AadhaarPopup* fromArguments(HomeScreenProvider& home, const QVariantMap& arguments);

private:
    void refresh();
    void verify();

    HomeScreenProvider& m_home;
    IdentityField* m_field;
    QLabel* m_message;
    QPushButton* m_verify;
    BusyIndicator* m_busy;
};
