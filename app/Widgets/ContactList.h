#pragma once

#include <QWidget>

#include <optional>

class QVBoxLayout;

// The contact entries of the help and support page, top to bottom: address,
// e-mail, phone, "Follow us" and "For any inquiry". Every value comes from the
// settings (Constant::links); a tap on an entry asks for its link and the page
// decides how to open it.
class ContactList final : public QWidget
{
    Q_OBJECT
public:
    explicit ContactList(QWidget* parent = nullptr);
    ~ContactList() override;

    // The links of the entries, as the settings give them.
    static QString mailLink();     // mailto: and the support e-mail address
    static QString phoneLink();    // the telephone link
    static QString chatLink();     // the messaging chat
    static QString facebookLink(); // the social-media page
    static QString videoLink();    // the video channel
    static QString instagramLink();

Q_SIGNALS:
    void linkRequested(const QString& link);

private:
    void addRow(QVBoxLayout* column, const QString& name, int icon, const QString& shown,
                const std::optional<QString>& link);
};
