#include "MenueProveder.h"

MenueProveder::MenueProveder() = default;

MenueProveder::~MenueProveder() = default;
