#pragma once

#include <functional>

class CardDialog;
class QWidget;

// The one exit confirmation of the mobile pages: "Exit App", "Do you want to
// exit an App?", "No" closes it, "Yes" ends the app with exit code 0. A click
// beside the card closes it like "No".
namespace ExitAppDialog {

// Opens the dialog over over's window and returns it (it deletes itself on close).
CardDialog* open(QWidget* over);

// What "Yes" runs; ends the event loop with 0 unless a test replaces it.
void setExitHandler(std::function<void(int code)> handler);

} // namespace ExitAppDialog
