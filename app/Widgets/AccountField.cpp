/*
 * Implements one labelled form input with an error line, an optional eye and an optional character
 * counter, stacked in one vertical layout. The child widgets hold the state: the text, masking and
 * length limit are read back from the line edit, and the error from its label. The field decides
 * nothing about the form itself. It signals a click on the eye or a Return that should submit, and
 * the owner answers by calling setObscured or by submitting.
 */
#include "AccountField.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"

namespace {

// The eye of the password field, crossed out while the characters are hidden.
QIcon eyeIcon(bool crossed)
{
    // The coordinates below are in these 32 units, so the 2.6 pen looks 1.3 wide at 16 points.
    const int size = 32; // drawn at twice the 16-point size, for sharp scaling
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Theme::kFieldIcon, 2.6);
    painter.setPen(pen);
    QPainterPath outline;
    outline.moveTo(3, 16);
    // A quadratic curve reaches only halfway to its control point: the lids peak at y 9.5 and
    // 22.5, which leaves room for the pupil spanning 11.5 to 20.5.
    outline.quadTo(16, 3, 29, 16);
    outline.quadTo(16, 29, 3, 16);
    painter.drawPath(outline);
    painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
    if (crossed)
        painter.drawLine(QPointF(6, 26), QPointF(26, 6));
    return QIcon(pixmap);
}

} // namespace

AccountField::AccountField(const QString& label, const QString& hint, QWidget* parent)
    : QWidget(parent), m_label(new QLabel(label, this)), m_input(new QLineEdit(this)), m_error(new QLabel(this))
{
    m_label->setObjectName(QStringLiteral("fieldLabel"));
    m_label->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; font-weight: 500; color: %1;")
                               .arg(Theme::css(Theme::kPrimary))
                               .arg(AppFont::kBodyPx));
    m_input->setPlaceholderText(hint);
    // Must come before the style sheet, which takes half of this minimum as the corner radius: 45
    // / 2 gives 22. Set later, the radius would be computed from 0 and the ends would be square.
    m_input->setMinimumHeight(45);
    m_input->setStyleSheet(
        QStringLiteral(
            "QLineEdit { font-family: Sarabun; font-size: %4px; border: 1px solid %1; border-radius: %6px;"
            " padding: 0 18px; background: white; color: %2; }"
            "QLineEdit:focus { border: 1px solid %3; }"
            "QLineEdit[invalid=\"true\"] { border: 1px solid %5; }")
            .arg(Theme::css(Theme::kFieldBorder), Theme::css(Theme::kText), Theme::css(Theme::kSplash))
            .arg(AppFont::kBodyLargePx)
            .arg(Theme::css(Theme::kError))
            .arg(m_input->minimumHeight() / 2));
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; padding-left: 18px;")
                               .arg(Theme::css(Theme::kError))
                               .arg(AppFont::kCaptionPx));
    m_error->setWordWrap(true);
    // A hidden label takes no room in the layout, so the field grows when an error appears and
    // shrinks when it is cleared.
    m_error->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_label);
    layout->addWidget(m_input);
    layout->addWidget(m_error);

    // Return moves on to the next control, or submits from the form's last field.
    connect(m_input, &QLineEdit::returnPressed, this, [this] {
        // The flag is read at each key press, so setSubmitsOnReturn can be called at any time
        // after construction.
        if (m_submitsOnReturn)
            Q_EMIT submitRequested();
        else
            focusNextChild();
    });
}

AccountField::~AccountField() = default;

QString AccountField::text() const
{
    return m_input->text();
}

void AccountField::setText(const QString& text)
{
    m_input->setText(text);
}

void AccountField::setError(const QString& message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
    // A field with an error has a red border as well as the red line under it.
    if (m_input->property("invalid").toBool() != !message.isEmpty()) {
        // The [invalid="true"] selector is matched when the widget is polished, so changing the
        // property alone would leave the old border. The check above skips this work when one
        // message merely replaces another.
        m_input->setProperty("invalid", !message.isEmpty());
        m_input->style()->unpolish(m_input);
        m_input->style()->polish(m_input);
        m_input->update();
    }
}

QString AccountField::error() const
{
    return m_error->text();
}

void AccountField::addEye()
{
    m_input->setEchoMode(QLineEdit::Password);
    // Starts crossed to match the Password mode set just before. A click only emits eyeClicked;
    // mode and icon stay as they are until setObscured is called.
    m_eye = m_input->addAction(eyeIcon(true), QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("eye"));
    connect(m_eye, &QAction::triggered, this, &AccountField::eyeClicked);
}

void AccountField::setObscured(bool obscured)
{
    m_input->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    // m_eye is null unless addEye was called; then only the echo mode changes.
    if (m_eye)
        m_eye->setIcon(eyeIcon(obscured));
}

bool AccountField::isObscured() const
{
    return m_input->echoMode() == QLineEdit::Password;
}

void AccountField::setMasked()
{
    m_input->setEchoMode(QLineEdit::Password);
}

void AccountField::setMaxLength(int length)
{
    // Text already longer than the new limit is cut to it by QLineEdit.
    m_input->setMaxLength(length);
    if (!m_counter) {
        m_counter = new QLabel(this);
        m_counter->setObjectName(QStringLiteral("counter"));
        m_counter->setAlignment(Qt::AlignRight);
        m_counter->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; padding-right: 18px;")
                                     .arg(Theme::css(Theme::kTextSubtle))
                                     .arg(AppFont::kCaptionPx));
        // Index 2 is the slot right after the label (0) and the input (1), which pushes the error
        // line below the counter. The counter is made and connected once; later calls only change
        // the limit.
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, m_counter);
        connect(m_input, &QLineEdit::textChanged, this, &AccountField::updateCounter);
    }
    // A changed limit need not change the text, so textChanged cannot be relied on to refresh the
    // counter here.
    updateCounter();
}

void AccountField::updateCounter()
{
    // Five characters with a limit of 50 show as "5/50".
    if (m_counter)
        m_counter->setText(QStringLiteral("%1/%2").arg(m_input->text().size()).arg(m_input->maxLength()));
}
