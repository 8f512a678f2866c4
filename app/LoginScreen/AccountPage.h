#pragma once

#include <QWidget>

#include "Account/AccountRules.h"

class Navigator;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The frame every account page shares: a scrolling page with the logo, the
// greeting and the title on top of a column of controls. The desktop form
// puts the column in a white card, as wide as the window below 900 and half
// of it from 900 on; the mobile form keeps it on the page with side margins
// of 150 on screens wider than 600.
class AccountPage : public QWidget
{
    Q_OBJECT
public:
    AccountPage(Navigator* navigator, AccountForm form, const QString& title, QWidget* parent = nullptr);
    ~AccountPage() override;

    AccountForm form() const { return m_form; }
    bool isDesktopForm() const { return m_form == AccountForm::Desktop; }

protected:
    Navigator* navigator() const { return m_navigator; }
    // The column below the title, for the page's fields and links.
    QVBoxLayout* column() const { return m_column; }
    // Mobile side margin on screens of 600 or less (the sign-in page keeps 10).
    void setNarrowMargin(int margin);
    void setLogoWidth(int width);
    // The control that takes the keyboard focus when the page is given it.
    void setInitialFocus(QWidget* widget) { setFocusProxy(widget); }

    void resizeEvent(QResizeEvent* event) override;
    // Mobile pages close on the system's back request (Esc on a keyboard).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyWidthRules(int width);

    Navigator* m_navigator;
    AccountForm m_form;
    QScrollArea* m_scroll;
    QWidget* m_card;
    QVBoxLayout* m_outer;
    QVBoxLayout* m_column;
    QLabel* m_logo;
    int m_narrowMargin = 0;
};
