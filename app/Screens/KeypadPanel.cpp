/*
 * Takes a typed answer through on-screen keys or the keyboard and passes it to the session. Both
 * inputs meet in keyPressed, which checks that the question is still the one the keypad was opened
 * on before it calls the session. The field is a read-only mirror: it changes when the answer
 * controller reports new text, not when a key is pressed. A close tap and a change of question
 * both end in finish, but only the tap stores the answer.
 */
#include "KeypadPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ExamIcons.h"
#include "Kit/AppFont.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Provider/ExamClock.h"
#include "Provider/StartTestProvider.h"
#include "SidePanel.h"
#include "State/TextFieldValue.h"

namespace {

constexpr QColor kCard = Theme::kKeypadCard;

} // namespace

// Section, index and question id are recorded here, once, and isBound compares them with the
// session later. The session has to outlive the panel; the clock is held weakly and may go first.
KeypadPanel::KeypadPanel(StartTestProveder& session, ExamClock& clock, QWidget* parent)
    : QWidget(parent), m_session(session), m_clock(&clock), m_section(session.session().currentSection()),
      m_index(session.session().currentIndex()), m_field(new QLineEdit), m_close(new QPushButton)
{
    setObjectName(QStringLiteral("KeypadPanel"));
    setFocusPolicy(Qt::StrongFocus);
    if (const auto* question = session.session().currentQuestion())
        m_questionId = question->id;

    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);

    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("keypadCard"));
    card->setStyleSheet(QStringLiteral("#keypadCard { background: %1; border-radius: %2px; }")
                            .arg(kCard.name())
                            .arg(Theme::kRadiusButton));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* prompt = new QLabel(QStringLiteral("Enter your response using the virtual keyboard below:"), card);
    prompt->setWordWrap(true);
    prompt->setFont(AppFont::body(QFont::Medium));
    prompt->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    header->addWidget(prompt, 1);
    m_close->setParent(card);
    m_close->setObjectName(QStringLiteral("close"));
    m_close->setIcon(ExamIcons::icon(ExamIcons::Kind::Close, 22, Theme::kTextDark));
    m_close->setIconSize(QSize(22, 22));
    m_close->setFlat(true);
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QPushButton::clicked, this, &KeypadPanel::closeTapped);
    header->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(header);

    m_field->setParent(card);
    m_field->setObjectName(QStringLiteral("typed"));
    m_field->setReadOnly(true);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFont(AppFont::headline());
    m_field->setMinimumHeight(48);
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1;"
                                          " border-radius: %2px; color: black; }")
                               .arg(Theme::css(Theme::kFieldBorder))
                               .arg(Theme::kRadiusExam));
    m_field->setText(session.session().typed().answerController().text());
    // The keys typed go to the field: the focus ring stands around it.
    m_field->installEventFilter(this);
    // The card is watched too, because the field's place within the panel also shifts when the
    // card moves and the field itself gets no event for that.
    card->installEventFilter(this);
    column->addWidget(m_field);

    auto* keys = new QGridLayout;
    keys->setSpacing(8);
    const char* digits[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"0", ".", "-"}};
    for (int r = 0; r < 4; ++r) {
        // The grid has six columns so that rows of three and of two both fill it: a digit key
        // spans two columns, each wide key below spans three. The digit "9" (r = 0, c = 2) starts
        // at column 4.
        for (int c = 0; c < 3; ++c)
            keys->addWidget(buildKey(QString::fromLatin1(digits[r][c])), r, c * 2, 1, 2);
    }
    keys->addWidget(buildKey(QStringLiteral("Backspace"), Theme::kDanger, Qt::white), 4, 0, 1, 3);
    keys->addWidget(buildKey(QStringLiteral("Clear All"), Theme::kAccent, Qt::white), 4, 3, 1, 3);
    for (int r = 0; r < 5; ++r)
        keys->setRowStretch(r, 1);
    column->addLayout(keys, 1);
    outer->addWidget(card);
    outer->addStretch(1);

    connect(&session.session().typed().answerController(), &TextFieldValue::textChanged, this,
            [this](const QString& text) { m_field->setText(text); });
    connect(&session, &ChangeNotifier::changed, this, &KeypadPanel::follow);
}

KeypadPanel::~KeypadPanel() = default;

KeypadPanel* KeypadPanel::open(QWidget* window, StartTestProveder& session, ExamClock& clock)
{
    auto* keypad = new KeypadPanel(session, clock);
    auto* panel = new SidePanel(window, keypad, kWidth, false);
    panel->setObjectName(QStringLiteral("keypadSidePanel"));
    // The keypad needs its panel before it opens, since finish dismisses through this pointer. It
    // is a weak one, so a panel already gone is skipped there.
    keypad->m_panel = panel;
    // The card takes the window height divided by 1.3.
    keypad->findChild<QWidget*>(QStringLiteral("keypadCard"))
        ->setFixedHeight(int(window->window()->height() / 1.3));
    panel->open();
    // The panel took the focus as it opened: typing goes to the keypad, and
    // the focus ring stands around the field that shows what is typed.
    keypad->setFocus(Qt::TabFocusReason);
    return keypad;
}

QPushButton* KeypadPanel::buildKey(const QString& label, const QColor& color, const QColor& color2)
{
    auto* button = new QPushButton(label, this);
    // One label serves as the visible text, as the name key() searches for and as the value
    // keyPressed compares. Renaming "Backspace" or "Clear All" in one place alone would break the
    // lookup or send the word to the session as a typed key.
    button->setObjectName(QStringLiteral("key:") + label);
    button->setFont(AppFont::headline());
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %4px;"
                       " border-bottom: 2px solid %5; }"
                       "QPushButton:pressed { background: %3; }")
            .arg(color.name(), color2.name(), color.darker(112).name())
            .arg(Theme::kRadiusExam)
            .arg(Theme::cssRgba(Theme::kShade50)));
    // The keys send nothing, not even the test time.
    connect(button, &QPushButton::clicked, this, [this, label] { keyPressed(label); });
    return button;
}

bool KeypadPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The field's rectangle is mapped to the panel's coordinates again at each move or resize. The
    // event is only observed and goes on to its widget.
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        FocusRing::ringPart(this, QRect(m_field->mapTo(this, QPoint(0, 0)), m_field->size()));
    return QWidget::eventFilter(watched, event);
}

void KeypadPanel::keyPressEvent(QKeyEvent* event)
{
    // An unmatched key leaves the label empty and goes to the base class. The size test on the
    // text matters because contains() is also true for an empty text and for a run such as "12".
    QString label;
    if (event->key() == Qt::Key_Backspace)
        label = QStringLiteral("Backspace");
    else if (event->key() == Qt::Key_Delete)
        label = QStringLiteral("Clear All");
    else if (event->text().size() == 1 && QStringLiteral("0123456789.-").contains(event->text()))
        label = event->text();
    if (label.isEmpty() || !key(label)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    keyPressed(label);
}

QPushButton* KeypadPanel::key(const QString& label) const
{
    return findChild<QPushButton*>(QStringLiteral("key:") + label);
}

SidePanel* KeypadPanel::sidePanel() const
{
    return m_panel;
}

// Section and index alone would not notice another question standing at the same place, so the id
// is compared as well. With no current question, or once finished, the answer is false.
bool KeypadPanel::isBound() const
{
    const auto* question = m_session.session().currentQuestion();
    return !m_finished && question && m_session.session().currentSection() == m_section &&
           m_session.session().currentIndex() == m_index && question->id == m_questionId;
}

void KeypadPanel::keyPressed(const QString& label)
{
    // A key can arrive after the question has changed. It is dropped, and follow closes the panel
    // instead.
    if (!isBound()) {
        follow();
        return;
    }
    if (label == QLatin1String("Backspace"))
        m_session._onBackspace();
    else if (label == QLatin1String("Clear All"))
        m_session._onClear();
    else
        m_session._onKeyPress(label);
}

void KeypadPanel::closeTapped()
{
    if (m_finished)
        return;
    if (m_clock)
        m_clock->callFunction();
    // The binding is tested after the clock call, directly before the store, so that the answer is
    // written only while its own question is still the current one.
    if (isBound())
        m_session.session().typed().storeTypedAnswer();
    finish();
}

void KeypadPanel::follow()
{
    // The question moved on underneath: close without writing anything.
    if (!m_finished && !isBound())
        finish();
}

void KeypadPanel::finish()
{
    // The flag is set before the signal and the dismissal: whatever they trigger may come back
    // through follow or closeTapped, which then do nothing, so closed() is emitted once.
    m_finished = true;
    Q_EMIT closed();
    if (m_panel)
        m_panel->dismiss();
}
