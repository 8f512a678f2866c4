#pragma once

class Navigator;
class QWidget;

// Registers every page and dialog that operations open by name (Navigator).
// Route names are the pages' class names ("LayoutScreen", "NewLoginScreen").
void registerAppRoutes();

// The first page the app shows (ConstentSplashScreen), opening the next one
// through navigator.
QWidget* newSplashScreen(Navigator* navigator);

// The app's root (MyApp), handed the objects it uses.
QWidget* newAppRoot();
