#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPixmap>
#include <QWidget>

class AllTestListProveder;
class ExamSelector;
class MenueProveder;
class MenuItemButton;
class ProfileContainer;
class QLabel;

// The desktop side menu: logo, exam selector, the five navigation items and
// the profile entry. Highlight and exam name follow MenueProveder and
// AllTestListProveder; each item switches the shell's page and, when the
// menu is ready (outside the one-second debounce), starts its page's loads.
class MenueScreen final : public QWidget
{
    Q_OBJECT
public:
    MenueScreen(MenueProveder& menu, AllTestListProveder& lists, QWidget* parent = nullptr);
    ~MenueScreen() override;

    // The 24 x 24 icon of an item.
    static QPixmap showImage(const QString& assetPath);

    // The same as a tap on the item with this label ("Home" ... "My Prep",
    // "My Profile").
    void tap(const QString& label);
    MenuItemButton* item(const QString& label) const;
    ExamSelector* examSelector() const { return m_examSelector; }
    // Opens the exam picker over the window.
    void openExamPicker();

Q_SIGNALS:
    // Any item was tapped; the shell closes its drawer on it.
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Enter on an item does what Space does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    MenueProveder& m_menu;
    AllTestListProveder& m_lists;
    ExamSelector* m_examSelector;
    QList<MenuItemButton*> m_items;
    ProfileContainer* m_avatar;
    QAbstractButton* m_profile;
};

// One navigation item: its icon and label on the menu's colour, or on the
// darker colour while highlighted.
class MenuItemButton final : public QAbstractButton
{
    Q_OBJECT
public:
    MenuItemButton(const QString& label, const QString& screenKey, QWidget* parent = nullptr);
    ~MenuItemButton() override;

    const QString& screenKey() const { return m_screenKey; }
    void setLook(bool highlighted, bool bold, bool pureWhite, const QPixmap& icon);
    bool isHighlighted() const { return m_highlighted; }
    bool isBold() const { return m_bold; }
    bool isPureWhite() const { return m_pureWhite; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_screenKey;
    bool m_highlighted = false;
    bool m_bold = false;
    bool m_pureWhite = false;
    QPixmap m_icon;
};

// The menu's exam selector: the exam's name and a downward arrow in a rounded,
// lightly tinted box.
class ExamSelector final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ExamSelector(const AllTestListProveder& lists, QWidget* parent = nullptr);
    ~ExamSelector() override;

    QSize sizeHint() const override;

    // What the box shows: the chosen exam's name, or a prompt to choose one
    // while none is chosen (then empty, when given, is set to true).
    static QString shownText(const AllTestListProveder& lists, bool* empty = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const AllTestListProveder& m_lists;
};
