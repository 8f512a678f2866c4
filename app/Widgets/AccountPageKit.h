#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>

#include "Kit/Theme.h"

class ProfileContainer;
class QBoxLayout;
class QLabel;
class QPainter;
class QRectF;

// The pieces the desktop and the mobile account page share: the row builder,
// the row icons, the header band with the initials avatar and the two panels
// of rows.
namespace AccountPageKit {

enum class Icon {
    Computer,       // "My Courses"
    AccountBox,     // "Edit profile information"
    LockOutline,    // "Terms & Conditions"
    MessageBubble,  // "Contact us"
    QuestionAnswer, // "FAQ's"
    Bin,            // "Delete Account"
    SignOutArrow,   // "Logout"
};

inline constexpr QColor kRowGrey = Theme::kAccountRowGrey;
inline const QColor kDeleteRed = Theme::kDanger;
inline const QColor kPurple = Theme::kViolet;
inline const QColor kPageGrey = Theme::kAccountBackground;

// A transparent scroll area with a thin rounded scroll bar inside the panel.
inline const QString kScrollStyle =
    QStringLiteral("QScrollArea, QScrollArea > #qt_scrollarea_viewport > QWidget { background: transparent; }");

void paintIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color);

// The row actions, by row. myCourses may be empty: the row is then left out.
struct RowActions
{
    std::function<void()> myCourses;
    std::function<void()> editProfile;
    std::function<void()> terms;
    std::function<void()> contact;
    std::function<void()> faq;
    std::function<void()> deleteAccount;
    std::function<void()> logout;
};

// Adds the two white panels of rows to column.
void addPanels(QBoxLayout* column, const RowActions& actions, QWidget* parent);

// The first name (bold) over the e-mail (smaller, grey), centred.
QWidget* nameBlock(QLabel** name, QLabel** email, int nameSize, int emailSize, QWidget* parent);

} // namespace AccountPageKit

// One account row: an icon and its title, one tap target. text() is the title.
class AccountRow final : public QAbstractButton
{
    Q_OBJECT
public:
    AccountRow(const QString& title, AccountPageKit::Icon icon, const QColor& color, QWidget* parent = nullptr);
    ~AccountRow() override;

    AccountPageKit::Icon icon() const { return m_icon; }
    QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AccountPageKit::Icon m_icon;
    QColor m_color;
    bool m_hovered = false;
};

// The row builder of both account pages: "Delete Account" in red, the others grey.
AccountRow* titelData(const QString& title, AccountPageKit::Icon icon, std::function<void()> onTap,
                      QWidget* parent = nullptr);

// The coloured header band with the initials avatar centred on its lower edge,
// half over the band. The widget is the band's height plus half the avatar.
class AccountBand final : public QWidget
{
    Q_OBJECT
public:
    AccountBand(int bandHeight, int avatarSize, qreal initialsSize, qreal cornerRadius, QWidget* parent = nullptr);
    ~AccountBand() override;

    // An image drawn at the band's right end, scaled to the band's height.
    void setDecoration(const QPixmap& image);
    ProfileContainer* avatar() const { return m_avatar; }
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_bandHeight;
    qreal m_radius;
    QPixmap m_decoration;
    ProfileContainer* m_avatar;
};
