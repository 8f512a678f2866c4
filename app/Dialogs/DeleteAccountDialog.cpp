#include "DeleteAccountDialog.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Provider/HomeScreenProvider.h"

namespace {

QLabel* textLine(const QString& text, const QFont& font, const QString& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return label;
}

QPushButton* actionButton(const QString& text, const QString& style, int pixelSize, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFont::poppins(pixelSize, QFont::DemiBold));
    button->setMinimumHeight(Theme::kButtonHeight);
    button->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; border-radius: %4px; padding: 0 16px; }"
                                         // Greyed while the deletion runs.
                                         "QPushButton:disabled { background: %2; color: %3; }")
                              .arg(style, Theme::css(Theme::kDisabled), Theme::css(Theme::kDisabledTextLight))
                              .arg(Theme::kRadiusButton));
    return button;
}

} // namespace

DeleteAccountDialog::DeleteAccountDialog(HomeScreenProvider& home, QWidget* owner, Form form)
    : CardDialog(owner, false), m_home(home), m_form(form), m_owner(owner), m_content(new QWidget(this)),
      m_buttons(nullptr), m_back(nullptr), m_delete(nullptr)
{
    setObjectName(QStringLiteral("DeleteAccountDialog"));
    setClosesOnBack(true);
    const bool desktop = form == Form::Desktop;
    const int body = desktop ? 15 : 14;
    setCardRadius(16);

    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(desktop ? 26 : 20, desktop ? 24 : 20, desktop ? 26 : 20, desktop ? 22 : 18);
    column->setSpacing(10);

    QLabel* title =
        textLine(QStringLiteral("We're sorry to see you go! \U0001F494"),
                 AppFont::poppins(desktop ? 21 : 18, QFont::Bold), Theme::css(Theme::kText), m_content);
    title->setObjectName(QStringLiteral("title"));
    column->addWidget(title);

    QLabel* note =
        textLine(QStringLiteral("Please note: Deleting your account is permanent and cannot be undone.\n"
                                "Once deleted:"),
                 AppFont::poppins(body), Theme::css(Theme::kTextBody), m_content);
    note->setObjectName(QStringLiteral("note"));
    column->addWidget(note);

    auto* divider = new QFrame(m_content);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(Theme::css(Theme::kDividerGrey)));
    column->addWidget(divider);

    for (const char* line : {"All your personal data will be completely erased for privacy reasons.",
                             "Any active admissions or enrollments will be cancelled.",
                             "This action cannot be reversed under any circumstances."})
        column->addWidget(_buildBulletPoint(QString::fromUtf8(line), body, m_content));

    column->addSpacing(4);
    QLabel* question = textLine(QStringLiteral("Are you absolutely sure you want to delete your account?"),
                                AppFont::poppins(body, QFont::Bold), Theme::css(Theme::kError), m_content);
    question->setObjectName(QStringLiteral("question"));
    column->addWidget(question);
    column->addSpacing(6);

    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    m_buttons = buttons;
    buttons->setSpacing(10);
    m_back = actionButton(QStringLiteral("No, Take Me Back"),
                          QStringLiteral("background: %1; color: black;").arg(Theme::css(Theme::kButtonSecondary)),
                          body - 1, m_content);
    m_delete = actionButton(QStringLiteral("Yes, Delete My Account"),
                            QStringLiteral("background: %1; color: white;").arg(Theme::css(Theme::kDanger)),
                            body - 1, m_content);
    buttons->addWidget(m_back, 0, Qt::AlignLeft);
    buttons->addWidget(m_delete, 0, Qt::AlignLeft);
    buttons->addStretch();
    column->addLayout(buttons);

    setCardContent(m_content);
    if (!desktop)
        layout()->setContentsMargins(12, 24, 12, 24);

    connect(m_back, &QPushButton::clicked, this, &QDialog::close);
    // Disabled while a deletion runs; a refusal brings it back to try again.
    connect(m_delete, &QPushButton::clicked, this, [this] { m_home.deleteAccountDetails(this); });
    connect(&m_home, &HomeScreenProvider::changed, this,
            [this] { m_delete->setEnabled(!m_home.profile().accountDeleting()); });
    m_delete->setEnabled(!m_home.profile().accountDeleting());

    if (m_owner) {
        m_owner->installEventFilter(this);
        connect(m_owner, &QObject::destroyed, this, &QDialog::close);
    }
    fitToWindow();
}

DeleteAccountDialog::~DeleteAccountDialog() = default;

QWidget* DeleteAccountDialog::_buildBulletPoint(const QString& text, int pixelSize, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("bullet"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* bullet =
        textLine(QStringLiteral("• "), AppFont::poppins(pixelSize), Theme::css(Theme::kTextBody), row);
    bullet->setWordWrap(false);
    bullet->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel* line = textLine(text, AppFont::poppins(pixelSize), Theme::css(Theme::kTextBody), row);
    line->setObjectName(QStringLiteral("bulletText"));
    layout->addWidget(bullet, 0, Qt::AlignTop);
    layout->addWidget(line, 1);
    return row;
}

bool DeleteAccountDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_owner && event->type() == QEvent::Hide && isVisible())
        close();
    else if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToWindow();
    return CardDialog::eventFilter(watched, event);
}

void DeleteAccountDialog::showEvent(QShowEvent* event)
{
    fitToWindow();
    CardDialog::showEvent(event);
}

void DeleteAccountDialog::fitToWindow()
{
    const QWidget* window = parentWidget();
    const int windowWidth = window ? window->width() : 640;
    const int width = m_form == Form::Desktop ? qRound(windowWidth / 1.8) : windowWidth - 24;
    m_content->setFixedWidth(qMax(240, width));
    // The two buttons stand side by side, left-aligned; on a screen too narrow
    // for both, the second moves below the first rather than being cut.
    const QMargins margins = m_content->layout()->contentsMargins();
    const int room = m_content->width() - margins.left() - margins.right();
    const int needed = m_back->sizeHint().width() + m_buttons->spacing() + m_delete->sizeHint().width();
    m_buttons->setDirection(needed <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}
