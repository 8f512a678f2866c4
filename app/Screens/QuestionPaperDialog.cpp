#include "QuestionPaperDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "AppFont.h"
#include "ExamIcons.h"
#include "ExamWindow.h"
#include "HtmlView.h"
#include "StartTestProvider.h"
#include "StateRegistry.h"
#include "Theme.h"

namespace {

constexpr int kInset = 50;
constexpr int kMargin = 36;

} // namespace

QuestionPaperDialog::QuestionPaperDialog(QWidget* window)
    : CardDialog(window, false), m_scroll(new QScrollArea), m_list(new QWidget), m_rows(new QVBoxLayout(m_list))
{
    setObjectName(QStringLiteral("QuestionPaperDialog"));
    setCardRadius(4);
    // The dialog's own margins are 24; the card adds the rest of the inset.
    layout()->setContentsMargins(kInset, kInset, kInset, kInset);

    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Question Paper:"), sheet);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFont::poppins(18, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: #20272F;"));
    header->addWidget(title, 1);
    auto* close = new QToolButton(sheet);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoRaise(true);
    close->setIcon(ExamIcons::icon(ExamIcons::Kind::Close, 24, QColor(0x20, 0x27, 0x2F)));
    close->setIconSize(QSize(24, 24));
    // Closing sends nothing: the paper is only a view.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    header->addWidget(close);
    column->addLayout(header);

    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("white")));
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    m_rows->addStretch(1);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);
    setCardContent(sheet);

    connect(&state<StartTestProveder>(), &ChangeNotifier::changed, this, &QuestionPaperDialog::refresh);
    refresh();
    fitSheet();
}

QuestionPaperDialog::~QuestionPaperDialog() = default;

QWidget* QuestionPaperDialog::fromRoute(const QVariantMap&)
{
    return new QuestionPaperDialog(examHostWindow());
}

void QuestionPaperDialog::refresh()
{
    const auto& questions = state<StartTestProveder>().questions();
    QStringList texts;
    texts.reserve(questions.size());
    for (const auto& question : questions)
        texts.append(question.question.value_or(QString()));
    if (texts == m_shown)
        return;
    m_shown = texts;

    // Rows are kept where they can be and only refilled, so a redraw with the
    // same list changes nothing and a new section's list reuses the rows.
    while (m_views.size() > texts.size()) {
        QLayoutItem* item = m_rows->takeAt(m_views.size() - 1);
        delete item->widget();
        delete item;
        m_views.removeLast();
    }
    for (int i = 0; i < texts.size(); ++i) {
        if (i == m_views.size()) {
            auto* row = new QWidget(m_list);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(4);
            auto* number = new QLabel(QString::number(i + 1) + QStringLiteral(". "), row);
            number->setObjectName(QStringLiteral("number"));
            number->setFont(AppFont::poppins(16));
            number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            number->setContentsMargins(0, 2, 0, 0);
            line->addWidget(number, 0, Qt::AlignTop);
            auto* view = new HtmlView(row);
            view->setBaseTextSize(16);
            line->addWidget(view, 1, Qt::AlignTop);
            m_rows->insertWidget(i, row);
            m_views.append(view);
        }
        m_views.at(i)->setFragment(texts.at(i));
    }
}

QStringList QuestionPaperDialog::numbers() const
{
    QStringList shown;
    for (const HtmlView* view : m_views)
        shown.append(view->parentWidget()->findChild<QLabel*>(QStringLiteral("number"))->text());
    return shown;
}

QStringList QuestionPaperDialog::fragments() const
{
    QStringList shown;
    for (const HtmlView* view : m_views)
        shown.append(view->fragment());
    return shown;
}

void QuestionPaperDialog::fitSheet()
{
    QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    const QSize room = over ? over->size() : QSize(1280, 720);
    card()->setFixedSize(qMax(200, room.width() - 2 * kInset), qMax(200, room.height() - 2 * kInset));
}

void QuestionPaperDialog::showEvent(QShowEvent* event)
{
    fitSheet();
    CardDialog::showEvent(event);
}

void QuestionPaperDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    CardDialog::keyPressEvent(event);
}
