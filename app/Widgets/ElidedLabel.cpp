#include "Widgets/ElidedLabel.h"

#include "ServiceText.h"

namespace {

// One line never shows more; measuring a longer text at every resize would
// stall the page.
constexpr int kElidedMaxChars = 500;

} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent), m_full(ServiceText::clamp(text, kElidedMaxChars))
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(m_full);
    elide();
}

ElidedLabel::~ElidedLabel() = default;

void ElidedLabel::setFullText(const QString& text)
{
    m_full = ServiceText::clamp(text, kElidedMaxChars);
    setToolTip(m_full);
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    setText(fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, width())));
}
