#pragma once

#include "State/ChangeNotifier.h"

class OrderDetailsProvider final : public ChangeNotifier
{
    Q_OBJECT
public:
    OrderDetailsProvider();
    ~OrderDetailsProvider() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();
};
