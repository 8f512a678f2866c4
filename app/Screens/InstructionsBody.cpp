/*
 * Lays out ten instruction labels with the status legend among them and fills them from one test
 * row. The labels are made once, in the constructor; after that setTest only swaps their texts,
 * which paragraphs() composes in the same order, so label i shows text i. The legend is not sized
 * by the layout alone: a resize of the body runs fitLegend, which fixes the width from the form
 * and the window and then the height from that width.
 */
#include "InstructionsBody.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "ExamIcons.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/SectionTestModel.h"
#include "StatusLegend.h"

namespace {

template <class T> QString valueText(const std::optional<T>& value)
{
    if (!value)
        return {};
    // The choice is made at compile time because QString::number takes no QString: with an
    // ordinary if, both branches would have to compile for T = QString.
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return QString::number(*value);
}

// Overload resolution prefers this plain function to the template where both fit equally well. A
// missing value again becomes an empty string.
QString valueText(const OptionalText& value)
{
    return value ? *value : QString();
}

} // namespace

InstructionsBody::InstructionsBody(Form form, QWidget* parent)
    : QWidget(parent), m_form(form), m_legend(new StatusLegend(this))
{
    setObjectName(QStringLiteral("InstructionsBody"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 24);
    column->setSpacing(12);

    auto* headingRow = new QHBoxLayout;
    auto* headingLabel = new QLabel(heading(), this);
    headingLabel->setObjectName(QStringLiteral("heading"));
    headingLabel->setFont(AppFont::title(QFont::DemiBold));
    headingLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
    headingRow->addWidget(headingLabel, 1);
    // In the page form m_close keeps its null default, so closeButton() returns null there and
    // callers have to expect it.
    if (form == Form::Dialog) {
        m_close = new QToolButton(this);
        m_close->setObjectName(QStringLiteral("close"));
        m_close->setAutoRaise(true);
        m_close->setIcon(ExamIcons::icon(ExamIcons::Kind::Close, 24, Theme::kTextDark));
        m_close->setIconSize(QSize(24, 24));
        connect(m_close, &QToolButton::clicked, this, &InstructionsBody::closeRequested);
        headingRow->addWidget(m_close);
    }
    column->addLayout(headingRow);

    for (int i = 0; i < 10; ++i) {
        auto* paragraph = new QLabel(this);
        paragraph->setWordWrap(true);
        paragraph->setFont(AppFont::lead());
        paragraph->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextDark)));
        paragraph->setAlignment(i == 0 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
        paragraph->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_paragraphs.append(paragraph);
        column->addWidget(paragraph);
        if (i == 2)
            column->addWidget(m_legend, 0, Qt::AlignLeft);
    }
    column->addStretch(1);
    setTest(SectionTestList{});
}

InstructionsBody::~InstructionsBody() = default;

// A duration of 60 makes the first entry "1. You have 60 minutes to complete the test."; without
// one, the two blanks around it stand next to each other. The blanks belong to the runs, so an
// edited run has to keep its own.
QStringList InstructionsBody::paragraphs(const SectionTestList& test)
{
    const QString duration = valueText(test.mockDuration);
    const QString count = valueText(test.totalQuestions);
    const QString correct = valueText(test.correctMarks);
    const QString wrong = valueText(test.wrongMarks);
    // Each instruction as its runs, joined; the wording stays as the service's
    // other clients show it.
    return {
        QStringLiteral("1. You have") + QStringLiteral(" ") + duration + QStringLiteral(" minutes ") +
            QStringLiteral("to complete the test."),
        QStringLiteral("2. The test contains a total of") + QStringLiteral(" ") + count + QStringLiteral(" ") +
            QStringLiteral("questions."),
        QStringLiteral("3. Click") + QStringLiteral(" on ") +
            QStringLiteral("the most appropriate option to mark it as your answer."),
        QStringLiteral("4. You will be awarded") + QStringLiteral(" ") + correct + QStringLiteral(" ") +
            QStringLiteral("mark for each correct answer."),
        QStringLiteral("5. There is") + QStringLiteral(" ") + wrong + QStringLiteral(" ") +
            QStringLiteral("penalty mark for each wrong answer."),
        QStringLiteral("6. You can change vour answer") + QStringLiteral(" by ") + QStringLiteral("clicking") +
            QStringLiteral(" on ") + QStringLiteral("some other option."),
        QStringLiteral("7. You can unmark your answer") + QStringLiteral(" by ") + QStringLiteral("clicking") +
            QStringLiteral(" on ") + QStringLiteral("the") + QStringLiteral(" \"Clear Response\" ") +
            QStringLiteral("button."),
        QStringLiteral("8. A Number list of all questions appears at the") + QStringLiteral(" right ") +
            QStringLiteral("hand side of the screen. You can access the questions in any") +
            QStringLiteral(" order ") + QStringLiteral("within a section") + QStringLiteral(" or ") +
            QStringLiteral("across sections.") + QStringLiteral(" by ") +
            QStringLiteral("clicking on the question number given on the number list."),
        QStringLiteral("9. You can use rough sheets while taking the test. Do") + QStringLiteral(" not ") +
            QStringLiteral("use calculators, log tables, dictionaries, or any other printed/online reference "
                           "material during the test."),
        QStringLiteral("10. Do not click the button") + QStringLiteral(" \"Submit test\" ") +
            QStringLiteral("before completing the test. A test once submitted cannot be resumed."),
    };
}

void InstructionsBody::setTest(const SectionTestList& test)
{
    const QStringList texts = paragraphs(test);
    // The labels set the bound, but the index also goes into texts, where at(i) would run past the
    // end of a shorter list. An instruction added to paragraphs() shows only if the constructor's
    // loop makes a label for it as well.
    for (int i = 0; i < m_paragraphs.size(); ++i) {
        if (m_paragraphs.at(i)->text() != texts.at(i))
            m_paragraphs.at(i)->setText(texts.at(i));
    }
}

QStringList InstructionsBody::shownParagraphs() const
{
    QStringList texts;
    for (const QLabel* paragraph : m_paragraphs)
        texts.append(paragraph->text());
    return texts;
}

void InstructionsBody::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitLegend();
}

void InstructionsBody::fitLegend()
{
    const QMargins margins = layout()->contentsMargins();
    // With 20 pixels of margin on either side, a body 1000 wide leaves 960. The floor of 100 keeps
    // the result positive while the body is narrower than its margins.
    const int room = qMax(100, width() - margins.left() - margins.right());
    int legendWidth = room;
    if (m_form == Form::Page) {
        // Two thirds of a window wider than 600; the full width otherwise.
        const int windowWidth = window()->width();
        // In a window of 1200 a room of 960 is cut to 800. In a window of 900 the two thirds are
        // 600, but a room of 460 stays 460. At exactly 600 the legend takes the whole room.
        if (windowWidth > 600)
            legendWidth = qMin(room, windowWidth * 2 / 3);
    }
    // A new fixed size makes the layout run again, which can resize the body and lead back here.
    // Comparing first ends that round once the sizes agree.
    if (m_legend->width() != legendWidth)
        m_legend->setFixedWidth(legendWidth);
    // The column asks the legend its height for the column's width, not for
    // the narrower width fixed here, which wraps the meanings onto more lines.
    const int legendHeight = m_legend->heightForWidth(legendWidth);
    // heightForWidth returns -1 for a widget whose height does not depend on its width, and that
    // must not become a fixed height.
    if (legendHeight > 0 && m_legend->height() != legendHeight)
        m_legend->setFixedHeight(legendHeight);
}
