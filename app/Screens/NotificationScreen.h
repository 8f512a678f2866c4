#pragma once

#include <QFuture>
#include <QWidget>

#include <optional>
#include <vector>

class HomeScreenProvider;
class Navigator;
class QVBoxLayout;

// The notification list, opened by the mobile home page's bell. It shows
// HomeScreenProvider's notifications and busy flag as they change, in the
// desktop or the mobile form; a tap on a notification opens its link.
class NotificationScreen final : public QWidget
{
    Q_OBJECT
public:
    NotificationScreen(HomeScreenProvider& home, Navigator* navigator, QWidget* parent = nullptr);
    ~NotificationScreen() override;

    // "created_at" as "MMM dd, yyyy hh:mm AP" in US English and local time; a
    // text that is not a date-time is shown as it came, an absent one as nothing.
    static QString dateText(const std::optional<QString>& createdAt);
    // Writes the link to the debug output and hands it to the safe link opener.
    static QFuture<void> launchURL(const QString& link);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Entry
    {
        QString message;
        QString date;
        std::optional<QString> link;
        bool operator==(const Entry&) const = default;
    };
    struct View
    {
        bool loading = false;
        bool failed = false;
        bool desktop = false;
        std::vector<Entry> entries;
        int emptyHeight = 0; // the screen height the desktop empty state was sized for
        bool operator==(const View&) const = default;
    };

    View currentView() const;
    void refresh();
    void build(const View& view);

    HomeScreenProvider& m_home;
    QVBoxLayout* m_body;
    QWidget* m_content = nullptr;
    std::optional<View> m_shown;
};
