/*
 * Builds a row of checkable tabs that paint themselves and keeps exactly one index as the
 * selection. Desktop tabs sit directly in the strip's layout; mobile tabs sit in a host widget
 * inside a scroll area with hidden bars. A click goes through tap, which selects, reveals and then
 * emits the label, while select changes the marks silently. Reveals also follow each resize and do
 * nothing without a scroll area.
 */
#include "Widgets/TestTabStrip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"

namespace {

const QColor kAccent = Theme::kSplash;
const QColor kUnderline = Theme::kTestCardDivider;

class Tab final : public QAbstractButton
{
public:
    Tab(const QString& label, bool desktop, QWidget* parent) : QAbstractButton(parent), m_desktop(desktop)
    {
        setText(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFont(AppFont::poppins(desktop ? 15 : 14, QFont::Medium));
        setSizePolicy(desktop ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // The 32 leaves 16 pixels on each side of a centred label: one 60 wide asks for 92.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 32, m_desktop ? 46 : 42}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = isChecked() ? kAccent : QColor(Qt::black);
        painter.setPen(color);
        painter.setFont(font());
        // The text is centred above the bottom 3 pixels, which the indicator fills when checked,
        // so selecting a tab never shifts its label.
        painter.drawText(rect().adjusted(0, 0, 0, -3), Qt::AlignCenter, text());
        if (isChecked())
            painter.fillRect(QRectF(0, height() - 3, width(), 3), kAccent);
    }

private:
    bool m_desktop;
};

} // namespace

TestTabStrip::TestTabStrip(const QStringList& labels, int selected, Form form, QWidget* parent)
    : QWidget(parent), m_labels(labels), m_selected(selected)
{
    setObjectName(QStringLiteral("TestTabStrip"));
    const bool desktop = form == Form::Desktop;
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* host = this;
    QHBoxLayout* row = outer;
    if (!desktop) {
        auto* scroll = new QScrollArea(this);
        m_scroll = scroll;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")));
        scroll->setFixedHeight(42);
        outer->addWidget(scroll);
        host = new QWidget;
        row = new QHBoxLayout(host);
        row->setContentsMargins(0, 0, 0, 0);
        // The scroll area takes ownership of the host, which was made without a parent.
        scroll->setWidget(host);
    }
    row->setSpacing(desktop ? 0 : 4);
    for (int i = 0; i < labels.size(); ++i) {
        auto* tab = new Tab(labels.at(i), desktop, host);
        tab->setObjectName(QStringLiteral("tab%1").arg(i));
        tab->setChecked(i == selected);
        connect(tab, &QAbstractButton::clicked, this, [this, i] { tap(i); });
        row->addWidget(tab);
        m_tabs.append(tab);
    }
    if (!desktop)
        row->addStretch(1);
}

TestTabStrip::~TestTabStrip() = default;

void TestTabStrip::tap(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    select(index);
    revealSelected();
    // Emitted last, so a slot that reads selectedIndex already gets the new tab.
    Q_EMIT tapped(m_labels.at(index));
}

void TestTabStrip::select(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    const bool moved = index != m_selected;
    m_selected = index;
    // Runs even when the index is unchanged: a click on the selected checkable tab has just
    // unchecked it, and this checks it again.
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setChecked(i == index);
    if (moved)
        revealSelected();
}

void TestTabStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    revealSelected();
}

void TestTabStrip::revealSelected()
{
    // An index outside the tabs, such as an initial -1, yields null and ends here.
    QAbstractButton* tab = m_tabs.value(m_selected);
    if (!m_scroll || !tab)
        return;
    // Once the strip has laid its tabs out: a tab taken in at its edge, or
    // selected before the strip was shown, then stands whole in view.
    QMetaObject::invokeMethod(
        m_scroll, [scroll = m_scroll, tab] { scroll->ensureWidgetVisible(tab, 0, 0); }, Qt::QueuedConnection);
}
