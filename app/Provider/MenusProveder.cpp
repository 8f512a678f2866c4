#include "MenusProveder.h"

MenusProveder::MenusProveder() = default;

MenusProveder::~MenusProveder() = default;
