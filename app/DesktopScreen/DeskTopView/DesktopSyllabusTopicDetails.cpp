/*
 * Shows three sample cards with fixed texts, of which at most one is open. A tap on a card goes
 * through tapCard, which changes m_expanded, and refresh then rebuilds the cards from that index;
 * a notice from the lecture state rebuilds them too. An open card lists four sample lectures, and
 * their play buttons open CustomAlertDialog, a mock video card laid over the whole window.
 */
#include "DesktopScreen/DeskTopView/DesktopSyllabusTopicDetails.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "OverlayFocus.h"
#include "Provider/LectureProveder.h"
#include "Widgets/LearnHeader.h"
#include "Widgets/RoundBackButton.h"

namespace {

// A clickable frame that holds no state of its own: whether it is open is fixed at construction by
// the style chosen, and a change of state means a new card.
class SampleCard final : public QFrame
{
public:
    SampleCard(bool expanded, std::function<void()> tapped) : m_tapped(std::move(tapped))
    {
        setObjectName(QStringLiteral("sampleCard"));
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        // The selector by object name keeps the border off the labels and divider lines inside the
        // card, since QLabel is a QFrame as well.
        setStyleSheet(expanded ? QStringLiteral("#sampleCard { background: white; border: 2px solid %1;"
                                                " border-radius: %2px; }")
                                     .arg(Theme::css(Theme::kAccent))
                                     .arg(Theme::kRadiusCard)
                               : QStringLiteral("#sampleCard { background: white; border: 1px solid %1;"
                                                " border-radius: %2px; }")
                                     .arg(Theme::css(Theme::kDivider))
                                     .arg(Theme::kRadiusCard));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A press that is dragged off the card and released outside does nothing. The callback
        // comes last because it leads to this card's removal.
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

} // namespace

DesktopSyllabusTopicDetails::DesktopSyllabusTopicDetails(LectureProveder& lectures, QWidget* parent)
    : QWidget(parent), m_lectures(lectures), m_cards(new QVBoxLayout)
{
    setObjectName(QStringLiteral("DesktopSyllabusTopicDetails"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* header = new LearnHeader(QStringLiteral("Topic details"));
    // Back goes one level up, to the topic list, not to the main view.
    connect(header, &LearnHeader::backRequested, this,
            [&lectures = m_lectures] { lectures.changeScreen(QStringLiteral("TopicList")); });
    column->addWidget(header);
    m_cards->setSpacing(10);
    column->addLayout(m_cards);
    column->addStretch(1);
    connect(&m_lectures, &LectureProveder::changed, this, &DesktopSyllabusTopicDetails::refresh);
    refresh();
}

DesktopSyllabusTopicDetails::~DesktopSyllabusTopicDetails() = default;

void DesktopSyllabusTopicDetails::tapCard(int index)
{
    // Tapping the open card closes it, since -1 matches no card; tapping another moves the opening
    // there. With card 1 open, a tap on 1 gives -1 and a tap on 2 gives 2.
    m_expanded = m_expanded == index ? -1 : index;
    refresh();
}

void DesktopSyllabusTopicDetails::refresh()
{
    // A tap gets here from inside a card's own mouse handler and callback, so that card must
    // outlive this call; hence the later removal. The open card survives the rebuild because its
    // index is kept in the page.
    LayoutTools::clear(m_cards, LayoutTools::Removal::Later);
    for (int i = 0; i < 3; ++i) {
        const bool expanded = i == m_expanded;
        // The index is captured by value, as the loop variable is gone by the time of a tap.
        auto* card = new SampleCard(expanded, [this, i] { tapCard(i); });
        auto* layout = new QVBoxLayout(card);
        auto* head = new QHBoxLayout;
        auto* badge = new QLabel(QStringLiteral("✉"));
        badge->setFixedSize(28, 28);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                 .arg(Theme::css(Theme::kBadgeBackground))
                                 .arg(Theme::kRadiusChip));
        head->addWidget(badge);
        auto* name = new QLabel(QStringLiteral("Topic 1 placeholder"));
        name->setFont(AppFont::body(QFont::DemiBold));
        head->addWidget(name, 1);
        if (expanded)
            head->addWidget(new QLabel(QStringLiteral("▲")));
        layout->addLayout(head);
        if (expanded) {
            for (int row = 0; row < 4; ++row) {
                auto* line = new QHBoxLayout;
                auto* text = new QVBoxLayout;
                text->addWidget(new QLabel(QStringLiteral("Lecture 100")));
                text->addWidget(new QLabel(QStringLiteral("🕒 45 Min")));
                line->addLayout(text, 1);
                auto* play = new QPushButton(QStringLiteral("▶"));
                play->setObjectName(QStringLiteral("samplePlay"));
                play->setFixedSize(34, 34);
                // Half the fixed height makes the button round: 34 / 2 gives a radius of 17. The
                // size has to be set first, or height would give another value.
                play->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                                   " border-radius: %2px; }")
                                        .arg(Theme::css(Theme::kAccent))
                                        .arg(play->height() / 2));
                connect(play, &QPushButton::clicked, this, [this] {
                    Api::debugLine(QStringLiteral("object"), QString());
                    // The dialog takes the page's window as its parent, not the card, so a rebuild
                    // of the cards while it is open leaves it alone.
                    auto* dialog = new SyllabusTopicDetailsSample::CustomAlertDialog(this);
                    dialog->setAttribute(Qt::WA_DeleteOnClose);
                    dialog->open();
                });
                line->addWidget(play);
                layout->addLayout(line);
                auto* divider = new QFrame;
                divider->setFrameShape(QFrame::HLine);
                divider->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kBorder)));
                layout->addWidget(divider);
            }
        }
        m_cards->addWidget(card);
    }
}

namespace SyllabusTopicDetailsSample {

// A frameless, see-through dialog as large as the window it covers, with the visible card as a
// child in the middle. The space around the card belongs to the dialog too, which is how
// mousePressEvent gets the clicks beside it.
CustomAlertDialog::CustomAlertDialog(QWidget* over)
    : QDialog(over->window()), m_card(new QFrame(this)),
      m_back(new RoundBackButton(RoundBackButton::Look::DialogDefault, nullptr))
{
    setObjectName(QStringLiteral("sampleVideoCard"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    OverlayFocus::follow(this);
    setAttribute(Qt::WA_TranslucentBackground);
    QWidget* window = over->window();
    setGeometry(window->geometry());
    m_card->setObjectName(QStringLiteral("sampleCardBody"));
    m_card->setStyleSheet(
        QStringLiteral("#sampleCardBody { background: white; border-radius: %1px; }").arg(Theme::kRadiusPanel));
    // A tenth of the window is left free on each side. The position is relative to the dialog, so
    // the window's place on screen plays no part: a 1000 by 800 window gives a card at (100, 80),
    // 800 wide and 640 high.
    m_card->setGeometry(int(window->width() * 0.1), int(window->height() * 0.1), int(window->width() * 0.8),
                        int(window->height() * 0.8));
    auto* column = new QVBoxLayout(m_card);
    auto* top = new QHBoxLayout;
    connect(m_back, &QAbstractButton::clicked, this, &QDialog::reject);
    top->addWidget(m_back);
    top->addStretch(1);
    auto* topic = new QLabel(QStringLiteral("Topic 1 placeholder"));
    topic->setFont(AppFont::body(QFont::Bold));
    top->addWidget(topic);
    auto* bar = new QFrame;
    bar->setFixedSize(2, 18);
    bar->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::css(Theme::kHandle)));
    top->addWidget(bar);
    top->addWidget(new QLabel(QStringLiteral("Lecture 100")));
    column->addLayout(top);
    column->addStretch(1);
    auto* play = new QPushButton(QStringLiteral("▶"));
    // "←" stays the button Enter presses, wherever the focus is but on "▶".
    play->setAutoDefault(false);
    play->setFixedSize(72, 72);
    play->setStyleSheet(
        QStringLiteral("QPushButton { border: 3px solid %1; border-radius: %2px; font-size: 28px; }")
            .arg(Theme::css(Theme::kPrimary))
            .arg(play->height() / 2));
    column->addWidget(play, 0, Qt::AlignCenter);
    column->addStretch(1);
    auto* times = new QHBoxLayout;
    times->addWidget(new QLabel(QStringLiteral("0 Min")));
    times->addStretch(1);
    times->addWidget(new QLabel(QStringLiteral("45 Min")));
    column->addLayout(times);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 45);
    slider->setValue(0);
    slider->setToolTip(QStringLiteral("0 Min"));
    // The sample slider stays at 0 whatever the student does.
    connect(slider, &QSlider::valueChanged, slider, [slider] { slider->setValue(0); });
    column->addWidget(slider);
}

CustomAlertDialog::~CustomAlertDialog() = default;

// Handles plain Enter itself and leaves other keys, such as Escape, to QDialog. The keypad's Enter
// carries KeypadModifier, which is masked out so that it counts as plain; Shift+Enter does not.
// With the slider focused the cast yields null and the back button is clicked, which closes the
// dialog.
void CustomAlertDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // As a dialog's default button takes Enter: the focused button's own,
    // else the back button's.
    auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
    (focused ? focused : m_back)->click();
}

void CustomAlertDialog::mousePressEvent(QMouseEvent* event)
{
    // The event and the card's geometry are both in the dialog's coordinates. With the card at
    // (100, 80), a press at (50, 50) closes the dialog. Presses on the card's bare surface also
    // arrive here, passed up by the frame, and must not close it.
    if (!m_card->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}

} // namespace SyllabusTopicDetailsSample
