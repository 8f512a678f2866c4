#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include "CardDialog.h"
#include "Theme.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TextFieldValue;

// What the three identity verification dialogs share: the white card with a
// 400-wide box, the purple buttons, the icons and the outlined form field.
namespace IdentityDialogKit {

inline const QColor kButton = Theme::kViolet; // 0xFF5340B0
inline constexpr QColor kGreen = Theme::kGreen;
inline constexpr QColor kRed = Theme::kRed;
inline const QColor kGrey = Theme::kGrey;

enum class Icon {
    VerifiedUser, // a shield with a check
    CheckCircle,
    Card,
    Password,
};
QPixmap icon(Icon kind, int size, const QColor& color, qreal devicePixelRatio = 2.0);
QLabel* iconLabel(Icon kind, int size, const QColor& color);

// Size-16 white text on 0xFF5340B0, corner radius 10, 50 across and 12 down.
QPushButton* button(const QString& text);
QLabel* text(const QString& text, int pixelSize, const QColor& color, bool bold = false);

// The window a dialog opened by name covers.
QWidget* dialogWindow();

} // namespace IdentityDialogKit

// The frame of the identity dialogs: centred, white, corner radius 16, a soft
// shadow, and a box 400 wide (narrower only on a narrower window) with 25 on
// every side. A tap beside it or Escape does not close it.
class IdentityDialog : public CardDialog
{
    Q_OBJECT
public:
    explicit IdentityDialog(QWidget* window);
    ~IdentityDialog() override;

protected:
    QVBoxLayout* box() const { return m_box; }

private:
    QVBoxLayout* m_box;
};

// An outlined text field bound to a TextFieldValue: an icon in front, a hint
// of its own size, and "Please enter" under it when validated empty.
class IdentityField final : public QWidget
{
    Q_OBJECT
public:
    IdentityField(TextFieldValue& value, const QPixmap& icon, const QString& hint, int hintPixelSize,
                  QWidget* parent = nullptr);
    ~IdentityField() override;

    QLineEdit* edit() const { return m_edit; }
    // Digits only, at most maxLength of them (0: no limit); numeric keyboard.
    void setDigitsOnly(int maxLength = 0);
    // False, with "Please enter" shown, when the field is empty.
    bool validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showError(const QString& error);
    void restyle();

    QWidget* m_frame;
    QLineEdit* m_edit;
    QLabel* m_error;
};
