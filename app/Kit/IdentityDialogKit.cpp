/*
 * Builds white cards with a drop shadow and the parts that go in them: painted icons, a filled
 * button, wrapped text and an entry field with an error line. IdentityDialog sets up the card and
 * keeps m_box as its column. IdentityField holds its line edit and a TextFieldValue in step both
 * ways: typing writes to the value, and a change of the value writes to the edit. Its border
 * depends on the error line and the focus, so a change of either ends in restyle().
 */
#include "IdentityDialogKit.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include "AppFont.h"
#include "PaintedIcon.h"
#include "State/TextFieldValue.h"
#include "Theme.h"
#include "engine_app.h"

namespace IdentityDialogKit {

namespace {

// The points are fractions of box, so the tick scales with it. The painter keeps the pen and brush
// set here, so a caller draws its fill first.
void drawCheck(QPainter& painter, const QRectF& box, const QColor& color, qreal width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath check;
    check.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
    check.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
    check.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.32);
    painter.drawPath(check);
}

// Every measure is a fraction of r, so one drawing serves any size. The painter's state is not
// restored; each case sets the pen and brush it needs.
void paintIcon(QPainter& painter, const QRectF& r, Icon kind, const QColor& color)
{
    const qreal w = r.width(), h = r.height();
    switch (kind) {
    case Icon::VerifiedUser: {
        QPainterPath shield;
        // Runs from the top point down the right side, through two curves that meet at the bottom,
        // and up the left. The sides mirror each other about 0.5 (0.86 and 0.14, 0.7 and 0.3), so
        // a change to one needs its twin.
        shield.moveTo(r.left() + w * 0.5, r.top() + h * 0.06);
        shield.lineTo(r.left() + w * 0.86, r.top() + h * 0.2);
        shield.lineTo(r.left() + w * 0.86, r.top() + h * 0.46);
        shield.cubicTo(r.left() + w * 0.86, r.top() + h * 0.7, r.left() + w * 0.7, r.top() + h * 0.87,
                       r.left() + w * 0.5, r.top() + h * 0.95);
        shield.cubicTo(r.left() + w * 0.3, r.top() + h * 0.87, r.left() + w * 0.14, r.top() + h * 0.7,
                       r.left() + w * 0.14, r.top() + h * 0.46);
        shield.lineTo(r.left() + w * 0.14, r.top() + h * 0.2);
        shield.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(shield);
        drawCheck(painter, r.adjusted(w * 0.2, h * 0.14, -w * 0.2, -h * 0.1), Qt::white, w * 0.085);
        break;
    }
    case Icon::CheckCircle: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(r.adjusted(w * 0.08, h * 0.08, -w * 0.08, -h * 0.08));
        drawCheck(painter, r.adjusted(w * 0.2, h * 0.2, -w * 0.2, -h * 0.2), Qt::white, w * 0.08);
        break;
    }
    case Icon::Card: {
        const QRectF body = r.adjusted(w * 0.08, h * 0.2, -w * 0.08, -h * 0.2);
        painter.setPen(QPen(color, w * 0.08));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(body, w * 0.08, w * 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRect(
            QRectF(body.left(), body.top() + body.height() * 0.22, body.width(), body.height() * 0.2));
        break;
    }
    case Icon::Password: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (int i = 0; i < 3; ++i) {
            // The centres fall at 0.22, 0.5 and 0.78 of the width, even about the middle.
            const QPointF centre(r.left() + w * (0.22 + 0.28 * i), r.top() + h * 0.42);
            painter.drawEllipse(centre, w * 0.09, w * 0.09);
        }
        painter.drawRect(QRectF(r.left() + w * 0.08, r.top() + h * 0.7, w * 0.84, h * 0.08));
        break;
    }
    }
}

// A line edit whose hint has a text size of its own.
class HintEdit final : public QLineEdit
{
public:
    // The hint is not given to QLineEdit as its placeholder, or the base class would draw it too,
    // at the edit's own text size.
    HintEdit(const QString& hint, int hintPixelSize, QWidget* parent)
        : QLineEdit(parent), m_hint(hint), m_hintPixelSize(hintPixelSize)
    {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLineEdit::paintEvent(event);
        if (!text().isEmpty() || m_hint.isEmpty())
            return;
        QPainter painter(this);
        QFont font = this->font();
        font.setPixelSize(m_hintPixelSize);
        painter.setFont(font);
        painter.setPen(Theme::kGreyText);
        // In an empty edit the cursor stands where text would begin, so the hint starts 3 px after
        // it and follows the edit's padding.
        const QRect area = rect().adjusted(cursorRect().left() + 3, 0, -2, 0);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(font).elidedText(m_hint, Qt::ElideRight, area.width()));
    }

private:
    QString m_hint;
    int m_hintPixelSize;
};

} // namespace

QPixmap icon(Icon kind, int size, const QColor& color, qreal devicePixelRatio)
{
    return PaintedIcon::render(size, devicePixelRatio, [kind, color](QPainter& painter, const QRectF& box) {
        paintIcon(painter, box, kind, color);
    });
}

QLabel* iconLabel(Icon kind, int size, const QColor& color)
{
    auto* label = new QLabel;
    label->setPixmap(icon(kind, size, color));
    label->setFixedSize(size, size);
    return label;
}

QPushButton* button(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    // In a dialog a push button is auto-default unless told otherwise, and Enter in a line edit
    // could press it.
    button->setAutoDefault(false);
    // The three-argument arg fills %1 to %3 at once; each later arg takes the lowest number left,
    // so the order of the last two calls decides which is the text size and which the radius.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; font-size: %4px;"
                                         " border: none; border-radius: %5px; padding: 12px 50px; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:pressed { background: %3; }")
                              .arg(kButton.name(), kButton.lighter(112).name(), kButton.darker(115).name())
                              .arg(AppFont::kLeadPx)
                              .arg(Theme::kRadiusBox));
    return button;
}

QLabel* text(const QString& content, int pixelSize, const QColor& color, bool bold)
{
    auto* label = new QLabel(content);
    // Content is shown letter for letter, so markup in it is not interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QWidget* dialogWindow()
{
    // The engine's window comes first; without one the active window is taken, which is null while
    // no window of the application is active.
    if (QWidget* root = engine::rootWidget())
        return root->window();
    return QApplication::activeWindow();
}

} // namespace IdentityDialogKit

IdentityDialog::IdentityDialog(QWidget* window) : CardDialog(window, false)
{
    setCardColor(Qt::white);
    setCardRadius(16);
    auto* shadow = new QGraphicsDropShadowEffect(card());
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 5);
    shadow->setColor(Theme::kShade90);
    card()->setGraphicsEffect(shadow);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("identityBox"));
    // 400 across; a window too narrow for that keeps the card inside it.
    int width = 400;
    // The card leaves 40 px on each side: a window 460 wide gives 380. The floor of 240 comes
    // after, so one 300 wide gives 240, not 220. The width is fixed here and does not follow a
    // later resize.
    if (window && window->window()->width() > 0)
        width = qMin(width, window->window()->width() - 2 * 40);
    content->setFixedWidth(qMax(width, 240));
    m_box = new QVBoxLayout(content);
    m_box->setContentsMargins(25, 25, 25, 25);
    m_box->setSpacing(0);
    setCardContent(content);
}

IdentityDialog::~IdentityDialog() = default;

// Members are initialised in the order the class declares them, and m_edit takes m_frame as its
// parent, so m_frame has to be declared first. The error label starts without a parent and gets
// one from the layout.
IdentityField::IdentityField(TextFieldValue& value, const QPixmap& icon, const QString& hint, int hintPixelSize,
                             QWidget* parent)
    : QWidget(parent), m_frame(new QWidget(this)),
      m_edit(new IdentityDialogKit::HintEdit(hint, hintPixelSize, m_frame)),
      m_error(IdentityDialogKit::text(QString(), 12, Theme::kError))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    m_frame->setObjectName(QStringLiteral("fieldFrame"));
    m_frame->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_frame);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    auto* leading = new QLabel(m_frame);
    leading->setPixmap(icon);
    row->addWidget(leading);
    m_edit->setObjectName(QStringLiteral("fieldEdit"));
    // The hint is painted by hand, so assistive tools learn of it only through this name.
    m_edit->setAccessibleName(hint);
    m_edit->setMinimumHeight(36);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; font-size: %2px;"
                                         " color: %1; }")
                              .arg(Theme::css(Theme::kTextDialogTitle))
                              .arg(AppFont::kBodyLargePx));
    m_edit->setText(value.text());
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);
    layout->addWidget(m_frame);

    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setContentsMargins(12, 0, 0, 0);
    m_error->hide();
    layout->addWidget(m_error);

    // textEdited reports the user's edits, not setText, so text coming from value is not sent back
    // to it. With value as context the connection ends when value is destroyed, and the captured
    // reference is not used after that.
    connect(m_edit, &QLineEdit::textEdited, &value, [this, &value](const QString& text) {
        value.setText(text);
        if (!text.isEmpty())
            showError(QString());
    });
    // The state object may change the text (the code is emptied at a new request).
    connect(&value, &TextFieldValue::textChanged, this, [this](const QString& text) {
        // While the user types, the value's signal can bring back the text the edit already has;
        // setting it again would move the cursor to the end.
        if (m_edit->text() != text)
            m_edit->setText(text);
    });
    restyle();
}

IdentityField::~IdentityField() = default;

void IdentityField::setDigitsOnly(int maxLength)
{
    // A length of 6 gives \d{0,6}, 0 or less any number of digits. None at all is allowed, so the
    // field can be emptied.
    const QString pattern = maxLength > 0 ? QStringLiteral("\\d{0,%1}").arg(maxLength) : QStringLiteral("\\d*");
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), m_edit));
    if (maxLength > 0)
        m_edit->setMaxLength(maxLength);
    m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
}

bool IdentityField::validate()
{
    // Only emptiness is tested: spaces count as an entry.
    const bool valid = !m_edit->text().isEmpty();
    showError(valid ? QString() : QStringLiteral("Please enter"));
    return valid;
}

bool IdentityField::eventFilter(QObject* watched, QEvent* event)
{
    // hasFocus() already tells the new state when either event arrives, so restyle() picks the
    // matching border.
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        restyle();
    return QWidget::eventFilter(watched, event);
}

void IdentityField::showError(const QString& error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    // Comes last, as restyle() reads whether the error line is hidden.
    restyle();
}

void IdentityField::restyle()
{
    QString border = QStringLiteral("1px solid %1").arg(Theme::css(Theme::kFieldOutline));
    // isHidden() tells an explicit hide; isVisible() would also be false for a set error while the
    // dialog is not yet on screen. An error wins over the focus.
    if (!m_error->isHidden())
        border = QStringLiteral("1px solid %1").arg(Theme::css(Theme::kError));
    else if (m_edit->hasFocus())
        border = QStringLiteral("2px solid %1").arg(IdentityDialogKit::kButton.name());
    // The name selector keeps the border off the icon and the edit inside the frame.
    m_frame->setStyleSheet(QStringLiteral("#fieldFrame { border: %1; border-radius: %2px; background: white; }")
                               .arg(border)
                               .arg(Theme::kRadiusBox));
}
