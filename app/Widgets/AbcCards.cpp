#include "AbcCards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "Widgets/AbcExplanationDialog.h"
#include "Widgets/LazyRowList.h"

namespace {

// A topic row's height before it is measured: one line of its name.
constexpr int kTopicRowHeight = 31;

const QString kCardStyle = QStringLiteral("background:white;border:1px solid %1;border-radius:%2px;")
                               .arg(Theme::css(Theme::kCardBorder))
                               .arg(Theme::kRadiusBox);

// A small filled circle.
class Dot final : public QWidget
{
public:
    Dot(const QColor& color, int size, QWidget* parent) : QWidget(parent), m_color(color)
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
};

// The topic rows, scrolling inside whatever room the card leaves them. Only
// the rows in view are made: a list of thousands of topics costs a cardful.
QScrollArea* topicList(const TopicNames& topics, QWidget* parent)
{
    auto* scroll = ScrollPage::make(parent);
    scroll->setObjectName(QStringLiteral("topicList"));
    auto* rows = new QWidget;
    // The holder's own look only: the rows and names under it draw no
    // background or border of their own, and a rule for every widget under
    // it is applied anew to each row and name as it is made.
    rows->setObjectName(QStringLiteral("topicRowsHolder"));
    rows->setStyleSheet(QStringLiteral("#topicRowsHolder{background:transparent;border:none;}"));
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* lines = new LazyRowList(rows);
    lines->setObjectName(QStringLiteral("topicRows"));
    // A card shows a few rows: those under it come once it stands.
    lines->setRowsBelowViewLater(true);
    lines->setRows(
        topics.size(), [topics](int i, QWidget* parent) { return _buildListItem(topics.at(i), parent); },
        kTopicRowHeight);
    column->addWidget(lines);
    column->addStretch();
    scroll->setWidget(rows);
    return scroll;
}

// The category picture; clickable only where the card gives it an action.
class Picture final : public QLabel
{
public:
    Picture(const QString& asset, int height, QWidget* parent) : QLabel(parent), m_image(AssetImage::pixmap(asset))
    {
        setObjectName(QStringLiteral("categoryPicture"));
        setAlignment(Qt::AlignCenter);
        setMinimumHeight(height);
        m_height = height;
        setStyleSheet(QStringLiteral("border:none;"));
    }
    // What a click, or Enter or Space with the focus, does; the picture is a
    // stop for Tab only with one.
    void setAction(std::function<void()> action)
    {
        m_action = std::move(action);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!m_action || !FocusRing::tapByKey(event, m_action))
            QLabel::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        if (!m_image.isNull())
            setPixmap(m_image.scaled(width(), m_height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_action && rect().contains(event->position().toPoint()))
            m_action();
    }

private:
    QPixmap m_image;
    int m_height;
    std::function<void()> m_action;
};

// A topic row: a bullet and the topic name over a divider. The row paints the
// bullet and the divider itself: a list shows dozens of rows at once, made as
// they scroll into view, and each widget less is a row made sooner. It places
// the name itself, where a one-item box layout would: a layout asks the label
// for its size hints first, each a text layout of its own (up to four), where
// the row's height needs only the one at its width.
class TopicRow final : public QWidget
{
public:
    TopicRow(const QString& name, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("topicRow"));
        m_name = new QLabel(ServiceText::clamp(name, 200), this);
        m_name->setObjectName(QStringLiteral("topicName"));
        m_name->setWordWrap(true);
        m_name->setFont(AppFont::footnote());
        if (m_name->hasHeightForWidth()) {
            QSizePolicy policy = sizePolicy();
            policy.setHeightForWidth(true);
            setSizePolicy(policy);
            return;
        }
        // A name whose height does not follow the width (an empty one) is
        // measured by its hints anyway: a box layout holds it.
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(kLeft, kTop, 0, kBottom);
        row->setSpacing(0);
        row->addWidget(m_name, 1);
    }

    bool hasHeightForWidth() const override { return layout() ? QWidget::hasHeightForWidth() : true; }
    int heightForWidth(int width) const override
    {
        if (layout())
            return QWidget::heightForWidth(width);
        // As a layout would ask: the row and its name styled first.
        ensurePolished();
        const int name = m_name->heightForWidth(width - kLeft);
        return std::clamp(name, m_name->minimumHeight(), m_name->maximumHeight()) + kTop + kBottom;
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (!layout())
            m_name->setGeometry(kLeft, kTop, width() - kLeft, height() - kTop - kBottom);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - kDivider, width(), kDivider), Theme::kCardDivider);
        // The bullet, centred on the name's height.
        const QRect name = m_name->geometry();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kSlate);
        painter.drawEllipse(QRect(0, name.y() + (name.height() - kBullet) / 2, kBullet, kBullet));
    }

private:
    static constexpr int kBullet = 6;
    static constexpr int kBulletGap = 8;
    static constexpr int kAbove = 6;
    static constexpr int kBelow = 6;
    static constexpr int kDivider = 1;
    // The name's margins in the row: the bullet and its gap on the left, the
    // gap and the divider below.
    static constexpr int kLeft = kBullet + kBulletGap;
    static constexpr int kTop = kAbove;
    static constexpr int kBottom = kBelow + kDivider;
    QLabel* m_name;
};

QVBoxLayout* cardColumn(QFrame* card)
{
    card->setObjectName(QStringLiteral("categoryCard"));
    card->setStyleSheet(QStringLiteral("QFrame#categoryCard{") + kCardStyle + QLatin1Char('}'));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    return column;
}

} // namespace

QWidget* _buildListItem(const QString& name, QWidget* parent)
{
    return new TopicRow(name, parent);
}

QWidget* takeaWays(const QString& title, const QColor& color, const TopicNames& topics, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("topicCard"));
    card->setStyleSheet(QStringLiteral("QFrame#topicCard{") + kCardStyle + QLatin1Char('}'));
    card->setFixedHeight(300);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    auto* header = new QHBoxLayout;
    header->addWidget(new Dot(color, 12, card));
    auto* heading = new QLabel(title, card);
    heading->setObjectName(QStringLiteral("topicCardTitle"));
    heading->setFont(AppFont::bodyLarge(QFont::DemiBold));
    heading->setStyleSheet(QStringLiteral("border:none;"));
    header->addWidget(heading, 1);
    column->addLayout(header);
    column->addWidget(topicList(topics, card), 1);
    return card;
}

CustomCard2::CustomCard2(const QString& imagePath, const TopicNames& topics, const QString& label, QWidget* parent)
    : QFrame(parent), m_label(label), m_topics(topics), m_imagePath(imagePath)
{
    QVBoxLayout* column = cardColumn(this);
    auto* picture = new Picture(imagePath, 150, this);
    picture->setAccessibleName(label);
    picture->setAction([this] { openExplanation(); });
    column->addWidget(picture);
    column->addWidget(topicList(topics, this), 1);
}

CustomCard2::~CustomCard2() = default;

void CustomCard2::openExplanation()
{
    DesktopLectuerAnalyis::CustomAlertDialog::openFor(window(), m_label.isEmpty() ? QChar() : m_label.front());
}

CustomCard3::CustomCard3(const QString& imagePath, const TopicNames& topics, QWidget* parent)
    : QFrame(parent), m_topics(topics), m_imagePath(imagePath)
{
    QVBoxLayout* column = cardColumn(this);
    column->addWidget(new Picture(imagePath, 100, this));
    column->addWidget(topicList(topics, this), 1);
}

CustomCard3::~CustomCard3() = default;

QWidget* buildAbcCards(const ABCAnalysisModel& abc, bool desktop, int cardRowHeight, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const QString pictures[] = {QStringLiteral("assets/images/abc_a4.png"),
                                QStringLiteral("assets/images/abc_b4.png"),
                                QStringLiteral("assets/images/abc_c4.png")};
    const TopicNames lists[] = {TopicNames(abc.aTopics), TopicNames(abc.bTopics), TopicNames(abc.cTopics)};
    const auto count = [](const auto& topics) { return topics ? topics->size() : 0; };
    const qsizetype topicCount = count(abc.aTopics) + count(abc.bTopics) + count(abc.cTopics) +
                                 count(abc.fastAndRight) + count(abc.fastButWrong) + count(abc.slowButRight) +
                                 count(abc.slowAndWrong);
    if (topicCount == 0) {
        // Cards without a row would look as if something failed to draw.
        auto* none = new QLabel(QStringLiteral("There are no topics to show in this analysis yet."), box);
        none->setObjectName(QStringLiteral("abcNoTopics"));
        none->setWordWrap(true);
        none->setAlignment(Qt::AlignCenter);
        none->setFont(AppFont::bodyLarge(QFont::Medium));
        none->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextMuted)));
        column->addWidget(none);
    }
    if (desktop) {
        const QString labels[] = {QStringLiteral("Abhi karo"), QStringLiteral("Baadmein karo"),
                                  QStringLiteral("Chod do!")};
        auto* cards = new QWidget(box);
        cards->setFixedHeight(cardRowHeight);
        auto* row = new QHBoxLayout(cards);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        for (int i = 0; i < 3; ++i)
            row->addWidget(new CustomCard2(pictures[i], lists[i], labels[i], cards), 1);
        column->addWidget(cards);
    } else {
        auto* scroll = new QScrollArea(box);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedHeight(cardRowHeight + 8);
        auto* strip = new QWidget;
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        for (int i = 0; i < 3; ++i) {
            auto* card = new CustomCard3(pictures[i], lists[i], strip);
            card->setFixedSize(250, cardRowHeight);
            row->addWidget(card);
        }
        scroll->setWidget(strip);
        column->addWidget(scroll);
    }
    auto* heading = new QLabel(QStringLiteral("Fast-Track Your Prep: Insights That Matter"), box);
    heading->setObjectName(QStringLiteral("insightsHeading"));
    heading->setFont(AppFont::title(QFont::DemiBold));
    heading->setWordWrap(true);
    column->addWidget(heading);
    struct Group
    {
        QString title;
        QColor color;
        TopicNames topics;
    };
    const Group groups[] = {
        {QStringLiteral("Fast and Right"), Theme::kAbcPalette[0], TopicNames(abc.fastAndRight)},
        {QStringLiteral("Fast and Wrong"), Theme::kAbcPalette[1], TopicNames(abc.fastButWrong)},
        {QStringLiteral("Slow and Right"), Theme::kAbcPalette[2], TopicNames(abc.slowButRight)},
        {QStringLiteral("Slow and Wrong"), Theme::kAbcPalette[3], TopicNames(abc.slowAndWrong)},
    };
    for (int i = 0; i < 4; i += desktop ? 2 : 1) {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(takeaWays(groups[i].title, groups[i].color, groups[i].topics, box), 1);
        if (desktop)
            row->addWidget(takeaWays(groups[i + 1].title, groups[i + 1].color, groups[i + 1].topics, box), 1);
        column->addLayout(row);
    }
    return box;
}
