/*
 * Draws the exam calculator and turns clicks and typed keys into labels for CalculatorLogic, which
 * does the arithmetic. Both kinds of input meet in buttonPressed, which passes the label to
 * m_logic and then redraws the two display lines from the texts the logic holds. The label ties
 * the parts together: it is the key's caption, the command the logic receives and, behind "key:",
 * the object name by which key() finds the button. Showing and resizing the widget redraw the
 * lines too, because the text is cut to the width at hand.
 */
#include "Calculate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"

namespace {

const QColor kGrey = Theme::kGrey;
constexpr QColor kRed = Theme::kRed;
constexpr QColor kOrange = Theme::kOrange;
constexpr QColor kGreen = Theme::kGreen;
// Also a marker: buildButton compares a key's colour with this one to choose black text over
// white.
const QColor kWhite(Qt::white);

struct KeySpec
{
    const char* label;
    // A reference, so the colours named in the key table must outlive it, as the constants above
    // do.
    const QColor& colour;
};

} // namespace

Calculator::Calculator(QWidget* parent)
    : Calculator(Sizes{.heightDivisor = 1.6,
                       .expressionSize = 14,
                       .resultSize = 18,
                       .displayGap = 10,
                       .keyLabelSize = 16,
                       .keySpaceH = 6,
                       .keySpaceV = 5,
                       .equalsPadding = 18},
                 parent)
{}

// Shared by the desktop calculator and its compact twin, which differ just in the sizes passed in.
Calculator::Calculator(const Sizes& sizes, QWidget* parent) : QWidget(parent), m_sizes(sizes)
{
    // Strong focus lets a click or Tab bring typing here. The digit keys refuse focus, so clicking
    // one does not take the keyboard away from the calculator.
    setFocusPolicy(Qt::StrongFocus);
    setObjectName(QStringLiteral("Calculator"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto makeLine = [&](int size, QFont::Weight weight) {
        auto* line = new QLabel(this);
        line->setFont(AppFont::poppins(size, weight));
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->setStyleSheet(QStringLiteral("background: white; border-radius: %1px; padding: 5px; color: black;")
                                .arg(Theme::kRadiusTiny));
        // With the Ignored policy below, this stops a long expression from widening the panel: the
        // label takes the width it is given and refreshDisplay cuts the text to fit.
        line->setMinimumWidth(1);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The extra 10 pixels are the style sheet's 5 of padding above and 5 below the text.
        line->setFixedHeight(line->fontMetrics().height() + 10);
        auto* box = new QHBoxLayout;
        box->setContentsMargins(12, 0, 12, m_sizes.displayGap);
        box->addWidget(line);
        column->addLayout(box);
        return line;
    };
    m_expressionLine = makeLine(m_sizes.expressionSize, QFont::Normal);
    m_expressionLine->setObjectName(QStringLiteral("expression"));
    m_resultLine = makeLine(m_sizes.resultSize, QFont::Bold);
    m_resultLine->setObjectName(QStringLiteral("result"));

    // Six rows of the grid; "=" is built apart below, as a full-width seventh row. Renaming a
    // label here also changes what the logic receives and what key() looks for.
    const KeySpec rows[6][4] = {
        {{"MC", kGrey}, {"MR", kGrey}, {"MS", kGrey}, {"M+", kGrey}},
        {{"M-", kGrey}, {"⌫", kRed}, {"C", kRed}, {"±", kGrey}},
        {{"7", kWhite}, {"8", kWhite}, {"9", kWhite}, {"/", kOrange}},
        {{"4", kWhite}, {"5", kWhite}, {"6", kWhite}, {"*", kOrange}},
        {{"1", kWhite}, {"2", kWhite}, {"3", kWhite}, {"-", kOrange}},
        {{"0", kWhite}, {".", kWhite}, {"%", kOrange}, {"+", kOrange}},
    };
    auto* keys = new QGridLayout;
    keys->setContentsMargins(0, 0, 0, 0);
    keys->setHorizontalSpacing(0);
    keys->setVerticalSpacing(0);
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 4; ++c) {
            auto* cell = new QHBoxLayout;
            // The gaps come from these margins, as the grid's own spacing is 0: with a keySpaceH
            // of 6, neighbouring keys stand 12 pixels apart.
            cell->setContentsMargins(m_sizes.keySpaceH, m_sizes.keySpaceV, m_sizes.keySpaceH, m_sizes.keySpaceV);
            cell->addWidget(buildButton(QString::fromUtf8(rows[r][c].label), rows[r][c].colour));
            keys->addLayout(cell, r, c);
        }
        keys->setRowStretch(r, 1);
    }
    for (int c = 0; c < 4; ++c)
        keys->setColumnStretch(c, 1);
    column->addLayout(keys, 1);

    auto* equalsRow = new QHBoxLayout;
    equalsRow->setContentsMargins(6, 6, 6, 6);
    QPushButton* equals = buildButton(QStringLiteral("="), kGreen);
    equals->setFont(AppFont::headline(QFont::Bold));
    // Appended after the common style, so this later rule replaces its 5px padding and leaves the
    // colours and border as they were.
    equals->setStyleSheet(equals->styleSheet() +
                          QStringLiteral("QPushButton { padding: %1px; }").arg(m_sizes.equalsPadding));
    equalsRow->addWidget(equals);
    column->addLayout(equalsRow);

    refreshDisplay();
}

Calculator::~Calculator() = default;

QPushButton* Calculator::buildButton(const QString& label, const QColor& colour)
{
    auto* button = new QPushButton(label, this);
    button->setObjectName(QStringLiteral("key:") + label);
    button->setFont(AppFont::poppins(m_sizes.keyLabelSize, QFont::Bold));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A small minimum lets the keys shrink below the size their captions ask for when the panel is
    // low.
    button->setMinimumSize(10, 10);
    // Digits, operators, C and ⌫ are typed; the memory keys and the sign
    // have no key of their own, so Tab stops at them (Enter or Space press).
    static const QStringList kTabStops{QStringLiteral("MC"), QStringLiteral("MR"), QStringLiteral("MS"),
                                       QStringLiteral("M+"), QStringLiteral("M-"), QStringLiteral("±")};
    button->setFocusPolicy(kTabStops.contains(label) ? Qt::TabFocus : Qt::NoFocus);
    const QColor text = colour == kWhite ? QColor(Qt::black) : QColor(Qt::white);
    // The three-argument arg() fills %1 to %3 in one go; each later arg() takes the lowest number
    // left, so the radius goes to %4 and the border colour to %5. Keep that order when adding a
    // value.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border-radius: %4px; padding: 5px;"
                       " border: none; border-bottom: 2px solid %5; }"
                       "QPushButton:pressed { background: %3; }")
            .arg(colour.name(), text.name(), colour.darker(115).name())
            .arg(Theme::kRadiusButton)
            .arg(Theme::cssRgba(Theme::kShade60)));
    // The label is captured by copy, since the reference passed in may be gone long before the key
    // is clicked.
    connect(button, &QPushButton::clicked, this, [this, label] { buttonPressed(label); });
    return button;
}

// Null when no key has this label; typeKey relies on that.
QPushButton* Calculator::key(const QString& label) const
{
    return findChild<QPushButton*>(QStringLiteral("key:") + label);
}

void Calculator::buttonPressed(const QString& label)
{
    m_logic.buttonPressed(label);
    refreshDisplay();
}

void Calculator::refreshDisplay()
{
    // A long text is cut at its end, so the newest keys of a long expression
    // are out of sight while the expression itself keeps growing.
    auto fit = [](QLabel* line, const QString& text) {
        // Takes off the 5px padding on both sides: 200 pixels of width leave 190 for text, and a
        // width under 10 gives 0 rather than a negative room. The cut starts from the logic's full
        // text, so a wider line shows more again.
        const int room = qMax(0, line->contentsRect().width() - 10);
        line->setText(line->fontMetrics().elidedText(text, Qt::ElideRight, room));
        line->setToolTip(text);
    };
    fit(m_expressionLine, m_logic.expression());
    fit(m_resultLine, m_logic.resultText());
}

void Calculator::followWindowHeight()
{
    // Without a window around it the calculator keeps its own height. Otherwise, with a divisor of
    // 1.6, a window 900 high gives 562, and one 300 high would give 187 and is raised to 200. The
    // height is set on showing, not on later changes of the window.
    if (QWidget* top = window(); top && top != this)
        setFixedHeight(qMax(200, int(top->height() / m_sizes.heightDivisor)));
}

void Calculator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Typing goes to the calculator as soon as it shows.
    setFocus(Qt::TabFocusReason);
    followWindowHeight();
    refreshDisplay();
}

// Translates the key event to a button label and presses it through buttonPressed, without a click
// of the button itself.
bool Calculator::typeKey(const QKeyEvent& event)
{
    QString label;
    switch (event.key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Equal:
        label = QStringLiteral("=");
        break;
    case Qt::Key_Backspace:
        label = QStringLiteral("⌫");
        break;
    case Qt::Key_Delete:
        label = QStringLiteral("C");
        break;
    default: {
        const QString typed = event.text();
        // The size test matters: contains() is true for an empty text, which keys such as Shift
        // send. Going by the typed character rather than the key code makes the number pad and
        // shifted signs work on any keyboard layout. A comma, the decimal sign of some layouts,
        // becomes the point.
        if (typed.size() == 1 && QStringLiteral("0123456789.+-*/%").contains(typed))
            label = typed;
        else if (typed == QStringLiteral(","))
            label = QStringLiteral(".");
        break;
    }
    }
    if (label.isEmpty() || !key(label))
        return false;
    buttonPressed(label);
    return true;
}

void Calculator::keyPressEvent(QKeyEvent* event)
{
    // Keys left over go to QWidget, which ignores them so that they travel on to the parent
    // widget.
    if (!typeKey(*event))
        QWidget::keyPressEvent(event);
}

void Calculator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refreshDisplay();
}
