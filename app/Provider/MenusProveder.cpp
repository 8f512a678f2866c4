#include "MenusProveder.h"

MenusProveder::MenusProveder() = default;

MenusProveder::~MenusProveder() = default;

void MenusProveder::resetStudentData()
{
    // Holds nothing; joins the reset like every state object.
    notifyListeners();
}
