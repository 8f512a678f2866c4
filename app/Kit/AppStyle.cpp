/*
 * Draws scroll bars and check boxes on top of Qt's Fusion style and clears the fill of scroll
 * areas; what is not handled goes on to the base style. install() hands an instance to the
 * application, after which Qt calls the overrides itself: polish for a widget, then metrics,
 * rectangles and drawing. Painting takes the scroll handle from subControlRect, the same rectangle
 * the mouse is tested against, so what is seen and what is grabbed stay together.
 */
#include "AppStyle.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include "AppFont.h"
#include "Theme.h"

namespace {

constexpr QColor kHandle = Theme::kScrollHandle;
constexpr QColor kHandleActive = Theme::kScrollHandleActive;
// The shortest handle in pixels, along the bar. The size metric and the handle's own geometry both
// read it, so they agree.
constexpr int kSliderMin = 32;

} // namespace

AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

AppStyle::~AppStyle() = default;

void AppStyle::install()
{
    // A second call finds the style in place and changes nothing, and without an application there
    // is nothing to set.
    if (!qApp || qobject_cast<AppStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new AppStyle);
    QFont font = QApplication::font();
    font.setFamilies({AppFont::kBundledFamily});
    QApplication::setFont(font);
}

void AppStyle::prepareFirstUse()
{
    for (const int px :
         {AppFont::kCaptionPx, AppFont::kFootnotePx, AppFont::kBodyPx, AppFont::kBodyLargePx, AppFont::kLeadPx,
          AppFont::kTitlePx, AppFont::kHeadlinePx, AppFont::kPageTitlePx, AppFont::kDisplayPx}) {
        // Making a QFont loads nothing; measuring text with it does. The width is thrown away: the
        // 9 sizes at 4 weights, 36 measurements, are run for that effect alone.
        for (const QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold})
            QFontMetricsF(AppFont::poppins(px, weight)).horizontalAdvance(QStringLiteral("Ag 09"));
    }
    // A styled label and button, polished and measured off screen.
    QWidget sample;
    // The sample is never shown, and the label and button go with it as its children.
    sample.setStyleSheet(QStringLiteral("QLabel { color: %1; } QPushButton { border: none; border-radius: 4px;"
                                        " padding: 4px 8px; }")
                             .arg(Theme::css(Theme::kPrimary)));
    auto* label = new QLabel(QStringLiteral("Ag 09"), &sample);
    auto* button = new QPushButton(QStringLiteral("Ag 09"), &sample);
    for (QWidget* widget : {&sample, static_cast<QWidget*>(label), static_cast<QWidget*>(button)}) {
        widget->ensurePolished();
        widget->sizeHint();
    }
}

namespace {

// Leaves w clear unless it was given a colour of its own.
void clearFill(QWidget* w)
{
    if (w && w->autoFillBackground() && !w->palette().isBrushSet(QPalette::Active, w->backgroundRole()))
        w->setAutoFillBackground(false);
}

} // namespace

void AppStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // A scroll area fills its viewport and the widget it scrolls with the
    // window's colour: a grey panel over the white or tinted page it sits on.
    // Both stay clear; the widget is cleared again whenever the area takes a
    // new one (it fills each it takes).
    auto* area = qobject_cast<QScrollArea*>(widget->parentWidget());
    // Other children of the area fail the second test, and the scrolled widget, whose parent is
    // the viewport, fails the first.
    if (!area || area->viewport() != widget)
        return;
    clearFill(widget);
    clearFill(area->widget());
    // Installing the same filter again does not double it, so a viewport may be polished more than
    // once.
    widget->installEventFilter(this);
}

bool AppStyle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        auto* viewport = static_cast<QWidget*>(watched);
        // The area sets the fill once the child is in place: look after it.
        QMetaObject::invokeMethod(
            viewport,
            [viewport] {
                // The viewport is the call's context, so the call is dropped if the viewport dies
                // first. The area's widget is read only now, as it may have changed since the
                // event.
                if (auto* area = qobject_cast<QScrollArea*>(viewport->parentWidget()))
                    clearFill(area->widget());
            },
            Qt::QueuedConnection);
    }
    return QProxyStyle::eventFilter(watched, event);
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_ScrollBarSliderMin:
        return kSliderMin;
    case PM_ScrollView_ScrollBarSpacing:
    case PM_ScrollView_ScrollBarOverlap:
        return 0;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const
{
    // A picker's list opens under the box, never over it.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                               const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect area = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? area.width() : area.height();
    // Taken in 64 bits, as the distance between two ints can exceed an int.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int slider = length;
    if (range > 0) {
        // The handle's share of the bar is one page out of the range plus a page: a bar of 300
        // with a range of 900 and a page of 300 gives 300 * 300 / 1200 = 75. A page step of 0
        // counts as 1.
        const qint64 page = std::max(1, bar->pageStep);
        slider = int(std::clamp<qint64>(length * page / (range + page), kSliderMin, length));
    }
    // The handle's start moves over the length it leaves free. In a bar of 300 with a handle of
    // 75, value 300 of 0 to 900 over 225 free pixels gives 75, so the three parts are 0 to 75, 75
    // to 150 and 150 to 300.
    const int start =
        sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - slider, bar->upsideDown);
    auto span = [&](int from, int size) {
        return horizontal ? QRect(area.x() + from, area.y(), size, area.height())
                          : QRect(area.x(), area.y() + from, area.width(), size);
    };
    switch (part) {
    case SC_ScrollBarGroove:
        return area;
    case SC_ScrollBarSlider:
        return span(start, slider);
    case SC_ScrollBarSubPage:
        return span(0, start);
    case SC_ScrollBarAddPage:
        return span(start + slider, length - start - slider);
    default:
        // No arrow buttons.
        return {};
    }
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element != PE_IndicatorCheckBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool on = option->state & State_On;
    const bool partly = option->state & State_NoChange;
    const QColor fill = option->palette.color(QPalette::Highlight);
    // The 2 px pen lies half outside its path, so the path goes in by 1 to keep the stroke within
    // the rectangle.
    const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!(option->state & State_Enabled))
        painter->setOpacity(0.5);
    painter->setPen(QPen(on || partly ? fill : Theme::kCheckBorder, 2));
    painter->setBrush(on || partly ? fill : option->palette.color(QPalette::Base));
    painter->drawRoundedRect(box, 3, 3);
    painter->setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Maps fractions of the box to points, so the marks scale with it: in a box 16 wide, 0.24 lies
    // 3.84 from the left.
    const auto at = [&box](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    if (on) {
        const QPointF tick[] = {at(0.24, 0.52), at(0.42, 0.70), at(0.76, 0.32)};
        painter->drawPolyline(tick, 3);
    } else if (partly) {
        painter->drawLine(at(0.28, 0.5), at(0.72, 0.5));
    }
    painter->restore();
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // With nothing to scroll no handle is drawn, although subControlRect would give one as long as
    // the bar.
    if (bar->maximum <= bar->minimum)
        return;
    const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
    // Hovering or pressing the track does not light the handle; the active part has to be the
    // handle itself.
    const bool active =
        (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & (State_Sunken | State_MouseOver));
    // The handle sits inside the bar with a pixel free on either side.
    const QRectF shape = bar->orientation == Qt::Horizontal ? QRectF(handle).adjusted(0, 1, 0, -1)
                                                            : QRectF(handle).adjusted(1, 0, -1, 0);
    // Half the thinner side makes round ends: a bar 8 thick leaves a shape 6 thick and a radius of
    // 3.
    const qreal radius = std::min(shape.width(), shape.height()) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(active ? kHandleActive : kHandle);
    painter->drawRoundedRect(shape, radius, radius);
    painter->restore();
}
