#include "SectionTabs.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "Widgets/LazyRowList.h"

namespace {

constexpr int kArrowWidth = 34;
// Names looked at for the width a tab not made yet is taken to have.
constexpr int kSampledNames = 64;

// An arrow at one end of the strip: a white disc with a chevron, over a fade
// into the strip's white ground on the desktop.
class EdgeArrow final : public QAbstractButton
{
public:
    EdgeArrow(bool before, bool fade, QWidget* parent) : QAbstractButton(parent), m_before(before), m_fade(fade)
    {
        setObjectName(before ? QStringLiteral("moreBefore") : QStringLiteral("moreAfter"));
        setAccessibleName(before ? QStringLiteral("Earlier sections") : QStringLiteral("More sections"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setFixedWidth(kArrowWidth);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_fade) {
            QLinearGradient fade(m_before ? QPointF(width(), 0) : QPointF(0, 0),
                                 m_before ? QPointF(0, 0) : QPointF(width(), 0));
            fade.setColorAt(0, Theme::kGlow0);
            fade.setColorAt(0.5, Theme::kGlow230);
            fade.setColorAt(1, Qt::white);
            painter.fillRect(rect(), fade);
        }
        const qreal size = 22;
        const QRectF disc(m_before ? 2 : width() - size - 2, (height() - size) / 2, size, size);
        painter.setPen(QPen(Theme::kTabArrowRing, 1));
        painter.setBrush(Qt::white);
        painter.drawEllipse(disc);
        QPainterPath chevron;
        const QPointF centre = disc.center();
        const qreal reach = m_before ? 2.5 : -2.5;
        chevron.moveTo(centre + QPointF(reach, -5));
        chevron.lineTo(centre + QPointF(-reach, 0));
        chevron.lineTo(centre + QPointF(reach, 5));
        painter.setPen(QPen(Theme::kPrimary, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(chevron);
    }

private:
    bool m_before;
    bool m_fade;
};

} // namespace

SectionTabs::SectionTabs(Form form, const QString& pictureAsset, QWidget* parent)
    : QScrollArea(parent), m_form(form), m_picture(pictureAsset),
      m_list(new LazyRowList(nullptr, LazyRowList::Direction::Across))
{
    setObjectName(QStringLiteral("SectionTabs"));
    setFrameShape(QFrame::NoFrame);
    // The row of tabs is the scroll area's content and sizes itself: a layout
    // would cap the length of thousands of tabs.
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A thin scroll bar when the names do not fit, so it leaves the tabs their full height.
    setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")) +
                  Theme::thinHorizontalScrollBar(form == Form::Desktop ? Theme::kTealHandle : Theme::kGlow150, 5));
    viewport()->setAutoFillBackground(false);
    m_list->setObjectName(QStringLiteral("sectionTabRow"));
    m_list->setAutoFillBackground(false);
    // The tabs are styled by the row's one style sheet, not a sheet of each
    // tab's own, which every tab made as the strip scrolls would parse again.
    m_list->setStyleSheet(tabSheet());
    m_list->setSpacing(tabSpacing());
    // Tabs made as the strip scrolls may come into the band or leave it.
    m_list->setOnRowsMade([this] { showWholeTabsOnly(); });
    setWidget(m_list);
    setFixedHeight(form == Form::Desktop ? 40 : 44);
    setFocusPolicy(Qt::StrongFocus);
    // Arrows over the strip's ends tell that more tabs follow that way.
    m_before = new EdgeArrow(true, form == Form::Desktop, this);
    m_after = new EdgeArrow(false, form == Form::Desktop, this);
    QScrollBar* bar = horizontalScrollBar();
    connect(m_before, &QAbstractButton::clicked, this, [this] { turnPage(-1); });
    connect(m_after, &QAbstractButton::clicked, this, [this] { turnPage(1); });
    connect(bar, &QScrollBar::valueChanged, this, &SectionTabs::placeArrows);
    connect(bar, &QScrollBar::rangeChanged, this, &SectionTabs::placeArrows);
    connect(bar, &QScrollBar::valueChanged, this, &SectionTabs::ringKeyed);
}

QList<std::pair<int, QPushButton*>> SectionTabs::madeTabs() const
{
    QList<std::pair<int, QPushButton*>> tabs;
    for (QWidget* row : m_list->rowsMade()) {
        if (auto* tab = row->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            tabs.append({row->property("tabIndex").toInt(), tab});
    }
    return tabs;
}

QPushButton* SectionTabs::tab(int index) const
{
    for (const auto& [at, tab] : madeTabs()) {
        if (at == index)
            return tab;
    }
    return nullptr;
}

void SectionTabs::placeArrows()
{
    QScrollBar* bar = horizontalScrollBar();
    const QRect area = viewport()->geometry();
    m_before->setGeometry(area.left(), area.top(), m_before->width(), area.height());
    m_after->setGeometry(area.right() + 1 - m_after->width(), area.top(), m_after->width(), area.height());
    m_before->setVisible(bar->value() > bar->minimum());
    m_after->setVisible(bar->value() < bar->maximum());
    m_before->raise();
    m_after->raise();
    showWholeTabsOnly();
}

void SectionTabs::turnPage(int direction)
{
    // The first tab not drawn whole that way comes in whole, at the far side
    // of the band from the arrow, so every tap shows at least one new tab.
    // The tabs a strip's worth beyond either side of the view are made.
    QScrollBar* bar = horizontalScrollBar();
    const int margin = kArrowWidth + 2;
    const int shown = bar->value();
    const int width = viewport()->width();
    int target = bar->value() + direction * std::max(bar->singleStep(), width * 2 / 3);
    const QRect band = clearBand();
    const QList<std::pair<int, QPushButton*>> tabs = madeTabs();
    if (direction > 0) {
        for (const auto& [index, tab] : tabs) {
            const QRect place = tab->parentWidget()->geometry();
            if (place.right() - shown > band.right()) {
                target = place.x() - margin;
                break;
            }
        }
    } else {
        for (auto it = tabs.crbegin(); it != tabs.crend(); ++it) {
            const QRect place = it->second->parentWidget()->geometry();
            if (place.x() - shown < band.left()) {
                target = place.right() + 1 + margin - width;
                break;
            }
        }
    }
    bar->setValue(target);
}

QRect SectionTabs::clearBand() const
{
    // In the viewport's coordinates: between the arrows that show.
    QRect band = viewport()->rect();
    if (m_before->isVisibleTo(this))
        band.setLeft(m_before->width());
    if (m_after->isVisibleTo(this))
        band.setRight(band.right() - m_after->width());
    return band;
}

void SectionTabs::showWholeTabsOnly()
{
    // A tab that lies partly beyond the band, under an arrow or past the
    // strip's edge, is not drawn at all rather than drawn with its name cut:
    // the arrow there tells that more follows.
    const QRect band = clearBand();
    QRegion shown(viewport()->rect());
    bool cut = false;
    for (const auto& [index, tab] : madeTabs()) {
        const QRect place(tab->mapTo(viewport(), QPoint(0, 0)), tab->size());
        if (place.intersects(viewport()->rect()) && !band.contains(place)) {
            shown -= place;
            cut = true;
        }
    }
    if (cut)
        viewport()->setMask(shown);
    else
        viewport()->clearMask();
}

bool SectionTabs::isTabDrawn(int index) const
{
    QPushButton* tab = this->tab(index);
    if (!tab || !tab->isVisibleTo(viewport()))
        return false;
    const QRect place(tab->mapTo(viewport(), QPoint(0, 0)), tab->size());
    QRegion drawn(place & viewport()->rect());
    if (!viewport()->mask().isEmpty())
        drawn &= viewport()->mask();
    return !drawn.isEmpty();
}

SectionTabs::~SectionTabs() = default;

void SectionTabs::setNames(const QStringList& names)
{
    if (names == m_names)
        return;
    m_names = names;
    if (m_highlighted >= names.size())
        m_highlighted = 0;
    m_keyed = m_highlighted;
    // A strip not on the screen yet has no width of its own: tabs made now
    // would have their names cut to it and be made again once it is laid
    // out. They are made as it shows.
    if (!isVisible()) {
        m_tabsPending = true;
        if (m_list->count() > 0)
            m_list->setRows(
                0, [this](int index, QWidget* parent) { return makeTab(index, parent); }, 1);
        return;
    }
    makeTabs();
}

void SectionTabs::makeTabs()
{
    m_tabsPending = false;
    const QStringList& names = m_names;
    m_room = roomForTab();
    // A tab not made yet is taken to be as wide as one of a name of the
    // usual length among the first.
    int estimate = 120;
    if (!names.isEmpty()) {
        const int sampled = int(std::min<qsizetype>(names.size(), kSampledNames));
        qsizetype total = 0;
        for (int i = 0; i < sampled; ++i)
            total += names.at(i).size();
        int typical = 0;
        for (int i = 1; i < sampled; ++i) {
            if (std::abs(names.at(i).size() * sampled - total) <
                std::abs(names.at(typical).size() * sampled - total))
                typical = i;
        }
        QWidget sample;
        sample.setStyleSheet(tabSheet());
        QWidget* row = makeTab(typical, &sample);
        estimate = std::max(1, row->sizeHint().width());
    }
    horizontalScrollBar()->setValue(0);
    m_list->setRows(
        int(names.size()), [this](int index, QWidget* parent) { return makeTab(index, parent); }, estimate);
    keepHighlightInView();
}

QWidget* SectionTabs::makeTab(int index, QWidget* parent)
{
    // The tab sits in a row as high as the strip, in its middle, as tall as its name.
    auto* row = new QWidget(parent);
    row->setProperty("tabIndex", index);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    const QString name = ServiceText::clamp(m_names.value(index), 120);
    auto* tab = new QPushButton(name, row);
    tab->setObjectName(QStringLiteral("tab%1").arg(index));
    tab->setProperty("fullName", name);
    tab->setToolTip(name);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setFocusPolicy(Qt::NoFocus);
    const QPixmap picture = AssetImage::pixmap(m_picture);
    if (!picture.isNull()) {
        tab->setIcon(QIcon(picture));
        tab->setIconSize(QSize(14, 14));
        tab->setLayoutDirection(Qt::RightToLeft); // the picture after the name
    }
    styleTab(tab, index == m_highlighted);
    fitName(tab);
    box->addWidget(tab, 0, Qt::AlignVCenter);
    connect(tab, &QPushButton::clicked, this, [this, index] { tapTab(index); });
    // A tab that moves or changes its width may come into the band or leave it.
    row->installEventFilter(this);
    return row;
}

void SectionTabs::tapTab(int index)
{
    // The desktop tab bar keeps its own selection: it follows taps.
    if (m_form == Form::Desktop)
        setHighlighted(index);
    Q_EMIT tabTapped(index);
}

void SectionTabs::setHighlighted(int index)
{
    if (index == m_highlighted)
        return;
    m_highlighted = index;
    m_keyed = index;
    remakeTabs();
    keepHighlightInView();
}

void SectionTabs::remakeTabs()
{
    // Made again, each tab is measured again: the highlighted name is set
    // larger or bolder, and a name is cut to the strip's width.
    m_list->rebuildRows();
    showWholeTabsOnly();
}

void SectionTabs::bringIntoView(int index)
{
    if (index >= 0 && index < m_names.size()) {
        // A tab not made lies where the tabs made so far and the width
        // assumed for the others place it: the strip scrolls there, which
        // makes it and its neighbours, and measures them.
        QScrollBar* bar = horizontalScrollBar();
        for (int step = 0; step < 8 && !tab(index); ++step) {
            const QList<std::pair<int, QPushButton*>> tabs = madeTabs();
            int target = 0;
            if (!tabs.isEmpty()) {
                const auto& [nearest, made] =
                    std::abs(tabs.front().first - index) < std::abs(tabs.back().first - index) ? tabs.front()
                                                                                               : tabs.back();
                const QRect place = made->parentWidget()->geometry();
                const int pitch = place.width() + tabSpacing();
                target = place.x() + (index - nearest) * std::max(1, pitch);
            } else {
                target = int(qint64(bar->maximum()) * index / std::max<qsizetype>(1, m_names.size() - 1));
            }
            const int before = bar->value();
            bar->setValue(target - viewport()->width() / 2);
            if (bar->value() == before && !tabs.isEmpty())
                break; // at an end already
        }
    }
    if (QPushButton* tab = this->tab(index)) {
        // Clear of the end arrows; a tab that the arrows leave no such
        // room shows its start, where its name begins.
        QWidget* row = tab->parentWidget();
        const int margin = kArrowWidth + 2;
        if (row->width() + 2 * margin > viewport()->width())
            horizontalScrollBar()->setValue(row->x() - margin);
        else
            ensureWidgetVisible(row, margin, 0);
    }
    ringKeyed();
}

void SectionTabs::keepHighlightInView()
{
    // While the strip has the focus, the tab the keys are on is the one in view.
    const auto shown = [this] { bringIntoView(hasFocus() ? m_keyed : m_highlighted); };
    shown();
    // Once more after the layout has settled: a tab just made has no place yet.
    QMetaObject::invokeMethod(this, shown, Qt::QueuedConnection);
}

void SectionTabs::ringKeyed()
{
    QRect part;
    if (const QPushButton* tab = this->tab(m_keyed))
        part = QRect(tab->mapTo(this, QPoint(0, 0)), tab->size()) & viewport()->geometry();
    FocusRing::ringPart(this, part);
}

void SectionTabs::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = horizontalScrollBar();
    const QPoint delta = event->angleDelta();
    // A mouse wheel turns vertically: that moves the strip sideways too.
    const int steps = (std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y());
    if (bar->maximum() <= 0 || steps == 0) {
        event->ignore();
        return;
    }
    bar->setValue(bar->value() - steps * bar->singleStep() * 3 / 120);
    event->accept();
}

void SectionTabs::keyPressEvent(QKeyEvent* event)
{
    if (m_names.isEmpty()) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    if (FocusRing::tapByKey(event, [this, index = m_keyed] { tapTab(index); }))
        return;
    int to = m_keyed;
    switch (event->key()) {
    case Qt::Key_Left:
        to = m_keyed - 1;
        break;
    case Qt::Key_Right:
        to = m_keyed + 1;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = int(m_names.size()) - 1;
        break;
    default:
        QScrollArea::keyPressEvent(event);
        return;
    }
    // The ends stay where they are.
    m_keyed = std::clamp(to, 0, int(m_names.size()) - 1);
    bringIntoView(m_keyed);
    event->accept();
}

void SectionTabs::focusInEvent(QFocusEvent* event)
{
    QScrollArea::focusInEvent(event);
    m_keyed = std::clamp(m_highlighted, 0, std::max(0, int(m_names.size()) - 1));
    // A press on a tab focuses the strip too: the strip must not scroll from
    // under the pointer before the tab's release.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        bringIntoView(m_keyed);
    else
        ringKeyed();
}

void SectionTabs::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A name is cut to the room the strip gives a tab.
    const int room = roomForTab();
    if (room != m_room) {
        m_room = room;
        remakeTabs();
    }
    keepHighlightInView();
    placeArrows();
}

bool SectionTabs::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched->parent() == m_list)
        showWholeTabsOnly();
    return QScrollArea::eventFilter(watched, event);
}

void SectionTabs::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (m_tabsPending)
        makeTabs(); // brings the highlight into view
    else
        keepHighlightInView();
}

int SectionTabs::roomForTab() const
{
    // A lone tab has the strip to itself; among others, a tab must fit
    // between the two arrows, which show while the tabs do not all fit.
    return viewport()->width() - (m_names.size() > 1 ? 2 * (kArrowWidth + 2) : 2 * 12);
}

void SectionTabs::fitName(QPushButton* tab) const
{
    const int room = roomForTab();
    if (room <= 0)
        return;
    const QString name = tab->property("fullName").toString();
    if (tab->text() != name)
        tab->setText(name);
    const int over = tab->sizeHint().width() - room;
    if (over <= 0)
        return;
    // A name wider than the strip is cut with an ellipsis, so its tab can be seen whole.
    const QFontMetrics metrics(tab->font());
    const int width = metrics.horizontalAdvance(name) - over;
    tab->setText(metrics.elidedText(name, Qt::ElideRight, qMax(width, metrics.horizontalAdvance(QChar(0x2026)))));
}

QString SectionTabs::tabSheet() const
{
    // The highlighted tab by its "on" property, set as it is made.
    if (m_form == Form::Desktop)
        return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                              " padding: 6px 12px; }"
                              " QPushButton[on=\"true\"] { background: %2; color: white; }")
            .arg(Theme::css(Theme::kPrimaryTint), Theme::css(Theme::kPrimary))
            .arg(Theme::kRadiusSmall);
    return QStringLiteral(
        "QPushButton { background: transparent; color: white; border: none; padding: 4px 2px; }");
}

void SectionTabs::styleTab(QPushButton* tab, bool on) const
{
    tab->setProperty("on", on);
    if (m_form == Form::Desktop) {
        tab->setFont(AppFont::footnote(on ? QFont::DemiBold : QFont::Normal));
    } else {
        QFont font = AppFont::poppins(on ? 18 : 16, on ? QFont::DemiBold : QFont::Normal);
        font.setUnderline(on);
        tab->setFont(font);
    }
}
