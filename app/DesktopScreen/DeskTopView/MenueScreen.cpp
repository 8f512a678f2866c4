/*
 * Draws the side menu and passes taps on to the menu state. The constructor stacks the exam
 * selector, the scrolling items and the profile entry, and connects the state's changed signals. A
 * tap calls MenueProveder::select() with the entry's label and then emits tapped(); the look comes
 * back the other way, through refresh(), which reads the current screen and hands the items their
 * highlight, font weight and icon. The item buttons and the kItems table share one order, and
 * refresh() depends on it.
 */
#include "DesktopScreen/DeskTopView/MenueScreen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "PaintedIcon.h"
#include "Provider/AllTestListProveder.h"
#include "Provider/MenueProveder.h"
#include "Widgets/ProfileContainer.h"
#include "Widgets/SelectExamDialog.h"

namespace {

const QColor kMenuColor = Theme::kViolet;
constexpr QColor kHighlight = Theme::kMenuHighlight;
constexpr QColor kDimmedWhite = Theme::kGlow179;

// One menu row. The label is shown and is also what select() receives; the key is compared with
// the current screen, so the two are not interchangeable.
struct ItemSpec
{
    const char* label;
    const char* key;
    const char* iconOn;
    const char* iconOff;
    // Set where the icon files need recolouring: the icon is then painted white in both states.
    bool tintWhite;
};

// refresh() pairs entry i here with m_items[i], so rows may be added or moved here, but the
// buttons must go on being created in this order.
const ItemSpec kItems[] = {
    {"Home", "Home", "assets/images/m_home1.png", "assets/images/m_home2.png", false},
    {"Learn", "NewLecture", "assets/images/m_book1.png", "assets/images/m_book2.png", false},
    {"Test", "Test", "assets/images/m_test1.png", "assets/images/m_test2.png", false},
    {"Analysis", "Analysis", "assets/images/m_any1.png", "assets/images/m_any2.png", false},
    {"My Prep", "MyPrepDesktop", "assets/images/m_preparation2.png", "assets/images/m_preparation1.png", true},
};

// Keeps the image's shape and replaces its colour. A null image is returned as it came, since a
// painter cannot draw on an empty pixmap.
QPixmap tintedWhite(const QPixmap& image)
{
    if (image.isNull())
        return image;
    QPixmap tinted(image.size());
    tinted.setDevicePixelRatio(image.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, image);
    // SourceIn keeps the fill only where the image already has alpha, so transparent parts stay
    // clear and soft edges stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), Qt::white);
    return tinted;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(Theme::cssRgba(Theme::kGlow40)));
    return line;
}

// The profile entry: the initials avatar and "My Profile".
class ProfileEntry final : public QAbstractButton
{
public:
    explicit ProfileEntry(QWidget* parent) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(48);
    }

protected:
    // Paints only the words; the avatar is a child widget that the layout places 12 from the left,
    // and the text starts at 56 to leave room for it.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(Qt::white);
        painter.setFont(AppFont::body(QFont::Medium));
        painter.drawText(QRect(56, 0, width() - 56, height()), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("My Profile"));
    }
};

} // namespace

MenueScreen::MenueScreen(MenueProveder& menu, AllTestListProveder& lists, QWidget* parent)
    : QWidget(parent), m_menu(menu), m_lists(lists), m_examSelector(new ExamSelector(lists, this)),
      m_avatar(nullptr), m_profile(new ProfileEntry(this))
{
    setObjectName(QStringLiteral("MenueScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 18, 14, 12);
    layout->setSpacing(12);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("menuLogo"));
    const QPixmap logoImage = AssetImage::pixmap(QStringLiteral("assets/images/logo5.png"));
    if (!logoImage.isNull())
        logo->setPixmap(logoImage.scaled(192, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo);
    layout->addWidget(divider(this));
    layout->addWidget(m_examSelector);
    connect(m_examSelector, &ExamSelector::clicked, this, &MenueScreen::openExamPicker);
    layout->addWidget(divider(this));

    auto* scroll = ScrollPage::make(this, Theme::scrollAreaBackground(QStringLiteral("transparent")));
    auto* list = new QWidget;
    auto* listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(6);
    // The label is captured by value because the connection outlives this loop.
    for (const ItemSpec& spec : kItems) {
        auto* item = new MenuItemButton(QString::fromLatin1(spec.label), QString::fromLatin1(spec.key), list);
        const QString label = item->text();
        connect(item, &MenuItemButton::clicked, this, [this, label] { tap(label); });
        listLayout->addWidget(item);
        m_items.append(item);
    }
    listLayout->addStretch();
    // The list must be in the scroll area before the code below: setTabOrder() works only within
    // one window, and findChildren() reaches the items only through the scroll area.
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    layout->addWidget(divider(this));
    auto* profileLayout = new QHBoxLayout(m_profile);
    profileLayout->setContentsMargins(12, 0, 0, 0);
    m_avatar = new ProfileContainer(12, 30, 30, m_profile);
    profileLayout->addWidget(m_avatar);
    profileLayout->addStretch();
    connect(m_profile, &QAbstractButton::clicked, this, [this] { tap(QStringLiteral("My Profile")); });
    layout->addWidget(m_profile);

    // Tab goes down the menu as it is read: the selector, the items, the
    // profile entry; the list around the items is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Each call links one pair, so the loop carries the last widget along and the profile entry
    // closes the chain.
    QWidget* before = m_examSelector;
    for (QWidget* item : std::as_const(m_items)) {
        setTabOrder(before, item);
        before = item;
    }
    setTabOrder(before, m_profile);
    // The search is recursive and covers the buttons that exist now. One added later would not
    // react to Enter until it gets the filter too.
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        button->installEventFilter(this);

    connect(&m_menu, &MenueProveder::changed, this, &MenueScreen::refresh);
    // The selector reads the exam name while painting, so a repaint is enough to show a new one.
    connect(&m_lists, &AllTestListProveder::changed, m_examSelector, [this] { m_examSelector->update(); });
    // Needed once by hand, as the items have no icon or highlight until setLook() is called; the
    // avatar must already exist here.
    refresh();
}

MenueScreen::~MenueScreen() = default;

// Fits the image into 24 by 24 with its proportions kept, so a 48 by 24 image becomes 24 by 12. A
// null image stays null, and the item then paints no icon.
QPixmap MenueScreen::showImage(const QString& assetPath)
{
    const QPixmap image = AssetImage::pixmap(assetPath);
    return image.isNull() ? image : image.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Compares the label exactly, with case, and returns null when no item bears it.
MenuItemButton* MenueScreen::item(const QString& label) const
{
    for (MenuItemButton* item : m_items) {
        if (item->text() == label)
            return item;
    }
    return nullptr;
}

void MenueScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kMenuColor);
}

// Brings the avatar and the exam name up to date when the menu appears, which includes being shown
// again after a move between shell and drawer.
void MenueScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_avatar->refresh();
    m_examSelector->update();
}

// Makes Enter press a button as Space does. The cast holds because the constructor installs this
// filter on QAbstractButtons alone.
bool MenueScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The Enter key of the number pad carries KeypadModifier, so that one is masked out; with
        // Ctrl, Shift or Alt held the event goes on to the button.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // A held key clicks once: its repeats are swallowed here without another click.
            if (!key->isAutoRepeat())
                static_cast<QAbstractButton*>(watched)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MenueScreen::refresh()
{
    const MenueProveder& menu = m_menu;
    for (int i = 0; i < m_items.size(); ++i) {
        const ItemSpec& spec = kItems[i];
        const QString key = QString::fromLatin1(spec.key);
        // Two separate questions: highlighted decides the background and the icon, while own, an
        // exact match with the current screen, decides the label. An item that is neither gets a
        // regular dimmed label.
        const bool highlighted = menu.isHighlighted(key);
        const bool own = menu.currentScreen() == key;
        // Highlighted only through its group, Learn keeps a bold dimmed label and
        // Test a regular white one.
        bool bold = own;
        bool pureWhite = own;
        if (highlighted && !own) {
            bold = key == QLatin1String("NewLecture");
            pureWhite = key == QLatin1String("Test");
        }
        QPixmap icon = showImage(QString::fromLatin1(highlighted ? spec.iconOn : spec.iconOff));
        if (spec.tintWhite)
            icon = tintedWhite(icon);
        m_items.at(i)->setLook(highlighted, bold, pureWhite, icon);
    }
    m_avatar->refresh();
    m_examSelector->update();
}

// The state changes before the signal goes out. The signal follows even if the tapped entry was
// already current, so LayoutScreen closes its drawer in that case too.
void MenueScreen::tap(const QString& label)
{
    m_menu.select(label);
    Q_EMIT tapped();
}

// open() returns at once, so the dialog lives on the heap and deletes itself when closed. It is
// parented to the window, not to the menu.
void MenueScreen::openExamPicker()
{
    auto* picker = new SelectExamDialog(m_lists, window(), SelectExamDialog::Mode::Picker, true);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->open();
}

MenuItemButton::MenuItemButton(const QString& label, const QString& screenKey, QWidget* parent)
    : QAbstractButton(parent), m_screenKey(screenKey)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

MenuItemButton::~MenuItemButton() = default;

// Stores what paintEvent() reads and asks for a repaint; nothing is drawn here.
void MenuItemButton::setLook(bool highlighted, bool bold, bool pureWhite, const QPixmap& icon)
{
    m_highlighted = highlighted;
    m_bold = bold;
    m_pureWhite = pureWhite;
    m_icon = icon;
    update();
}

QSize MenuItemButton::sizeHint() const
{
    return {180, 46};
}

void MenuItemButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_highlighted ? kHighlight : kMenuColor);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    // At the hinted height of 46 the icon's top is at (46 - 24) / 2 = 11.
    const QRect iconBox(14, (height() - 24) / 2, 24, 24);
    if (!m_icon.isNull())
        painter.drawPixmap(iconBox, m_icon);
    painter.setPen(m_pureWhite ? QColor(Qt::white) : kDimmedWhite);
    painter.setFont(AppFont::bodyLarge(m_bold ? QFont::Bold : QFont::Normal));
    // QRect::right() is the last pixel inside, 37 here, so the text starts at 51; in a button 200
    // wide it gets 143 and ends 6 before the edge.
    painter.drawText(QRect(iconBox.right() + 14, 0, width() - iconBox.right() - 20, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text());
}

ExamSelector::ExamSelector(const AllTestListProveder& lists, QWidget* parent)
    : QAbstractButton(parent), m_lists(lists)
{
    setObjectName(QStringLiteral("ExamSelector"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

ExamSelector::~ExamSelector() = default;

QSize ExamSelector::sizeHint() const
{
    return {180, 42};
}

// The constant is used only when the provider returns no value. A returned but empty name does not
// fall back to it and leads to the prompt. The empty argument may be null; when given, it lets the
// caller tell the prompt from a real name.
QString ExamSelector::shownText(const AllTestListProveder& lists, bool* empty)
{
    const QString name = lists.menuExamName().value_or(Constant::examName);
    if (empty)
        *empty = name.isEmpty();
    // With no exam chosen yet the box asks for one instead of standing empty.
    return name.isEmpty() ? QStringLiteral("Select your exam") : name;
}

void ExamSelector::paintEvent(QPaintEvent*)
{
    bool empty = false;
    const QString shown = shownText(m_lists, &empty);
    const bool chosen = !empty;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kGlow36);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
    const QRectF arrow(width() - 32, (height() - 20) / 2.0, 20, 20);
    PaintedIcon::paint(painter, arrow, PaintedIcon::Kind::ArrowDown, Qt::white);
    painter.setPen(chosen ? QColor(Qt::white) : Theme::kGlow170);
    painter.setFont(AppFont::body(chosen ? QFont::DemiBold : QFont::Normal));
    // Stops the text short of the arrow: at a width of 212 the arrow starts at 180, and the text
    // runs from 14 for 160, ending 6 before it. Longer names are elided to that width.
    const QRect textBox(14, 0, int(arrow.left()) - 20, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(shown, Qt::ElideRight, textBox.width()));
}
