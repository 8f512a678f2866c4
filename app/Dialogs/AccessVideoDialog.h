#pragma once

#include "CardDialog.h"

// "Access Video": a refused watch report's message (scrollable) and "Ok".
// Neither a click beside it nor Esc closes it; "Ok" emits acknowledged and
// the opener decides what follows.
class AccessVideoDialog final : public CardDialog
{
    Q_OBJECT
public:
    AccessVideoDialog(QWidget* window, const QString& message);
    ~AccessVideoDialog() override;

Q_SIGNALS:
    void acknowledged();
};
