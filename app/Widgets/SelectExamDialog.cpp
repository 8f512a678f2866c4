/*
 * Asks for an exam and passes the choice to the exam catalogue. The catalogue's change signal runs
 * refresh, which rebuilds the rows if the exams differ, renews the marks and shows either the list
 * or the failure text with its retry button. Rows are made on demand and filed in m_rows by index,
 * so code that wants a row must allow for its not being there yet. A row reports taps and arrow
 * keys by signals: choose acts on the first tap, focusRow moves the focus. choose does not close
 * the dialog itself.
 */
#include "Widgets/SelectExamDialog.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "LazyRowList.h"
#include "Model/ServiceText.h"
#include "PaintedIcon.h"
#include "PillButton.h"
#include "Provider/AllTestListProveder.h"
#include "State/RouteArguments.h"
#include "engine_app.h"

namespace {

const QColor kPurple = Theme::kViolet;
const QColor kBackground = Theme::kAccountBackground;
constexpr int kListWidth = 250;
constexpr int kListMargin = 15;
// With the 11 added below, the pitch is 63. ExamRow fixes its height to the same sum and focusRow
// works out positions from it, so these have to change together.
constexpr int kRowHeight = 52;
// A row with its gap and divider: every row is this high.
constexpr int kRowPitch = kRowHeight + 11;

} // namespace

// m_list has to be initialised before m_listLayout and m_rowList, which are built on it. The
// widgets made here without a parent get one when they are put in a layout or scroll area.
SelectExamDialog::SelectExamDialog(AllTestListProveder& lists, QWidget* window, Mode mode, bool dismissible)
    : CardDialog(window, dismissible), m_lists(lists), m_mode(mode), m_scroll(new QScrollArea),
      m_list(new QWidget), m_listLayout(new QVBoxLayout(m_list)), m_rowList(new LazyRowList(m_list)),
      m_failure(new QWidget), m_failureText(new QLabel(loadFailureText())), m_retry(new PillButton)
{
    setObjectName(QStringLiteral("SelectExamDialog"));
    setCardColor(kBackground);
    setCardRadius(20);

    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 22, 20, 12);
    layout->setSpacing(6);
    auto* title = new QLabel(QStringLiteral("Which exam are you preparing for?"));
    title->setObjectName(QStringLiteral("examDialogTitle"));
    title->setFont(AppFont::title(QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    layout->addWidget(title);

    auto* failureLayout = new QVBoxLayout(m_failure);
    failureLayout->setContentsMargins(kListMargin, 18, kListMargin, 18);
    failureLayout->setSpacing(14);
    m_failureText->setObjectName(QStringLiteral("examListFailure"));
    m_failureText->setFont(AppFont::body());
    m_failureText->setAlignment(Qt::AlignCenter);
    m_failureText->setWordWrap(true);
    m_failureText->setFixedWidth(kListWidth);
    failureLayout->addWidget(m_failureText, 0, Qt::AlignHCenter);
    m_retry->setObjectName(QStringLiteral("examListRetry"));
    m_retry->setText(QStringLiteral("Retry"));
    m_retry->setFont(AppFont::body(QFont::Medium));
    m_retry->setFill(kPurple);
    m_retry->setTextColor(Qt::white);
    m_retry->setHeight(38);
    m_retry->setCursor(Qt::PointingHandCursor);
    // The outcome is not handled here: it comes back through the catalogue's change signal and
    // refresh.
    connect(m_retry, &PillButton::clicked, this, [this] { m_lists.loadGetExamData(); });
    failureLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_failure->hide();
    layout->addWidget(m_failure, 0, Qt::AlignHCenter);

    m_listLayout->setContentsMargins(kListMargin, kListMargin, kListMargin, kListMargin);
    m_listLayout->setSpacing(0);
    m_rowList->setObjectName(QStringLiteral("examRows"));
    m_listLayout->addWidget(m_rowList);
    // Takes up spare height below the rows, so a short list stays at the top.
    m_listLayout->addStretch();
    m_list->setFixedWidth(kListWidth + 2 * kListMargin);
    m_scroll->setWidget(m_list);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The rows take the focus, not the list around them.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("transparent")));
    // Width is set aside for the vertical scrollbar from the start, so its appearance does not cut
    // into the 250-pixel rows.
    m_scroll->setFixedWidth(kListWidth + 2 * kListMargin + m_scroll->verticalScrollBar()->sizeHint().width());
    layout->addWidget(m_scroll, 0, Qt::AlignHCenter);
    setCardContent(content);

    connect(&m_lists, &AllTestListProveder::changed, this, &SelectExamDialog::refresh);
    // Shows what the catalogue holds already. The dialog is not visible yet, so the focus is left
    // to showEvent.
    refresh();
}

SelectExamDialog::~SelectExamDialog() = default;

// Returns null when a visible chooser that cannot be dismissed is already open, so the caller must
// check the result. Pickers and hidden dialogs do not count as open.
SelectExamDialog* SelectExamDialog::fromRoute(AllTestListProveder& lists, const QVariantMap& arguments)
{
    QWidget* window = engine::rootWidget();
    if (!window)
        window = QApplication::activeWindow();
    const bool dismissible = Routes::SelectExamArguments::fromArguments(arguments).dismissible;
    // The home page's own check and a tap that needed an exam may both ask
    // for the chooser that cannot be dismissed: the one open is enough.
    if (!dismissible) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const auto* open = qobject_cast<const SelectExamDialog*>(widget);
            if (open && open->mode() == Mode::Chooser && !open->isDismissible() && open->isVisible())
                return nullptr;
        }
    }
    return new SelectExamDialog(lists, window, Mode::Chooser, dismissible);
}

void SelectExamDialog::refresh()
{
    const AllTestListProveder& lists = m_lists;
    // An equal list keeps its rows, and with them the focus and the scroll position. m_exams is
    // replaced before the marks are renewed because isMarked looks names up in it.
    if (lists.examList() != m_exams) {
        m_exams = lists.examList();
        rebuildRows();
    }
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it) {
        if (it.value())
            it.value()->setMarked(isMarked(it.key()));
    }
    // The failure needs an empty list and no load under way, so it gives way to the list area
    // while a retry is loading.
    const bool failed = m_exams.isEmpty() && lists.examListFailed() && !lists.isExamListLoading();
    m_failure->setVisible(failed);
    m_scroll->setVisible(!failed);
    if (isVisible())
        focusChoice();
}

void SelectExamDialog::showEvent(QShowEvent* event)
{
    CardDialog::showEvent(event);
    focusChoice();
}

void SelectExamDialog::focusChoice()
{
    QWidget* focus = focusWidget();
    auto* row = qobject_cast<ExamRow*>(focus);
    // refresh comes here on every change, so a focus already on one of this list's rows or on the
    // retry button is left alone. Otherwise the user's place would jump back to the marked row.
    if (focus && focus->isVisible() && (focus == m_retry || (row && row->parentWidget() == m_rowList)))
        return;
    if (!m_exams.isEmpty() && m_scroll->isVisibleTo(this)) {
        // With no exam marked the first row takes the focus.
        int marked = 0;
        for (int i = 0; i < m_exams.size(); ++i) {
            if (isMarked(i))
                marked = i;
        }
        focusRow(marked, Qt::ActiveWindowFocusReason);
    } else if (m_retry->isVisibleTo(this)) {
        m_retry->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void SelectExamDialog::focusRow(int index, Qt::FocusReason reason)
{
    // Stepping up from the first row or down from the last ends here: the focus stays put and does
    // not wrap round.
    if (index < 0 || index >= m_exams.size())
        return;
    // Rows stand a fixed pitch apart, so the row's place is known before it
    // is made: scrolling it into view makes it.
    const auto reveal = [this, index] {
        // Aims at the row's middle with half a pitch of margin. Row 3 starts at 15 + 3 * 63 = 204
        // and its middle is at 235; 31 pixels either side bring the whole row into view.
        m_scroll->ensureVisible(kListWidth / 2, kListMargin + index * kRowPitch + kRowPitch / 2, 0, kRowPitch / 2);
    };
    reveal();
    ExamRow* made = row(index);
    if (made)
        made->setFocus(reason);
    // Again once a list that has just been made is laid out; a row that could
    // not be made yet takes the focus then, unless it went elsewhere meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, index, reason, reveal, focusLater = !made] {
            // The list may have become shorter between the request and this queued call.
            if (index >= m_exams.size())
                return;
            reveal();
            ExamRow* now = row(index);
            if (focusLater && now && (!focusWidget() || focusWidget() == this))
                now->setFocus(reason);
        },
        Qt::QueuedConnection);
}

bool SelectExamDialog::showsLoadFailure() const
{
    // Asks for the panel's own hidden flag, so the answer also holds before the dialog is on
    // screen, when isVisible would be false.
    return !m_failure->isHidden();
}

QString SelectExamDialog::loadFailureText()
{
    return QStringLiteral("The exam list could not be loaded. Check your connection and try again.");
}

ExamRow* SelectExamDialog::row(int index) const
{
    // Gives null for a row that has not been made.
    return m_rows.value(index);
}

bool SelectExamDialog::isMarked(int index) const
{
    const std::optional<QString>& name = m_exams.at(index).examCategoryName;
    // An exam without a name is never marked, whatever name is selected. The index must lie within
    // m_exams.
    return name.has_value() && m_lists.selectedExamName() == name;
}

void SelectExamDialog::rebuildRows()
{
    // The function below files rows in this map, so the old entries have to go before setRows can
    // make new ones.
    m_rows.clear();
    m_rowList->setRows(
        int(m_exams.size()),
        [this](int i, QWidget* parent) {
            auto* row =
                new ExamRow(m_exams.at(i).examCategoryName.value_or(QString()), m_mode == Mode::Picker, parent);
            // A row made later, on scrolling, gets its mark here; refresh reaches only the rows
            // already made.
            row->setMarked(isMarked(i));
            connect(row, &ExamRow::tapped, this, [this, i] { choose(i); });
            connect(row, &ExamRow::stepped, this, [this, i](int step) {
                focusRow(i + step, step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            });
            m_rows.insert(i, row);
            return static_cast<QWidget*>(row);
        },
        kRowPitch);
    // Show every row when the window has room; scroll beyond that.
    const int wanted = int(m_exams.size()) * kRowPitch + 2 * kListMargin;
    // Six tenths of the window's height: at 800 that is 480, so 10 exams wanting 10 * 63 + 30 =
    // 660 scroll, while 4 wanting 282 fit. A low window still allows 160, and an empty list
    // shrinks to its margins of 30.
    const int room = parentWidget() ? parentWidget()->window()->height() * 6 / 10 : 420;
    m_scroll->setFixedHeight(qBound(2 * kListMargin, wanted, qMax(room, 160)));
}

void SelectExamDialog::choose(int index)
{
    // One choice per dialog: a second tap while the change runs must not close
    // another dialog in this one's place.
    if (m_chosen || index < 0 || index >= m_exams.size())
        return;
    // Set before the call, so that a tap handled while changeExam runs is already turned away.
    m_chosen = true;
    // The name and id are taken out first, because a change signal during changeExam can replace
    // m_exams through refresh. A missing id is passed as 0.
    const QString name = m_exams.at(index).examCategoryName.value_or(QString());
    const int id = m_exams.at(index).id.value_or(0);
    // The catalogue records the choice (session, selector, sign-in record) and notifies.
    m_lists.changeExam(name, id);
}

ExamRow::ExamRow(const QString& name, bool greyWhenUnmarked, QWidget* parent)
    : QWidget(parent), m_name(ServiceText::clamp(name, 200)), m_grey(greyWhenUnmarked)
{
    setObjectName(QStringLiteral("ExamRow"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kRowHeight + 11);
    setFont(AppFont::lead(QFont::DemiBold));
}

ExamRow::~ExamRow() = default;

void ExamRow::setMarked(bool marked)
{
    // refresh sets the mark on every made row at each change; rows whose mark stays the same are
    // not repainted.
    if (m_marked == marked)
        return;
    m_marked = marked;
    update();
}

QSize ExamRow::sizeHint() const
{
    return {kListWidth, kRowHeight + 11};
}

void ExamRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The card spans y = 2 to 52 of the row's 63, leaving the rest for the shadow and the divider.
    const QRectF card(1, 2, width() - 2, kRowHeight - 2);
    // A faint shadow under the card.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kShade14);
    painter.drawRoundedRect(card.translated(0, 2), 15, 15);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(m_marked ? kPurple : QColor(Qt::transparent), 0.5));
    painter.drawRoundedRect(card, 15, 15);

    const int iconSize = 20;
    QRectF textBox = card.adjusted(16, 0, -16, 0);
    if (m_marked) {
        // In a row 250 wide the card ends at 249, the tick covers x = 215 to 235 and the name must
        // end by 207. An unmarked name may run on to 233.
        const QRectF iconBox(card.right() - 14 - iconSize, card.center().y() - iconSize / 2.0, iconSize, iconSize);
        PaintedIcon::paint(painter, iconBox, PaintedIcon::Kind::Check, kPurple);
        textBox.setRight(iconBox.left() - 8);
    }
    painter.setFont(font());
    painter.setPen(m_marked ? kPurple : (m_grey ? QColor(Qt::gray) : QColor(Qt::black)));
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(m_name, Qt::ElideRight, int(textBox.width())));

    // The gap of 5 and the thin divider under each row.
    painter.setPen(QPen(Theme::kShade30, 0.8));
    // 52 + 5 + 2 puts the divider at y = 59, inside the row's own height.
    const qreal y = card.bottom() + 5 + 2;
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
}

void ExamRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the row cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void ExamRow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Holding the key down chooses once. The repeats are still accepted below, so they do not
        // travel on to the dialog.
        if (!event->isAutoRepeat())
            Q_EMIT tapped();
        break;
    case Qt::Key_Up:
        Q_EMIT stepped(-1);
        break;
    case Qt::Key_Down:
        Q_EMIT stepped(1);
        break;
    default:
        // Other keys, such as Escape, go to the base class, which lets them pass to the dialog;
        // returning here skips the accept below.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
