#include "CalculatorPanel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Calculate.h"
#include "Calculator/Calculator2.h"
#include "ExamActions.h"
#include "ExamIcons.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "SidePanel.h"

namespace {

const QColor kBlue = Theme::kPrimary;

QToolButton* iconButton(ExamIcons::Kind kind, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(ExamIcons::icon(kind, 20, Qt::white));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

CalculatorPanel::CalculatorPanel(Form form, ExamActions& actions, int windowWidth, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CalculatorPanel"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(form == Form::Desktop ? 16 : 0, 16, 0, 0);

    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("calculatorCard"));
    card->setStyleSheet(QStringLiteral("#calculatorCard { background: %1; border-radius: %2px; }")
                            .arg(Theme::css(Theme::kCalculatorBackground))
                            .arg(Theme::kRadiusExam));
    card->setFixedWidth(windowWidth > 600 ? 300 : 250);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(8);

    auto* title = new QWidget(card);
    title->setObjectName(QStringLiteral("calculatorTitle"));
    title->setStyleSheet(QStringLiteral("#calculatorTitle { background: %1; border-top-left-radius: %2px;"
                                        " border-top-right-radius: %2px; }")
                             .arg(kBlue.name())
                             .arg(Theme::kRadiusExam));
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(12, 6, 6, 6);
    auto* label = new QLabel(QStringLiteral("Normal Calculator"), title);
    label->setFont(AppFont::poppins(form == Form::Desktop ? 15 : 13, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: white;"));
    titleRow->addWidget(label, 1);
    // The screen may be gone by the time an icon is used (a clock submit).
    auto closing = [this, owner = QPointer<ExamActions>(&actions)] {
        if (owner)
            owner->callFunction();
        Q_EMIT closeRequested();
    };
    if (form == Form::Desktop) {
        QToolButton* minimise = iconButton(ExamIcons::Kind::Minimise, QStringLiteral("minimise"), title);
        connect(minimise, &QToolButton::clicked, this, closing);
        titleRow->addWidget(minimise);
    }
    QToolButton* close = iconButton(ExamIcons::Kind::Close, QStringLiteral("close"), title);
    connect(close, &QToolButton::clicked, this, closing);
    titleRow->addWidget(close);
    column->addWidget(title);

    m_calculator = form == Form::Desktop ? new Calculator(card) : new Calculator2(card);
    column->addWidget(m_calculator);
    outer->addWidget(card, 0, Qt::AlignTop | Qt::AlignHCenter);
    outer->addStretch(1);
}

CalculatorPanel::~CalculatorPanel() = default;

void CalculatorPanel::keyPressEvent(QKeyEvent* event)
{
    // A key that an icon in focus has no use for.
    if (m_calculator->typeKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

SidePanel* CalculatorPanel::sidePanel() const
{
    return m_panel;
}

CalculatorPanel* CalculatorPanel::open(Form form, QWidget* window, ExamActions& actions)
{
    QWidget* top = window->window();
    auto* content = new CalculatorPanel(form, actions, top->width());
    auto* panel = new SidePanel(top, content, form == Form::Desktop ? 450 : 250, true);
    panel->setObjectName(QStringLiteral("calculatorSidePanel"));
    content->m_panel = panel;
    connect(content, &CalculatorPanel::closeRequested, panel, &SidePanel::dismiss);
    panel->open();
    // The panel took the focus as it opened: typing goes to the calculator.
    content->m_calculator->setFocus(Qt::TabFocusReason);
    return content;
}
