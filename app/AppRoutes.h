#pragma once

// Registers every page and dialog that operations open by name (Navigator).
// Route names are the pages' class names ("LayoutScreen", "NewLoginScreen").
void registerAppRoutes();
