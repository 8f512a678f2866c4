/*
 * Shows the session's current question by refilling widgets it keeps, and reports taps and typing
 * as signals without changing the session itself. showSession() brings the content and
 * setWindowWidth() the width; both run placePassage(), which alone decides between stacked and
 * side by side. The constructor makes one of the two typed-answer widgets, depending on the form,
 * and the other pointer stays null, so code outside the constructor tests them before use. Option
 * rows are added when needed and hidden when not, never deleted between questions.
 */
#include "QuestionArea.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "HtmlView.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "OptionRow.h"
#include "Provider/StartTestProvider.h"
#include "State/TextFieldValue.h"

namespace {

// Takes over the view, which is created without a parent: from here on the box owns it and deletes
// it. The style rule names the box, so the white background and the rounded corners are not
// inherited by the view inside.
QWidget* whiteBox(HtmlView* view, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("htmlBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("#htmlBox { background: white; border-radius: %1px; }").arg(Theme::kRadiusExam));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 10);
    view->setParent(box);
    view->setBaseTextSize(16);
    layout->addWidget(view);
    return box;
}

} // namespace

// Members are initialised in the order the header declares them. m_passageRow has to stay declared
// before m_passageLayout and m_divider, which take it as their parent.
QuestionArea::QuestionArea(Form form, QWidget* parent)
    : QWidget(parent), m_form(form), m_passageRow(new QWidget(this)),
      m_passageLayout(new QBoxLayout(QBoxLayout::TopToBottom, m_passageRow)), m_paragraph(new HtmlView),
      m_divider(new QFrame(m_passageRow)), m_question(new HtmlView)
{
    setObjectName(QStringLiteral("QuestionArea"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(form == Form::Desktop ? 16 : 12, 12, form == Form::Desktop ? 16 : 12, 12);
    column->setSpacing(12);

    m_paragraph->setObjectName(QStringLiteral("paragraph"));
    m_question->setObjectName(QStringLiteral("question"));
    m_paragraphBox = whiteBox(m_paragraph, m_passageRow);
    m_questionBox = whiteBox(m_question, m_passageRow);
    m_divider->setFrameShape(QFrame::VLine);
    m_divider->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kFieldBorder)));
    m_passageLayout->setContentsMargins(0, 0, 0, 0);
    m_passageLayout->setSpacing(12);
    m_passageLayout->addWidget(m_paragraphBox, 0, Qt::AlignTop);
    m_passageLayout->addWidget(m_divider);
    m_passageLayout->addWidget(m_questionBox, 0, Qt::AlignTop);
    m_passageLayout->addStretch(1);
    column->addWidget(m_passageRow);

    m_optionsLayout = new QVBoxLayout;
    m_optionsLayout->setSpacing(10);
    column->addLayout(m_optionsLayout);

    if (form == Form::Desktop) {
        m_answerBox = new QLabel(this);
        m_answerBox->setObjectName(QStringLiteral("answerBox"));
        m_answerBox->setFont(AppFont::lead());
        m_answerBox->setMinimumHeight(48);
        m_answerBox->setFixedWidth(320);
        m_answerBox->setCursor(Qt::PointingHandCursor);
        m_answerBox->setStyleSheet(
            QStringLiteral("QLabel { background: white; border: 1px solid %1;"
                           " border-radius: %4px; padding: 8px 12px; color: %2; }"
                           "QLabel:focus { border: 2px solid %3; }")
                .arg(Theme::css(Theme::kBorderStrong), Theme::css(Theme::kTextDark), Theme::css(Theme::kPrimary))
                .arg(Theme::kRadiusExam));
        m_answerBox->setFocusPolicy(Qt::TabFocus); // Space or Enter opens the keypad
        // A QLabel has no clicked signal; eventFilter() turns mouse releases and key presses on it
        // into answerBoxTapped().
        m_answerBox->installEventFilter(this);
        column->addWidget(m_answerBox);
    } else {
        m_answerField = new QPlainTextEdit(this);
        m_answerField->setObjectName(QStringLiteral("answerField"));
        m_answerField->setPlaceholderText(QStringLiteral("Enter"));
        m_answerField->setFont(AppFont::lead());
        m_answerField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Tab goes on to the next control; it is no character of an answer.
        m_answerField->setTabChangesFocus(true);
        // Room for three to five lines plus 16 pixels: with a line spacing of 20 the field is
        // between 76 and 116 high.
        const int line = m_answerField->fontMetrics().lineSpacing();
        m_answerField->setMinimumHeight(3 * line + 16);
        m_answerField->setMaximumHeight(5 * line + 16);
        m_answerField->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; border: 1px solid %1;"
                                                    " border-radius: %3px; padding: 4px; color: %2; }")
                                         .arg(Theme::css(Theme::kBorderStrong), Theme::css(Theme::kTextDark))
                                         .arg(Theme::kRadiusExam));
        // setPlainText() fires textChanged too. The flag keeps text filled in by showSession()
        // from being reported as if the student had typed it.
        connect(m_answerField, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_fillingField)
                Q_EMIT answerTyped(m_answerField->toPlainText());
        });
        column->addWidget(m_answerField);
    }
    column->addStretch(1);
}

QuestionArea::~QuestionArea() = default;

// Accepts the shapes a pending answer can have in JSON: 3 gives 3, 2.7 is cut to 2, and the string
// " 4 " gives 4. A string that is no whole number, such as "4a" or "2.0", gives 0, as do null,
// booleans, arrays and objects.
int QuestionArea::chosenOption(const nlohmann::ordered_json& pending)
{
    if (pending.is_number_integer())
        return int(pending.get<qint64>());
    if (pending.is_number_float())
        return int(pending.get<double>());
    if (pending.is_string()) {
        bool whole = false;
        const int value = QString::fromStdString(pending.get<std::string>()).trimmed().toInt(&whole);
        return whole ? value : 0;
    }
    return 0;
}

void QuestionArea::showSession(const StartTestProveder& session)
{
    // Null when there is no current question; the passage is then hidden and the question text
    // emptied.
    const auto* question = session.session().currentQuestion();
    const QString paragraph = question ? question->paragraph.value_or(QString()) : QString();
    // Has to be set before placePassage() runs, which reads it. An empty passage leaves the old
    // fragment in its view, hidden.
    m_hasParagraph = !paragraph.isEmpty();
    if (m_hasParagraph)
        m_paragraph->setFragment(paragraph);
    m_question->setFragment(question ? question->question.value_or(QString()) : QString());
    placePassage();

    // Just this one type is typed; a question with another type, or with none, shows option rows.
    const bool typed = question && question->questionType.value_or(QString()) == QLatin1String("oneliner");
    const QStringList& options = session.session().options();
    const int shownOptions = typed ? 0 : int(options.size());
    // Rows are only ever added, so after a question with four options one with two hides rows 3
    // and 4 and keeps them for later.
    while (m_options.size() < shownOptions) {
        auto* row = new OptionRow(this);
        // The captured number is the row's fixed place, counted from 1. It stays right when the
        // row is refilled for another question, so the connection is made once.
        const int number = int(m_options.size()) + 1;
        connect(row, &OptionRow::tapped, this, [this, number] { Q_EMIT optionTapped(number); });
        m_optionsLayout->addWidget(row);
        m_options.append(row);
    }
    const int chosen = chosenOption(session.session().currentPendingAnswer());
    for (int i = 0; i < m_options.size(); ++i) {
        OptionRow* row = m_options.at(i);
        row->setVisible(i < shownOptions);
        if (i < shownOptions) {
            row->setFragment(options.at(i));
            // The pending answer counts from 1 and the loop from 0; 0 for "none" therefore matches
            // no row.
            row->setChosen(chosen == i + 1);
        }
    }

    const auto* answer = session.session().currentAnswer();
    if (m_answerBox) {
        m_answerBox->setVisible(typed);
        // Both a missing answer and an answer without an id end up as JSON null here, which shows
        // "Enter" like an empty text does.
        const nlohmann::ordered_json value =
            answer ? answer->answerId.value_or(nlohmann::ordered_json()) : nullptr;
        const QString text = value.is_null() ? QString() : StartTestModel::answerText(value);
        m_answerBox->setText(text.isEmpty() ? QStringLiteral("Enter") : text);
    }
    if (m_answerField) {
        m_answerField->setVisible(typed);
        const QString text = session.session().typed().answerController().text();
        // Filling in the same text again would throw the cursor to the end and clear the undo
        // history, so an unchanged field is left alone.
        if (m_answerField->toPlainText() != text) {
            m_fillingField = true;
            m_answerField->setPlainText(text);
            m_answerField->moveCursor(QTextCursor::End);
            m_fillingField = false;
        }
    }
}

void QuestionArea::setWindowWidth(int width)
{
    // The width starts at 0, so the passage stays stacked until a first width arrives.
    if (width == m_windowWidth)
        return;
    m_windowWidth = width;
    placePassage();
}

bool QuestionArea::showsDivider() const
{
    // isHidden() tells the divider's own state. isVisible() would also be false whenever a parent
    // is not on screen, for example before the window is first shown.
    return !m_divider->isHidden();
}

void QuestionArea::placePassage()
{
    m_paragraphBox->setVisible(m_hasParagraph);
    // Side by side from 1240 wide, each a 2.9th of the window; the line
    // between them only above 1240.
    m_sideBySide = m_form == Form::Desktop && m_hasParagraph && m_windowWidth >= 1240;
    m_divider->setVisible(m_sideBySide && m_windowWidth > 1240);
    if (m_sideBySide) {
        // At 1240 each column is 427 wide, the fraction being cut off, and there is no line yet;
        // at 1600 each is 551 with the line between them.
        const int column = int(m_windowWidth / 2.9);
        m_passageLayout->setDirection(QBoxLayout::LeftToRight);
        m_paragraphBox->setFixedWidth(column);
        m_questionBox->setFixedWidth(column);
    } else {
        m_passageLayout->setDirection(QBoxLayout::TopToBottom);
        // setFixedWidth() sets both the minimum and the maximum, so both are released here;
        // otherwise the boxes would keep their column width after the window narrows.
        m_paragraphBox->setMinimumWidth(0);
        m_paragraphBox->setMaximumWidth(QWIDGETSIZE_MAX);
        m_questionBox->setMinimumWidth(0);
        m_questionBox->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Side by side, AlignTop keeps the shorter box at its own height instead of stretching it to
    // the taller one. Stacked, no alignment lets each box fill its cell.
    m_passageLayout->setAlignment(m_paragraphBox, m_sideBySide ? Qt::AlignTop : Qt::Alignment());
    m_passageLayout->setAlignment(m_questionBox, m_sideBySide ? Qt::AlignTop : Qt::Alignment());
}

QList<OptionRow*> QuestionArea::optionRows() const
{
    QList<OptionRow*> shown;
    for (OptionRow* row : m_options) {
        // Tests the row's own flag for the same reason as showsDivider(), so the list is right
        // before the window is shown.
        if (!row->isHidden())
            shown.append(row);
    }
    return shown;
}

bool QuestionArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_answerBox && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Q_EMIT answerBoxTapped();
        return true;
    }
    if (watched == m_answerBox && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        // Holding the key down sends one signal, not a stream. Other keys pass on to the default
        // handling, so Tab still moves the focus.
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !press->isAutoRepeat()) {
            Q_EMIT answerBoxTapped();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
