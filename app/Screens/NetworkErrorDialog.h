#pragma once

#include "CardDialog.h"

class QPushButton;

// The warning that answers are waiting to be sent: "Internet Connection
// Lost!" with "Cancel" and "ok", both of which only close it. It closes by
// itself when the test is paused or submitted.
class NetworkErrorDialog final : public CardDialog
{
    Q_OBJECT
public:
    explicit NetworkErrorDialog(QWidget* window);
    ~NetworkErrorDialog() override;

    static QWidget* fromRoute(const QVariantMap& arguments);
    static QString title();
    static QString message();
};
