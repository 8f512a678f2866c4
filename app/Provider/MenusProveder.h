#pragma once

#include "State/ChangeNotifier.h"

// Registered with the others; no screen looks it up.
class MenusProveder final : public ChangeNotifier
{
    Q_OBJECT
public:
    MenusProveder();
    ~MenusProveder() override;

    // Forgets the signed-in student (sign-out); see StateRegistry.
    void resetStudentData();
};
