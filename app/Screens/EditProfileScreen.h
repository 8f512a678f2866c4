#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QWidget>

#include <functional>

class AccountField;
class BusyIndicator;
class HomeScreenProvider;
class MenueProveder;
class Navigator;
class PillButton;
class QAbstractButton;
class QCheckBox;
class TextFieldValue;

// Profile editing: first and last name, phone and WhatsApp number, with the
// e-mail shown read-only. The inputs edit the home state object's shared
// profile fields in place and the save is HomeScreenProvider's; the page owns
// only the "Same as mobile number" tick. The desktop form is a pane of the
// shell ("EditProfile"), the mobile form a pushed page under a purple app bar;
// the form follows the desktop rule whenever the page builds.
class EditProfileScreen final : public QWidget
{
    Q_OBJECT
public:
    enum class Field {
        FirstName,
        LastName,
        Email,
        Phone,
        WhatsApp,
    };

    EditProfileScreen(HomeScreenProvider& home, MenueProveder& menu, Navigator* navigator,
                      QWidget* parent = nullptr);
    ~EditProfileScreen() override;

    // The check of one field when "Update Profile" is pressed: the message to
    // show under it, or empty text when it passes.
    static QString check(Field field, const QString& text);

    bool isDesktopForm() const { return m_desktop; }
    AccountField* field(Field field) const;
    QCheckBox* sameAsMobile() const { return m_sameAsMobile; }
    bool sameAsMobileFlag() const { return m_sameAsMobileFlag; }
    PillButton* updateButton() const { return m_update; }
    BusyIndicator* busyIndicator() const { return m_busy; }
    QAbstractButton* backButton() const { return m_back; }

    // "Update Profile": checks every field, shows the messages, and saves when
    // all pass. True when the save was started.
    bool submit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using Check = std::function<QString(const QString&)>;

    // A label over an outlined text input with a hint.
    AccountField* _buildInputField(TextFieldValue& value, const QString& hint, const QString& label, Check check);
    // The same for numbers: the number keyboard, at most 10 characters and a counter.
    AccountField* _buildInputField2(TextFieldValue& value, const QString& hint, const QString& label, Check check);
    // "Email Address", read-only.
    AccountField* _buildInputFieldEmail(TextFieldValue& value, Check check);

    AccountField* bind(AccountField* input, TextFieldValue& value, Check check);
    void build();
    void refresh();
    void goBack();
    void setSameAsMobile(bool ticked);

    HomeScreenProvider& m_home;
    MenueProveder& m_menu;
    Navigator* m_navigator;
    bool m_desktop = false;
    bool m_sameAsMobileFlag = false;
    QPointer<QWidget> m_content;
    QList<QPair<AccountField*, Check>> m_fields;
    QCheckBox* m_sameAsMobile = nullptr;
    PillButton* m_update = nullptr;
    BusyIndicator* m_busy = nullptr;
    QAbstractButton* m_back = nullptr;
};
