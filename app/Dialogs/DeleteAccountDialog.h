#pragma once

#include <QPointer>

#include "CardDialog.h"

class HomeScreenProvider;
class QBoxLayout;
class QLabel;
class QPushButton;

// "We're sorry to see you go!": the account pages' confirmation before the
// account is deleted. Modal; a tap beside it does not close it; Esc does, as
// "No, Take Me Back" does. "Yes, Delete My Account" hands over to
// HomeScreenProvider::deleteAccountDetails and leaves the dialog open: a
// refusal keeps the student here to try again or go back. Once a page covers
// the one that opened it (the sign-in page after a deletion), the dialog
// closes, since a modal card would otherwise block the page now shown.
class DeleteAccountDialog final : public CardDialog
{
    Q_OBJECT
public:
    enum class Form {
        Desktop, // window width / 1.8, slightly larger text
        Mobile,  // the window less 12 at the sides and 24 above and below
    };

    DeleteAccountDialog(HomeScreenProvider& home, QWidget* owner, Form form);
    ~DeleteAccountDialog() override;

    // One bullet line: "• " and the text wrapping beside it.
    static QWidget* _buildBulletPoint(const QString& text, int pixelSize, QWidget* parent = nullptr);

    Form form() const { return m_form; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* deleteButton() const { return m_delete; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitToWindow();

    HomeScreenProvider& m_home;
    Form m_form;
    QPointer<QWidget> m_owner;
    QWidget* m_content;
    QBoxLayout* m_buttons;
    QPushButton* m_back;
    QPushButton* m_delete;
};
