#pragma once

class CardDialog;
class QLabel;
class QPushButton;
class QString;
class QWidget;

// The Yes/No question card: a title, an optional line under it, and "No" then
// "Yes" as flat primary-coloured buttons at its right foot.
namespace ConfirmDialog {

struct Parts
{
    CardDialog* dialog;
    QPushButton* no;
    QPushButton* yes;
};

// Builds the card over over's window, named name, its buttons prefix + "No"
// and prefix + "Yes"; text may be null. The dialog deletes itself on close and
// "No" rejects it; the caller connects "Yes" and opens it.
Parts build(QWidget* over, const QString& name, const QString& prefix, QLabel* title, QLabel* text);

} // namespace ConfirmDialog
