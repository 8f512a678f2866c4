/*
 * Builds one test row from a card: the constructor turns the card into text lines and buttons
 * once, and nothing here updates them afterwards. Each button carries a callback into the flows
 * object, which is held as a plain pointer and so has to outlive the row. Start, Resume and
 * Analyse first pass through noteKeys(), which stores or clears one test id shared by all rows.
 * That id outlives the row, so a list built later can read it and then clear it with
 * forgetKeysStartedTest(). The texts and buttons are kept in creation order for texts(),
 * buttonNames() and tap().
 */
#include "Widgets/TestCardWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "PillButton.h"
#include "Provider/TestCardFlows.h"
#include "Session/SignOut.h"
#include "TickSource.h"
#include "Widgets/ElevatedButtonWidget.h"

namespace {

const QColor kTitle = Theme::kPrimary;
constexpr QColor kText = Theme::kTestCardText;
constexpr QColor kIconCircle = Theme::kTestCardIcon;
const QColor kAccent = Theme::kSplash;
const QColor kFree = Theme::kRightGreen;

// The round test icon: the list image on a light circle; a painted sheet
// when the image is not in the bundle.
class TestIcon final : public QWidget
{
public:
    explicit TestIcon(int size, QWidget* parent) : QWidget(parent)
    {
        setFixedSize(size, size);
        m_image = AssetImage::pixmap(QStringLiteral("assets/images/sms7.png"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kIconCircle);
        painter.drawEllipse(rect());
        // The margins are shares of the circle, so both icon sizes look alike: at 52 px the sides
        // lose 14.04 each and top and bottom 13, which leaves about 24 by 26.
        const QRectF inner =
            QRectF(rect()).adjusted(width() * 0.27, height() * 0.25, -width() * 0.27, -height() * 0.25);
        if (!m_image.isNull()) {
            painter.drawPixmap(inner.toRect(), m_image);
            return;
        }
        painter.setPen(QPen(kAccent, 1.6));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(inner, 2, 2);
        for (int i = 1; i <= 3; ++i) {
            const qreal y = inner.top() + inner.height() * i / 4.0;
            painter.drawLine(QPointF(inner.left() + 3, y), QPointF(inner.right() - 3, y));
        }
    }

private:
    QPixmap m_image;
};

// The small green "Free" badge.
QLabel* freeBadge(QWidget* parent)
{
    auto* badge = new QLabel(QStringLiteral("Free"), parent);
    badge->setObjectName(QStringLiteral("freeBadge"));
    badge->setFont(AppFont::poppins(11, QFont::DemiBold));
    badge->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: %2px;"
                                        " padding: 1px 8px; }")
                             .arg(kFree.name())
                             .arg(Theme::kRadiusExam));
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

// A line of the card: plain text keeps its blanks as given; rich text only
// where a line has a bold label.
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    // The prefix written by bold() decides the format. It is set outright because a label left to
    // itself guesses, and could take a plain service text with tags in it for markup.
    const bool rich = text.startsWith(QLatin1String("<b>"));
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(rich ? Qt::RichText : Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

QString bold(const QString& label, const QString& value)
{
    // Both parts are escaped, so a value such as 5 < 7 shows as written and cannot open a tag in
    // the rich text.
    return QStringLiteral("<b>%1</b>%2").arg(label.toHtmlEscaped(), value.toHtmlEscaped());
}

} // namespace

QString TestCardWidget::desktopLine(const TestCard::Lines& lines)
{
    return lines.desktopLine();
}

TestCardWidget::TestCardWidget(const TestCard& card, Form form, int listType, int courseAccess,
                               TestCardFlows* flows, QWidget* parent)
    : QWidget(parent), m_card(card)
{
    setObjectName(QStringLiteral("TestCard"));
    const bool desktop = form == Form::Desktop;
    // The clock is read once: whatever in the lines depends on the time is fixed as of now and
    // changes only when a new widget is made.
    const TestCard::Lines lines = card.lines(listType, TickSource::current().now());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, desktop ? 14 : 10, 0, 0);
    outer->setSpacing(desktop ? 14 : 10);
    auto* row = new QHBoxLayout;
    row->setSpacing(desktop ? 16 : 10);
    outer->addLayout(row);
    row->addWidget(new TestIcon(desktop ? 52 : 42, this), 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(desktop ? 4 : 2);
    row->addLayout(column, 1);
    const QFont titleFont = AppFont::poppins(desktop ? 16 : 14, QFont::DemiBold);
    const QFont textFont = AppFont::poppins(desktop ? 13 : 12);
    auto addText = [&](const QString& html, const QFont& font, const QColor& color) {
        QLabel* label = textLabel(html, font, color, this);
        column->addWidget(label);
        m_texts.append(label);
    };
    // A title wraps to a few lines at most, however long the service sent it.
    addText(ServiceText::clamp(lines.title), titleFont, kTitle);
    if (desktop) {
        addText(desktopLine(lines), textFont, kText);
        if (lines.releaseDate)
            addText(QStringLiteral("Release Date: ") + *lines.releaseDate + QLatin1Char(' '), textFont, kText);
    } else {
        if (lines.questions)
            addText(*lines.questions + QStringLiteral("Questions"), textFont, kText);
        if (lines.duration)
            addText(*lines.duration, textFont, kText);
        if (lines.score)
            addText(bold(QStringLiteral("score: "), *lines.score), textFont, kText);
        if (lines.percentile)
            addText(bold(QStringLiteral("Percentile: "), *lines.percentile), textFont, kText);
        if (lines.releaseDate)
            addText(bold(QStringLiteral("Release Date: "), *lines.releaseDate + QLatin1Char(' ')), textFont,
                    kText);
    }
    if (lines.free)
        column->addWidget(freeBadge(this), 0, Qt::AlignLeft);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    row->addLayout(buttons);
    // The callbacks run long after the constructor returns, when the card it was given by
    // reference may be gone, so they capture this copy by value.
    const TestCard current = card;
    switch (card.buttons(courseAccess)) {
    case TestCard::Buttons::LockedStart:
        addButton(new ElevatedButtonStartLockWidget(
                      QStringLiteral("Start"), [flows, current] { flows->lockedStart(current); }, this),
                  QStringLiteral("Locked Start"));
        break;
    case TestCard::Buttons::Start:
        addButton(new ElevatedButtonStartWidget(
                      QStringLiteral("Start"),
                      [this, flows, current] {
                          // The press is noted before the flow starts, while the focus is still as
                          // the press left it.
                          noteKeys();
                          flows->start(current);
                      },
                      this),
                  QStringLiteral("Start"));
        break;
    case TestCard::Buttons::Resume:
        addButton(new ElevatedButtonContinueWidget(
                      QStringLiteral("Resume"),
                      [this, flows, current] {
                          noteKeys();
                          flows->resume(current);
                      },
                      this),
                  QStringLiteral("Resume"));
        break;
    case TestCard::Buttons::Ended:
        addButton(new ElevatedButtonReviewWidget(
                      QStringLiteral("Analyse"),
                      [this, flows, current] {
                          noteKeys();
                          flows->analyse(current);
                      },
                      this),
                  QStringLiteral("Analyse"));
        // Review does not call noteKeys(), so an id noted earlier stays as it was.
        addButton(new ElevatedButtonAnayWidget(
                      QStringLiteral("Review test"), [flows, current] { flows->review(current); }, this),
                  QStringLiteral("Review test"));
        break;
    }
    for (const auto& [name, button] : m_buttons)
        buttons->addWidget(button, 0, Qt::AlignVCenter);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(Theme::css(Theme::kTestCardDivider)));
    outer->addWidget(divider);
}

TestCardWidget::~TestCardWidget() = default;

// Only names and records the button; the constructor lays the recorded ones out afterwards, left
// to right in the order added. The name is what tap() looks for.
void TestCardWidget::addButton(QWidget* button, const QString& name)
{
    button->setObjectName(name);
    m_buttons.append({name, button});
}

namespace {

std::optional<int>& keysStarted()
{
    // One slot for the whole program, made on first use. The hook is registered through a second
    // static, whose initialiser runs once, so repeated calls do not add it again.
    static std::optional<int> test;
    // The next student's list has nothing to give back: a test of the same
    // id there is not the one these keys started.
    static const bool forgetsStudent = [] {
        SignOut::addForgetHook([] { test.reset(); });
        return true;
    }();
    Q_UNUSED(forgetsStudent);
    return test;
}

} // namespace

std::optional<int> TestCardWidget::keysStartedTest()
{
    // Gives a copy and leaves the slot filled: the caller that acts on the id has to call
    // forgetKeysStartedTest() itself, or the next reader gets the same test again.
    return keysStarted();
}

void TestCardWidget::forgetKeysStartedTest()
{
    keysStarted().reset();
}

void TestCardWidget::noteKeys() const
{
    // A press without the focus ring clears the slot as well. If the keys started test 7 and the
    // mouse then starts test 9, test 7 must not get the focus on the way back.
    if (FocusRing::isOn(this))
        keysStarted() = m_card.id();
    else
        keysStarted().reset();
}

QStringList TestCardWidget::texts() const
{
    QStringList texts;
    for (const QLabel* label : m_texts) {
        if (label->textFormat() == Qt::PlainText) {
            texts << label->text();
            continue;
        }
        QTextDocument document;
        document.setHtml(label->text());
        texts << document.toPlainText();
    }
    // The badge is not in m_texts, so it is found by its object name and put last, where the card
    // shows it.
    if (findChild<QLabel*>(QStringLiteral("freeBadge")))
        texts << QStringLiteral("Free");
    return texts;
}

QStringList TestCardWidget::buttonNames() const
{
    QStringList names;
    for (const auto& [name, button] : m_buttons)
        names << name;
    return names;
}

bool TestCardWidget::tap(const QString& buttonName)
{
    for (const auto& [name, button] : m_buttons) {
        if (name != buttonName)
            continue;
        // The recorded widget is a holder, so the click goes to the button inside it. A widget of
        // another type is passed over and the search goes on.
        if (auto* tapButton = qobject_cast<TapButtonWidget*>(button)) {
            tapButton->button()->click();
            return true;
        }
    }
    return false;
}
