#include "Widgets/ElidedLabel.h"

#include <QTextLayout>

#include "Model/ServiceText.h"

namespace {

// One line never shows more; measuring a longer text at every resize would
// stall the page.
constexpr int kElidedMaxChars = 500;

} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent, int maxLines)
    : QLabel(parent), m_full(ServiceText::clamp(text, kElidedMaxChars)), m_maxLines(qMax(1, maxLines))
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
    const int available = qMax(0, width());
    if (m_maxLines == 1) {
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, available));
        return;
    }
    // Lines break at words where they can and anywhere in a word wider than
    // the label; the last line allowed takes the rest, cut to fit.
    QTextLayout layout(m_full, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(available);
        if (lines.size() == m_maxLines - 1) {
            lines << fontMetrics().elidedText(m_full.mid(line.textStart()).trimmed(), Qt::ElideRight, available);
            break;
        }
        lines << m_full.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    setText(lines.join(QLatin1Char('\n')));
}
