/*
 * Provides the building blocks of the profile forms: painted icons, styled buttons, a text field
 * and a picker that each carry a label and an error line, and a layout that wraps its items.
 * bindText() keeps a line edit and a stored text value equal, so forms can be closed and rebuilt
 * without losing input. The picker reports user choices through chosen(), while setValue() changes
 * it silently. WrapLayout measures and places its items with one routine, arrange(), so the height
 * it computes agrees with the placement.
 */
#include "ProfileStepper/ProfileFormKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "BusyIndicator.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "PaintedIcon.h"
#include "State/TextFieldValue.h"

namespace ProfileForm {

namespace {

using PaintedIcon::at;
using PaintedIcon::linePen;
using PaintedIcon::rectAt;

// Draws one icon with coordinates on a grid 24 units wide that is scaled to the box, so the same
// numbers serve any size. It starts with an outline pen and no fill; the kinds that need solid
// shapes switch both themselves.
void paintIcon(QPainter& painter, const QRectF& box, Icon kind, const QColor& color)
{
    // The size of one grid unit in the box, for lengths such as corner radii. A box 54 wide gives
    // 2.25, so a radius of 2 units is 4.5.
    const qreal unit = box.width() / 24.0;
    painter.setPen(linePen(color, 1.9, box));
    painter.setBrush(Qt::NoBrush);
    switch (kind) {
    case Icon::Person: {
        painter.drawEllipse(rectAt(box, 8, 3.5, 16, 11.5));
        QPainterPath body;
        body.moveTo(at(box, 4.5, 20.5));
        body.cubicTo(at(box, 4.5, 15), at(box, 8.5, 13.8), at(box, 12, 13.8));
        body.cubicTo(at(box, 15.5, 13.8), at(box, 19.5, 15), at(box, 19.5, 20.5));
        body.closeSubpath();
        painter.drawPath(body);
        break;
    }
    case Icon::Phone:
        painter.drawRoundedRect(rectAt(box, 6.5, 2.5, 17.5, 21.5), 2 * unit, 2 * unit);
        painter.drawLine(at(box, 10.5, 18.3), at(box, 13.5, 18.3));
        break;
    case Icon::Mail:
        painter.drawRoundedRect(rectAt(box, 3, 5.5, 21, 18.5), 1.6 * unit, 1.6 * unit);
        painter.drawPolyline(QPolygonF{at(box, 3.8, 7), at(box, 12, 13), at(box, 20.2, 7)});
        break;
    case Icon::Home: {
        QPainterPath house;
        house.moveTo(at(box, 3, 11.5));
        house.lineTo(at(box, 12, 3.8));
        house.lineTo(at(box, 21, 11.5));
        painter.drawPath(house);
        // The walls are a path of their own, left open at the top where the roof covers them, so
        // no line runs across under the roof.
        QPainterPath walls;
        walls.moveTo(at(box, 5.5, 9.8));
        walls.lineTo(at(box, 5.5, 20.5));
        walls.lineTo(at(box, 18.5, 20.5));
        walls.lineTo(at(box, 18.5, 9.8));
        painter.drawPath(walls);
        painter.drawRect(rectAt(box, 10, 14, 14, 20.5));
        break;
    }
    case Icon::Location: {
        QPainterPath pin;
        pin.moveTo(at(box, 12, 21.5));
        pin.cubicTo(at(box, 7, 15.5), at(box, 5, 12.5), at(box, 5, 9.5));
        // The arc starts at the left, 180 degrees, and sweeps clockwise over the top to the right.
        // It begins where the first curve ends, at 5 by 9.5, and ends where the next one starts,
        // at 19 by 9.5; moving one of these points alone would add a stray line.
        pin.arcTo(rectAt(box, 5, 2.5, 19, 16.5), 180, -180);
        pin.cubicTo(at(box, 19, 12.5), at(box, 17, 15.5), at(box, 12, 21.5));
        painter.drawPath(pin);
        painter.drawEllipse(rectAt(box, 9.5, 7, 14.5, 12));
        break;
    }
    case Icon::Landmark: {
        painter.drawLine(at(box, 6, 21.5), at(box, 6, 3));
        QPainterPath flag;
        flag.moveTo(at(box, 6, 4));
        flag.lineTo(at(box, 19, 4));
        flag.lineTo(at(box, 16, 8.5));
        flag.lineTo(at(box, 19, 13));
        flag.lineTo(at(box, 6, 13));
        painter.drawPath(flag);
        break;
    }
    case Icon::Card:
        painter.drawRoundedRect(rectAt(box, 2.5, 5, 21.5, 19), 2 * unit, 2 * unit);
        painter.drawEllipse(rectAt(box, 5.5, 8.5, 10.5, 13.5));
        painter.drawLine(at(box, 5.5, 16), at(box, 10.5, 16));
        painter.drawLine(at(box, 13, 9.5), at(box, 18.5, 9.5));
        painter.drawLine(at(box, 13, 13), at(box, 18.5, 13));
        break;
    case Icon::Badge:
        painter.drawRoundedRect(rectAt(box, 4.5, 3, 19.5, 21), 2 * unit, 2 * unit);
        painter.drawEllipse(rectAt(box, 9.5, 7, 14.5, 12));
        painter.drawLine(at(box, 8.5, 15.5), at(box, 15.5, 15.5));
        painter.drawLine(at(box, 9.5, 18), at(box, 14.5, 18));
        break;
    case Icon::Calendar:
        painter.drawRoundedRect(rectAt(box, 3.5, 5, 20.5, 20.5), 2 * unit, 2 * unit);
        painter.drawLine(at(box, 3.5, 9.5), at(box, 20.5, 9.5));
        painter.drawLine(at(box, 8, 3), at(box, 8, 6.5));
        painter.drawLine(at(box, 16, 3), at(box, 16, 6.5));
        // The three dots are solid, so the outline pen is switched off and the icon colour becomes
        // the fill. This has to follow the outline strokes above.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (qreal x : {7.5, 12.0, 16.5})
            painter.drawEllipse(at(box, x, 14.5), 1.1 * unit, 1.1 * unit);
        break;
    case Icon::VerifiedShield: {
        QPainterPath shield;
        shield.moveTo(at(box, 12, 1.5));
        shield.lineTo(at(box, 20.5, 5));
        shield.lineTo(at(box, 20.5, 11));
        shield.cubicTo(at(box, 20.5, 16.5), at(box, 16.8, 20.6), at(box, 12, 22.5));
        shield.cubicTo(at(box, 7.2, 20.6), at(box, 3.5, 16.5), at(box, 3.5, 11));
        shield.lineTo(at(box, 3.5, 5));
        shield.closeSubpath();
        // The shield is filled first and the white tick is stroked over it; the other way round
        // the fill would cover the tick. The tick is white whatever colour is asked for.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(shield);
        painter.setPen(linePen(Qt::white, 2.2, box));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF{at(box, 8, 12), at(box, 11, 15), at(box, 16.5, 9)});
        break;
    }
    }
}

} // namespace

QPixmap icon(Icon kind, int size, const QColor& color)
{
    return PaintedIcon::render(
        size, 2.0, [kind, color](QPainter& painter, const QRectF& box) { paintIcon(painter, box, kind, color); },
        PaintedIcon::RatioIn::Box);
}

// White text with no background of its own, so it needs a dark or coloured surface behind it.
QLabel* sectionTitle(const QString& title, QWidget* parent)
{
    auto* label = new QLabel(title, parent);
    label->setFont(AppFont::title(QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

QPushButton* primaryButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFont::body(QFont::Medium));
    button->setMinimumHeight(Theme::kButtonHeight);
    // arg fills the lowest numbered marker left, not the first one in the text. The five colours
    // go into %1 to %5 in one call, which takes strings alone, and the radius, a number, follows
    // as %6 although it stands before most of the colours.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: %6px;"
                       " padding: 0 22px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:pressed { background: %3; }"
                       // Greyed while its request runs, so a tap that does nothing is expected.
                       "QPushButton:disabled { background: %4; color: %5; }")
            .arg(kOrange.name(), Theme::css(Theme::kAccentHover), Theme::css(Theme::kAccentPressed),
                 Theme::css(Theme::kDisabled), Theme::css(Theme::kDisabledTextLight))
            .arg(Theme::kRadiusButton));
    return button;
}

QPushButton* outlinedButton(const QString& text, int pixelSize, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFont::poppins(pixelSize, QFont::Medium));
    button->setMinimumHeight(Theme::kButtonHeight);
    // %1 stands twice, for the text and for the border, and one argument fills both. The numbering
    // has to stay without overlap between the colours and the radius, as in primaryButton().
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1;"
                                         " border-radius: %6px; padding: 0 18px; }"
                                         "QPushButton:hover { background: %2; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:disabled { color: %4; border-color: %5; }")
                              .arg(kOrange.name(), Theme::css(Theme::kAccentTintHover),
                                   Theme::css(Theme::kAccentTintPressed), Theme::css(Theme::kDisabledText),
                                   Theme::css(Theme::kDisabled))
                              .arg(Theme::kRadiusButton));
    return button;
}

// Centres the indicator in a box of fixed size that can stand in for a button. The layout makes
// the indicator a child of the box; the box itself has no parent until the caller places it.
QWidget* busyBox(BusyIndicator* indicator, const QSize& size)
{
    indicator->setColor(kOrange);
    auto* box = new QWidget;
    box->setFixedSize(size);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(indicator, 0, Qt::AlignCenter);
    return box;
}

// Keeps the input and the stored value equal in both directions. Each connection ends when either
// object is destroyed, so the captured input and value are not used after their lifetime.
void bindText(QLineEdit* input, TextFieldValue& value)
{
    // The stored value wins at the start. The input is filled before the connections exist, so
    // this first text is not written back.
    input->setText(value.text());
    // The comparison in each direction ends the echo. Typing a letter sets the value, the value
    // reports the change, and the input already holds that text, so nothing more happens. Setting
    // the input again would also move the cursor to the end while the user types in the middle.
    QObject::connect(input, &QLineEdit::textChanged, &value, [input, &value](const QString& text) {
        if (value.text() != text)
            value.setText(text);
    });
    QObject::connect(&value, &TextFieldValue::textChanged, input, [input](const QString& text) {
        if (input->text() != text)
            input->setText(text);
    });
}

namespace {

// The markers are filled by number: the colour goes to %1 and the size to %2, although %2 comes
// first in the text.
const QString kLabelStyle = QStringLiteral("font-family: Poppins; font-size: %2px; font-weight: 500; color: %1;")
                                .arg(Theme::css(Theme::kPrimary))
                                .arg(AppFont::kFootnotePx);
const QString kErrorStyle = QStringLiteral("color: %1; font-size: %2px; padding-left: 4px;")
                                .arg(Theme::css(Theme::kError))
                                .arg(AppFont::kCaptionPx);

// An empty text hides the label, so a field without one leaves no gap above its input. The parent
// has to be given, since showing a label without one would open it as a window of its own.
QLabel* makeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("fieldLabel"));
    label->setStyleSheet(kLabelStyle);
    label->setWordWrap(true);
    label->setVisible(!text.isEmpty());
    return label;
}

// Starts hidden and takes no room until setError() is given a message.
QLabel* makeError(QWidget* parent)
{
    auto* error = new QLabel(parent);
    error->setObjectName(QStringLiteral("fieldError"));
    error->setStyleSheet(kErrorStyle);
    error->setWordWrap(true);
    error->hide();
    return error;
}

} // namespace

Field::Field(const QString& label, const QString& hint, std::optional<Icon> leading, QWidget* parent)
    : QWidget(parent), m_label(makeLabel(label, this)), m_input(new QLineEdit(this)), m_error(makeError(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_input->setPlaceholderText(hint);
    m_input->setMinimumHeight(42);
    // The order of the rules matters. A tap-only input is read-only as well, and both rules match
    // it with equal weight; the tapOnly rule stands last, so its white background wins over the
    // muted one. The read-only focus rule still applies to it and keeps the border from changing
    // colour.
    m_input->setStyleSheet(
        QStringLiteral(
            "QLineEdit { font-family: Sarabun; font-size: %6px; border: 1px solid %1; border-radius: %7px;"
            " padding: 0 10px 0 4px; background: white; color: %2; }"
            "QLineEdit:focus { border: 1px solid %3; }"
            "QLineEdit[readOnly=\"true\"] { background: %4; color: %5; }"
            "QLineEdit[readOnly=\"true\"]:focus { border: 1px solid %1; }"
            "QLineEdit[tapOnly=\"true\"] { background: white; color: %2; }")
            .arg(Theme::css(Theme::kFieldBorder), Theme::css(Theme::kText), Theme::css(Theme::kSplash),
                 Theme::css(Theme::kSurfaceMuted), Theme::css(Theme::kTextReadOnly))
            .arg(AppFont::kBodyPx)
            .arg(Theme::kRadiusBox));
    if (leading)
        m_input->addAction(QIcon(icon(*leading, 18, kIconGrey)), QLineEdit::LeadingPosition);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    // Label, input and error take positions 0, 1 and 2. setMaxLength() relies on this when it
    // inserts the counter at position 2.
    layout->addWidget(m_label);
    layout->addWidget(m_input);
    layout->addWidget(m_error);
    // The keyboard's action moves on to the next control; it never submits.
    connect(m_input, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

Field::~Field() = default;

QString Field::text() const
{
    return m_input->text();
}

// A changed text goes out through the input's textChanged signal, so a value bound with bindText()
// and the counter follow.
void Field::setText(const QString& text)
{
    m_input->setText(text);
}

void Field::setHint(const QString& hint)
{
    m_input->setPlaceholderText(hint);
}

// The style sheet chooses its colours by the readOnly property, and Qt does not reapply such rules
// when a property changes. Unpolishing and polishing makes it look again; without that the old
// colours would stay.
void Field::setReadOnly(bool readOnly)
{
    m_input->setReadOnly(readOnly);
    m_input->style()->unpolish(m_input);
    m_input->style()->polish(m_input);
}

// Makes the input look editable while typing is blocked; the owner handles the tap. The property
// is set before setReadOnly(), because the polishing there is what brings the tapOnly rule into
// effect.
void Field::setTapOnly()
{
    m_input->setProperty("tapOnly", true);
    m_input->setCursor(Qt::PointingHandCursor);
    setReadOnly(true);
}

// An empty message clears the error and hides its line, so the same call serves for failing and
// passing checks.
void Field::setError(const QString& message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

QString Field::error() const
{
    return m_error->text();
}

// The first call creates the counter; later calls change the limit and reuse it, so the signal is
// connected once.
void Field::setMaxLength(int length)
{
    m_input->setMaxLength(length);
    if (!m_counter) {
        m_counter = new QLabel(this);
        m_counter->setObjectName(QStringLiteral("counter"));
        m_counter->setAlignment(Qt::AlignRight);
        m_counter->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; padding-right: 4px;")
                                     .arg(Theme::css(Theme::kTextSubtle))
                                     .arg(AppFont::kCaptionPx));
        // Places the counter between the input and the error line. The cast relies on the
        // constructor having installed a QVBoxLayout.
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, m_counter);
        connect(m_input, &QLineEdit::textChanged, this, &Field::updateCounter);
    }
    // The signal alone would not be enough: a new limit changes the second number even when the
    // text stays the same.
    updateCounter();
}

// Shows the length against the limit, such as 5/12 for five characters in a field limited to
// twelve.
void Field::updateCounter()
{
    if (m_counter)
        m_counter->setText(QStringLiteral("%1/%2").arg(m_input->text().size()).arg(m_input->maxLength()));
}

ArrowComboBox::ArrowComboBox(QWidget* parent) : PickerBox(parent)
{
    // The same minimum height as the input of a Field, so that pickers and text fields line up in
    // a row.
    setMinimumHeight(42);
    setFont(AppFont::sarabun(14));
}

ArrowComboBox::~ArrowComboBox() = default;

// Caps the width the box insists on at 96, so that it can shrink in a narrow form: a minimum of
// 240 becomes 96, one of 80 stays 80. The height is passed on unchanged.
QSize ArrowComboBox::minimumSizeHint() const
{
    return QSize(std::min(QComboBox::minimumSizeHint().width(), 96), QComboBox::minimumSizeHint().height());
}

Picker::Picker(const QString& label, const QString& hint, QWidget* parent)
    : QWidget(parent), m_label(makeLabel(label, this)), m_combo(new ArrowComboBox(this)), m_error(makeError(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_combo->setPlaceholderText(hint);
    // The preferred width is worked out from four characters instead of the longest entry, so long
    // entries do not widen the form. The expanding policy below still lets the box fill the room
    // there is.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(4);
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(m_label);
    layout->addWidget(m_combo);
    layout->addWidget(m_error);
    // activated comes from the user's choice, not from code that sets the index. The value of the
    // entry is reported, not the text shown for it.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_entries.size())
            Q_EMIT chosen(m_entries.at(index).second);
    });
}

Picker::~Picker() = default;

void Picker::setEntries(const QList<Entry>& entries)
{
    // An unchanged list leaves the box and its selection alone, so callers may pass the entries
    // again on each refresh.
    if (entries == m_entries)
        return;
    // Read before m_entries is replaced, because value() looks the index up in that list;
    // afterwards the old index could point at a different entry.
    const std::optional<QString> kept = value();
    m_entries = entries;
    // Clearing and filling move the current index. The blocker keeps these passing states from
    // listeners until the selection is settled.
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    for (const Entry& entry : entries)
        m_combo->addItem(entry.first, entry.second);
    // The selection is restored by value, not by position. With B selected among A and B, a new
    // list of B and C selects B at index 0, and a list of C alone leaves nothing selected. It also
    // undoes a selection the box made by itself while being filled.
    setValue(kept);
}

// Selects the first entry with this value. No value, or one that is not in the list, gives index
// -1, which shows the placeholder. Signals of the box are held back, so setting the value from
// code is not mistaken for a choice.
void Picker::setValue(const std::optional<QString>& value)
{
    int index = -1;
    if (value) {
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).second == *value) {
                index = i;
                break;
            }
        }
    }
    if (m_combo->currentIndex() != index) {
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(index);
    }
}

// With nothing selected the index is -1 and the result is empty, which differs from an entry whose
// value is an empty text.
std::optional<QString> Picker::value() const
{
    const int index = m_combo->currentIndex();
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    return m_entries.at(index).second;
}

void Picker::setError(const QString& message)
{
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

QString Picker::error() const
{
    return m_error->text();
}

WrapLayout::WrapLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), m_horizontal(horizontalSpacing), m_vertical(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and deletes them; takeAt(0) returns null once the list is empty and
// ends the loop. The widgets behind the items belong to their parent widget and are not deleted
// here.
WrapLayout::~WrapLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

// Hands the item over to the caller, who then has to delete it. An index out of range gives null,
// as Qt expects when it walks through a layout.
QLayoutItem* WrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

QSize WrapLayout::minimumSize() const
{
    // As narrow as the widest item, and at least one line high; the real
    // height follows the width (heightForWidth).
    QSize size;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(QSize(item->minimumSize().width(), item->minimumSize().height()));
    }
    return size;
}

// The size with the visible items side by side on one line. Widths of 80 and 100 with a gap of 12
// give 192; the height is that of the tallest item. The gap is left out before the first item.
QSize WrapLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? m_horizontal : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    return QSize(width, height);
}

// The base class records the rectangle; arrange() then moves the items.
void WrapLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// On a line of 300, an item capped at 200 gets 200, an expanding one 300, and one that prefers 90
// gets 90. The item's minimum overrides the cap, and the line width overrides the minimum.
int WrapLayout::widthOf(QLayoutItem* item, int lineWidth)
{
    // A width-capped item (a half-width field) takes its cap, a horizontally
    // expanding one the whole line, any other its preferred width; none more
    // than the line.
    const int maximum = item->maximumSize().width();
    int width = item->sizeHint().width();
    if (maximum < QWIDGETSIZE_MAX)
        width = maximum;
    else if (item->expandingDirections() & Qt::Horizontal)
        width = lineWidth;
    width = std::max(width, item->minimumSize().width());
    return std::min(width, lineWidth);
}

// Places items from left to right, starts a new line when one does not fit, and returns the height
// used. With apply false it measures without moving anything. On a width of 300 with gaps of 12
// and 10, items of 120, 150 and 100, each 40 high, take two lines: the first two end at 282, the
// third starts at 50 down, and the result is 90.
int WrapLayout::arrange(const QRect& rect, bool apply) const
{
    struct Placed
    {
        QLayoutItem* item;
        QRect geometry;
    };
    QList<Placed> line;
    int y = rect.y();
    int lineHeight = 0;
    int x = rect.x();
    // Places the collected line and empties it. Positions can be settled only here, because
    // centring and filling depend on how much of the line stayed free.
    const auto finishLine = [&] {
        if (apply && !line.isEmpty()) {
            // QRect's right() is the last pixel inside the rectangle, so 1 is added to get the
            // width used. The gap after the last item is not counted.
            const int used = line.last().geometry.right() + 1 - rect.x();
            if (m_filled) {
                // The spare room in equal parts, the last item up to the edge.
                const int count = int(line.size());
                const int spare = std::max(0, rect.width() - used);
                int left = rect.x();
                for (int i = 0; i < count; ++i) {
                    const QRect& base = line[i].geometry;
                    // On a line of 301 with two items of 100 and a gap of 12, 89 is spare: the
                    // first gets 44 more and is 144 wide, the last runs from 156 to the edge and
                    // is 145 wide. So the last item takes up what the division leaves over.
                    const int width = i + 1 < count ? base.width() + spare / count : rect.right() + 1 - left;
                    line[i].item->setGeometry(QRect(left, base.y(), width, base.height()));
                    left += width + m_horizontal;
                }
            } else {
                // Half of the free room moves the whole line: 282 used of 300 shifts it by 9.
                // Without centring the line stays at the left.
                const int shift = m_centred ? std::max(0, (rect.width() - used) / 2) : 0;
                for (const Placed& placed : std::as_const(line))
                    placed.item->setGeometry(placed.geometry.translated(shift, 0));
            }
        }
        line.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        int itemWidth = widthOf(item, rect.width());
        // In filled mode items start from their minimum width, or from the whole line if none is
        // set, and finishLine() widens them. Two items with a minimum of 140 and a gap of 12 need
        // 292: a line of 300 holds both, while on 280 each gets its own line and fills it.
        if (m_filled) {
            const int least = item->widget() ? item->widget()->minimumWidth() : 0;
            itemWidth = least > 0 ? std::min(least, rect.width()) : rect.width();
        }
        // Wrapping text grows taller as it gets narrower, so such an item is asked for its height
        // at the width just chosen.
        const int itemHeight =
            item->hasHeightForWidth() ? item->heightForWidth(itemWidth) : item->sizeHint().height();
        // The first item of a line stays there whatever its width, which avoids an empty line
        // above it. An item that ends exactly at the edge still fits.
        if (x > rect.x() && x + itemWidth > rect.right() + 1) {
            finishLine();
            x = rect.x();
            y += lineHeight + m_vertical;
            lineHeight = 0;
        }
        line.append({item, QRect(x, y, itemWidth, itemHeight)});
        x += itemWidth + m_horizontal;
        lineHeight = std::max(lineHeight, itemHeight);
    }
    // The loop places a line when the next one starts, so the last line has to be finished here.
    finishLine();
    // The height from the top of the rectangle to the bottom of the last line, with no gap after
    // it; without visible items it is 0.
    return y + lineHeight - rect.y();
}

} // namespace ProfileForm
