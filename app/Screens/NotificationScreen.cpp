/*
 * Shows the provider's notifications in a page whose body is replaced as a whole. The provider's
 * changed signal and each resize lead to refresh, which takes a snapshot through currentView and
 * compares it with the one last built. Only a difference reaches build, which puts up the loader,
 * the failure panel, the desktop empty state or the list. Whatever influences the body therefore
 * has to be a member of View, or a change in it would not appear.
 */
#include "Screens/NotificationScreen.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "Provider/HomeScreenProvider.h"
#include "Widgets/BackAppBar.h"
#include "Widgets/ContactIcons.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LoadFailurePanel.h"

namespace {

const QColor kBackground = Theme::kSurfacePale;
const QColor kIndigo = Theme::kViolet;
constexpr QColor kMessage = Theme::kNotificationText;
const QColor kDate = Theme::kTextGreeting;
const QColor kCardBorder = Theme::kOutline;

QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Keeps service text literal: a message such as "<b>Hi</b>" shows its tags, where QLabel's
    // automatic detection would read it as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // The labels lie on top of a card that is itself the button. Letting the mouse through makes a
    // press on the words reach the card.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// One notification: a white card with the bell, the message and the date.
class NotificationRow final : public QAbstractButton
{
public:
    NotificationRow(const QString& message, const QString& date, bool desktop, bool hasLink, QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("notificationRow"));
        // paintEvent does not draw this text; the visible copy is the title label below.
        setText(message);
        setAccessibleName(message);
        // A card without a link is still a button, but it shows the plain arrow, takes no keyboard
        // focus and gets no click handler in build.
        setCursor(hasLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setFocusPolicy(hasLink ? Qt::StrongFocus : Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(14);
        auto* bell = new QLabel(this);
        bell->setObjectName(desktop ? QStringLiteral("bellOutline") : QStringLiteral("bellFilled"));
        bell->setPixmap(ContactIcons::pixmap(
            desktop ? ContactIcons::Kind::BellOutline : ContactIcons::Kind::BellFilled, 26, kIndigo));
        bell->setFixedSize(26, 26);
        bell->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(bell, 0, Qt::AlignTop);

        auto* column = new QVBoxLayout;
        column->setSpacing(6);
        auto* title = textLabel(message, desktop ? AppFont::bodyLarge(QFont::Medium) : AppFont::body(QFont::Bold),
                                kMessage, this);
        title->setObjectName(QStringLiteral("message"));
        // Wrapping makes the card's height depend on its width, which the height-for-width
        // functions below pass on from the layout.
        title->setWordWrap(true);
        column->addWidget(title);
        auto* subtitle = new QHBoxLayout;
        subtitle->setSpacing(6);
        if (desktop) {
            auto* calendar = new QLabel(this);
            calendar->setObjectName(QStringLiteral("calendar"));
            calendar->setPixmap(ContactIcons::pixmap(ContactIcons::Kind::Calendar, 14, kDate));
            calendar->setFixedSize(14, 14);
            calendar->setAttribute(Qt::WA_TransparentForMouseEvents);
            subtitle->addWidget(calendar, 0, Qt::AlignVCenter);
        }
        auto* when = textLabel(date, AppFont::caption(), kDate, this);
        when->setObjectName(QStringLiteral("date"));
        subtitle->addWidget(when, 1, Qt::AlignVCenter);
        column->addLayout(subtitle);
        row->addLayout(column, 1);
    }

    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }

protected:
    // QAbstractButton leaves painting to its subclasses. Only the card is drawn here, with focus
    // shown by the border and a press by the fill; the child labels paint themselves on top.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(hasFocus() ? kIndigo : kCardBorder, 1));
        painter.setBrush(isDown() ? Theme::kVioletHover : Qt::white);
        // A pen 1 wide is centred on its path, so the path is inset by half a pixel. On a card 300
        // wide it runs from 0.5 to 299.5, and the border fills the outermost pixels without being
        // cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

NotificationScreen::NotificationScreen(HomeScreenProvider& home, Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_home(home), m_body(nullptr)
{
    setObjectName(QStringLiteral("NotificationScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new BackAppBar(QStringLiteral("Notifications"), this);
    page->addWidget(bar);
    bar->popPageOnBack(navigator);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    page->addLayout(m_body, 1);

    // m_body has to exist before this point, since refresh builds into it. The direct call below
    // always builds, because m_shown is still empty.
    connect(&m_home, &HomeScreenProvider::changed, this, &NotificationScreen::refresh);
    refresh();
}

NotificationScreen::~NotificationScreen() = default;

QString NotificationScreen::dateText(const std::optional<QString>& createdAt)
{
    if (!createdAt)
        return {};
    const QString text = createdAt->trimmed();
    // The form with milliseconds is tried first, then plain ISO. Text that neither can read, such
    // as "yesterday", is returned without its outer spaces.
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        return text;
    // A zone in the text is converted to local time; none means local already.
    if (moment.timeSpec() != Qt::LocalTime)
        moment = moment.toLocalTime();
    // The fixed locale keeps month names in English whatever the system language. AP turns hh into
    // a 12-hour value: 14:07 on 5 March 2024 becomes "Mar 05, 2024 02:07 PM".
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(moment, QStringLiteral("MMM dd, yyyy hh:mm AP"));
}

QFuture<void> NotificationScreen::launchURL(const QString& link)
{
    Api::debugLine({}, link);
    return Constant::launchUrlData(link);
}

// The early returns leave the remaining members at their defaults. Two snapshots taken while
// loading are thus equal whatever the provider's data holds, and the loader is not rebuilt. The
// desktop flag is set before them, so a change of form still counts.
NotificationScreen::View NotificationScreen::currentView() const
{
    const HomeScreenProvider& home = m_home;
    View view;
    view.loading = home.isLoading();
    view.desktop = Constant::isDesktop();
    if (view.loading)
        return view;
    view.failed = home.data().notificationsFailed();
    if (view.failed)
        return view;
    // A missing message becomes an empty one, so the notification still gets its card. A missing
    // link stays absent, which is what makes the card inactive later.
    for (const auto& notification : home.data().notifications())
        view.entries.push_back({notification.message.value_or(QString()), dateText(notification.createdAt),
                                notification.redirectUrl});
    // The height is recorded only for the desktop empty state and is 0 otherwise. A window growing
    // from 800 to 801 therefore rebuilds that state, while a filled list with the same entries
    // compares equal and keeps its scroll position.
    if (view.desktop && view.entries.empty())
        view.emptyHeight = window() ? window()->height() : height();
    return view;
}

void NotificationScreen::refresh()
{
    View view = currentView();
    // Only a change the student can see rebuilds the body.
    if (m_shown && *m_shown == view)
        return;
    // The snapshot is moved into m_shown only after build has read it; the other order would build
    // from an emptied view.
    build(view);
    m_shown = std::move(view);
}

void NotificationScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The desktop empty state is sized by the screen height.
    refresh();
}

// Takes down the old body first, then leaves m_content pointing at exactly one new body, which
// goes into m_body at the end.
void NotificationScreen::build(const View& view)
{
    if (m_content) {
        // Out of the page at once: a tap or a lookup never reaches the old body.
        m_body->removeWidget(m_content);
        m_content->hide();
        m_content->setParent(nullptr);
        // Deletion waits for the event loop, so a widget whose own click led here can finish
        // handling that click before it is destroyed.
        m_content->deleteLater();
        m_content = nullptr;
    }
    if (view.loading) {
        m_content = new LoaderScreen(this);
        m_content->setObjectName(QStringLiteral("loader"));
    } else if (view.failed) {
        // Not an empty list: the notifications did not come.
        m_content = new QWidget(this);
        auto* column = new QVBoxLayout(m_content);
        column->setContentsMargins(0, 40, 0, 0);
        // The callback only starts another load. Its outcome reaches the page through the
        // provider's changed signal and refresh, not through this panel.
        column->addWidget(new LoadFailurePanel(
            QStringLiteral("The notifications could not be loaded."), [this] { m_home.loadNotificationsList(); },
            {}, m_content));
        column->addStretch(1);
    } else if (view.entries.empty() && view.desktop) {
        m_content = new QWidget(this);
        m_content->setObjectName(QStringLiteral("empty"));
        auto* column = new QVBoxLayout(m_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new emptyContaner2(view.emptyHeight, m_content), 0, Qt::AlignHCenter);
        column->addStretch(1);
    } else {
        // The mobile form without notifications also comes here, with a row count of 0; the empty
        // state above is for the desktop only.
        auto* scroll = ScrollPage::make(this, Theme::scrollAreaBackground(QStringLiteral("transparent")));
        scroll->setObjectName(QStringLiteral("list"));
        auto* list = new QWidget;
        auto* column = new QVBoxLayout(list);
        const int side = view.desktop ? 24 : 14;
        column->setContentsMargins(side, 14, side, 18);
        column->setSpacing(0);
        // Only the cards in view are made: a list of thousands costs a screenful.
        auto* rows = new LazyRowList(list);
        rows->setObjectName(QStringLiteral("rows"));
        rows->setSpacing(10);
        const bool desktop = view.desktop;
        // The callback holds its own copies of the entries and the form, because rows are made as
        // they are needed, after build has returned. A captured reference to view would then point
        // to a local of refresh that is gone.
        rows->setRows(
            int(view.entries.size()),
            [this, entries = view.entries, desktop](int i, QWidget* parent) {
                const Entry& entry = entries.at(i);
                // The clamps apply to the card alone. View keeps the full strings, so refresh
                // still notices a change in a part the card leaves out.
                auto* row = new NotificationRow(ServiceText::clamp(entry.message, 1000),
                                                ServiceText::clamp(entry.date, 60), desktop,
                                                entry.link.has_value(), parent);
                if (entry.link) {
                    row->setProperty("link", *entry.link);
                    // The handler copies the link, so it does not depend on the entry still
                    // existing when the card is clicked.
                    connect(row, &QAbstractButton::clicked, this, [link = *entry.link] { launchURL(link); });
                }
                return static_cast<QWidget*>(row);
            },
            desktop ? 80 : 76);
        column->addWidget(rows);
        column->addStretch(1);
        // The list already has its layout and contents here. QScrollArea needs the layout in place
        // before setWidget, or the widget may not become visible.
        scroll->setWidget(list);
        m_content = scroll;
    }
    m_body->addWidget(m_content);
    // Shown now rather than on the layout's next pass, so no frame lacks the body.
    m_content->show();
}
