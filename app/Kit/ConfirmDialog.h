#pragma once

class CardDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QString;
class QWidget;

// The Yes/No question card: a title, an optional line under it, and "No" then
// "Yes" as flat primary-coloured buttons at its right foot.
namespace ConfirmDialog {

// How the "No" and "Yes" buttons set their text.
enum class Buttons {
    // The style sheet's Poppins at the large body size.
    Sheet,
    // AppFont's large body face in demi-bold.
    DemiBold,
    // As DemiBold, with no border drawn under any state.
    DemiBoldBorderless,
};

// The card's look where it differs from the plain question card.
struct Look
{
    Buttons buttons = Buttons::Sheet;
    // The room under the buttons.
    int bottomMargin = 16;
    // The widest the content grows to; 0 leaves it to the card.
    int maximumWidth = 0;
};

struct Parts
{
    CardDialog* dialog;
    QPushButton* no;
    QPushButton* yes;
};

struct ButtonRow
{
    QHBoxLayout* layout;
    QPushButton* no;
    QPushButton* yes;
};

// Builds the card over over's window, named name, its buttons prefix + "No"
// and prefix + "Yes"; text may be null. The dialog deletes itself on close and
// "No" rejects it; the caller connects "Yes" and opens it.
Parts build(QWidget* over, const QString& name, const QString& prefix, QLabel* title, QLabel* text);

// Lays the question out in dialog, drawn as look says: for a dialog that
// keeps its own state around the question. "No" rejects it; the caller
// connects "Yes".
Parts fill(CardDialog* dialog, const QString& prefix, QLabel* title, QLabel* text, const Look& look);

// The right-aligned "No" then "Yes" row alone, its buttons named noName and
// yesName, under a question laid out by its dialog (a field to fill in).
ButtonRow buttonRow(const QString& noName, const QString& yesName, Buttons buttons);

} // namespace ConfirmDialog
