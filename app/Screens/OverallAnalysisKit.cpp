/*
 * Builds the parts of the analysis pages as free functions that keep no state between calls. Each
 * widget is made from the values passed in and reports a choice through the callback it was given,
 * so the page holds the choices and builds the parts again when they change. The chart takes two
 * steps: performanceChart turns the result rows into plain chart data, and chartView turns that
 * data into a widget, or into text when there is no chart factory.
 */
#include "OverallAnalysisKit.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "PickerBox.h"
#include "Screens/AnalysisPageKit.h"

namespace OverallAnalysisKit {

namespace {

using AllAnalysisModelData::ExamWiseStats;

// The app's picker, wide enough for a test's title.
QComboBox* dropdown(const QString& name, QWidget* parent)
{
    auto* box = new PickerBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(180);
    box->setMinimumHeight(36);
    box->setFont(AppFont::body());
    // Shows while the current index is -1, which is what both dropdowns below set when nothing is
    // chosen.
    box->setPlaceholderText(QStringLiteral("Select"));
    return box;
}

// A label that acts on a click, or on Enter or Space with the focus (the
// "ABC Analysis" button).
class ClickBox final : public QFrame
{
public:
    ClickBox(std::function<void()> onClick, QWidget* parent) : QFrame(parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // A key that tapByKey does not take goes on to the base class.
        if (!FocusRing::tapByKey(event, m_onClick))
            QFrame::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The last test matters because calling an empty std::function throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

// Fills the categories and both curves in one pass, one entry per row, so index i means the same
// test in each list. The exam name is compared exactly, capitals included: "cmat" gets marks per
// minute.
AnalysisCharts::CurveChart performanceChart(const QList<ExamWiseStats>& rows, const QString& examName)
{
    // This one flag picks the right axis, the second curve's name and its values, so the three
    // have to change together.
    const bool cmat = examName == QLatin1String("CMAT");
    AnalysisCharts::CurveChart chart;
    chart.title = QStringLiteral("Exam Performance");
    chart.categoryTitle = QStringLiteral("Mock Tests");
    chart.left = {QStringLiteral("MarksAxis"), QStringLiteral("Marks")};
    chart.right = cmat ? AnalysisCharts::ValueAxis{QStringLiteral("AccuracyAxis"), QStringLiteral("Accuracy")}
                       : AnalysisCharts::ValueAxis{QStringLiteral("MpmAxis"), QStringLiteral("Marks per Minute")};
    AnalysisCharts::Curve marks{QStringLiteral("Marks"), {}, Theme::kPrimary, false};
    AnalysisCharts::Curve second{
        cmat ? QStringLiteral("Accuracy") : QStringLiteral("Marks/Minute"), {}, Theme::kChartSecondCurve, true};
    for (const ExamWiseStats& row : rows) {
        chart.categories << ServiceText::clamp(row.mockTestMockTitle.value_or(QString()), 80);
        // A row without marks adds an empty value, not a zero, which keeps the curve in step with
        // the categories and does not pass for a score of 0.
        marks.values << (row.marks ? std::optional<double>(*row.marks) : std::nullopt);
        second.values << (cmat ? row.rightAccuracy : row.marksPerMinute);
    }
    chart.curves = {marks, second};
    return chart;
}

// The text form has the title first and then one line per category. A test "Mock 1" with marks 42
// and accuracy 61.5 reads "Mock 1  Marks: 42.00, Accuracy: 61.50", and a missing figure reads "-".
QWidget* chartView(const AnalysisCharts::CurveChart& chart, QWidget* parent)
{
    if (AnalysisCharts::Factory* charts = AnalysisCharts::factory())
        return charts->curveChart(chart, parent);
    QStringList lines{chart.title};
    for (int i = 0; i < chart.categories.size(); ++i) {
        QStringList figures;
        for (const AnalysisCharts::Curve& curve : chart.curves) {
            // value() gives an empty entry when a curve has fewer values than there are
            // categories, where indexing would run past the end.
            const auto value = curve.values.value(i);
            figures << curve.name + QStringLiteral(": ") +
                           (value ? QString::number(*value, 'f', 2) : QStringLiteral("-"));
        }
        lines << chart.categories[i] + QStringLiteral("  ") + figures.join(QStringLiteral(", "));
    }
    auto* text = new QLabel(lines.join(QLatin1Char('\n')), parent);
    text->setObjectName(QStringLiteral("chartFallback"));
    text->setAlignment(Qt::AlignCenter);
    return text;
}

QWidget* gateCard(QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("gateCard"));
    // The id selector keeps the border to the card itself, so the labels inside it are not boxed
    // as well.
    card->setStyleSheet(QStringLiteral("#gateCard{background:white;border:1px solid %1;border-radius:%2px;}")
                            .arg(Theme::css(Theme::kCardBorder))
                            .arg(Theme::kRadiusCard));
    card->setMaximumWidth(560);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* text = new QLabel(kGateText, card);
    text->setObjectName(QStringLiteral("gateText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(AppFont::lead(QFont::Medium));
    text->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(Theme::css(Theme::kPrimary)));
    column->addWidget(text);
    auto* picture = new QLabel(card);
    picture->setObjectName(QStringLiteral("gatePicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral("border:none;"));
    const QPixmap image = AssetImage::pixmap(QStringLiteral("assets/images/pause.png"));
    // If the picture cannot be loaded the label stays empty and the notice still shows. Otherwise
    // the picture is fitted into a square of 180: one of 400 by 200 becomes 180 by 90.
    if (!image.isNull())
        picture->setPixmap(image.scaled(180, 180, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    column->addWidget(picture);
    return card;
}

QComboBox* rangeDropdown(const std::optional<QString>& current,
                         const std::function<void(const QString&)>& onChosen, QWidget* parent)
{
    QComboBox* box = dropdown(QStringLiteral("rangeDropdown"), parent);
    box->addItems({kLast5, kLast10});
    // findText gives -1 for a text that is neither of the two items, so an unknown range shows the
    // "Select" hint just as no range does.
    box->setCurrentIndex(current ? box->findText(*current) : -1);
    // activated fires when the user picks an item, not when the code sets the index. With
    // currentIndexChanged instead, a later change of index by code would call onChosen too. The
    // callback is captured by copy because it has to outlive this call.
    QObject::connect(box, &QComboBox::activated, box, [box, onChosen](int index) {
        if (index >= 0)
            onChosen(box->itemText(index));
    });
    return box;
}

// Items are told apart by the id stored with them, not by their title, so two tests with the same
// title stay distinct. A test without an id carries 0.
QComboBox* testDropdown(const QList<ExamWiseStats>& tests, const std::optional<int>& current,
                        const std::function<void(int)>& onChosen, QWidget* parent)
{
    QComboBox* box = dropdown(QStringLiteral("testDropdown"), parent);
    for (const ExamWiseStats& test : tests)
        box->addItem(ServiceText::clamp(test.mockTestMockTitle.value_or(QString()), 120),
                     test.mockTestId.value_or(0));
    // A chosen test that is no longer in the list gives -1 and so shows the hint.
    box->setCurrentIndex(current ? box->findData(*current) : -1);
    QObject::connect(box, &QComboBox::activated, box, [box, onChosen](int index) {
        if (index >= 0)
            onChosen(box->itemData(index).toInt());
    });
    return box;
}

QScrollArea* chips(const QStringList& names, int chosen, Strip strip, const std::function<void(int)>& onChosen,
                   QWidget* parent)
{
    const bool shared = strip == Strip::Shared;
    auto* scroll = qobject_cast<QScrollArea*>(AnalysisPageKit::chipStrip(names, chosen, shared, onChosen, parent));
    // Chips of a shared strip take equal parts of its width whatever their
    // names: a name longer than its part ends in an ellipsis.
    if (shared) {
        for (auto* chip : scroll->widget()->findChildren<QPushButton*>())
            chip->setSizePolicy(QSizePolicy::Ignored, chip->sizePolicy().verticalPolicy());
    }
    // ScrollingPlain only hides the bar; the strip can still be moved by code, as
    // ensureWidgetVisible does.
    const Qt::ScrollBarPolicy policy = strip == Strip::Scrolling ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    scroll->setHorizontalScrollBarPolicy(policy);
    int height = 46;
    // The bar takes its height from inside the scroll area, so the room is added on top: with a
    // bar 14 px high the strip is 60 px instead of 46, and the chips keep their full height.
    if (policy != Qt::ScrollBarAlwaysOff)
        height += scroll->horizontalScrollBar()->sizeHint().height();
    scroll->setFixedHeight(height);
    return scroll;
}

// The desktop dashboard asks for the boxed look, the mobile bar for the bare one.
QWidget* abcButton(const std::function<void()>& onClick, bool boxed, QWidget* parent)
{
    auto* button = new ClickBox(onClick, parent);
    button->setObjectName(QStringLiteral("abcButton"));
    // A frame has no text of its own for a screen reader to read out, so the name is given here.
    button->setAccessibleName(QStringLiteral("ABC Analysis"));
    button->setStyleSheet(boxed ? QStringLiteral("#abcButton{background:white;border:1px solid %1;"
                                                 "border-radius:%2px;}")
                                      .arg(Theme::css(Theme::kPrimary))
                                      .arg(Theme::kRadiusButton)
                                : QStringLiteral("#abcButton{background:transparent;border:none;}"));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(10, 6, 12, 6);
    row->setSpacing(6);
    auto* picture = new QLabel(button);
    picture->setStyleSheet(QStringLiteral("border:none;"));
    // Read as the GIF it is: a movie left to find its format asks every
    // image plug-in to look at the file, on every rebuild of the page.
    auto* movie = new QMovie(AssetImage::path(QStringLiteral("assets/images/newGIF.gif")),
                             QByteArrayLiteral("gif"), picture);
    // setMovie does not take ownership; the movie is deleted with the label because the label is
    // its parent.
    picture->setMovie(movie);
    movie->start();
    row->addWidget(picture);
    auto* text = new QLabel(QStringLiteral("ABC Analysis"), button);
    text->setObjectName(QStringLiteral("abcButtonText"));
    text->setFont(AppFont::body(QFont::DemiBold));
    text->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(Theme::css(Theme::kPrimary)));
    row->addWidget(text);
    return button;
}

} // namespace OverallAnalysisKit
