#include "MyPrepQuestionListView.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "Api/RequestLog.h"
#include "Api/WhenDone.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "LoadFailurePanel.h"
#include "Model/ServiceText.h"
#include "MyPrepQuestionDialog.h"
#include "MyPrepQuestionTable.h"
#include "PagerBar.h"
#include "PickerBox.h"
#include "Provider/MyPrepsProvider.h"
#include "RoundBackButton.h"

namespace {

constexpr QColor kAmber = Theme::kAmberDeep;

// A filter's choices, (label, id) each, replaced in one step: a list of
// thousands is not put in one item at a time, and a choice's label is made
// when the box shows it, not for every choice as the list comes.
class ChoiceModel final : public QAbstractListModel
{
public:
    // The label and the id of the choice at a row.
    using Choice = std::function<QPair<QString, QVariant>(int row)>;

    explicit ChoiceModel(QObject* parent) : QAbstractListModel(parent) {}

    void setChoices(int count, Choice choice)
    {
        beginResetModel();
        m_count = count;
        m_choice = std::move(choice);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_count)
            return {};
        const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
        if (!text && role != Qt::UserRole)
            return {};
        const auto [label, id] = m_choice(index.row());
        return text ? QVariant(label) : id;
    }

private:
    int m_count = 0;
    Choice m_choice;
};

QComboBox* filterCombo(const QString& hint, const QString& name, QWidget* parent)
{
    auto* box = new PickerBox(parent);
    box->setObjectName(name);
    box->setPlaceholderText(hint);
    box->setMinimumHeight(40);
    box->setMinimumWidth(120);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setFont(AppFont::body());
    box->setModel(new ChoiceModel(box));
    // Every entry is one line: the list need not measure each of thousands.
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
    return box;
}

// Fills box with (label, id) choices when they changed, showing selected;
// without choices the box is disabled and shows its hint. filled holds the
// list the box was filled from: the very same list again (the state object
// notified for another of its loads) leaves the box as it is.
template <class Choice, class Label>
void fill(QComboBox* box, const QList<Choice>& choices, QList<Choice>& filled, Label label,
          std::optional<int> selected)
{
    const QSignalBlocker quiet(box);
    if (filled.constData() != choices.constData() || filled.size() != choices.size()) {
        static_cast<ChoiceModel*>(box->model())
            ->setChoices(int(choices.size()), [choices, label](int row) -> QPair<QString, QVariant> {
                const Choice& choice = choices.at(row);
                return {label(choice), choice.id ? QVariant(*choice.id) : QVariant()};
            });
    }
    filled = choices;
    int index = -1;
    for (int i = 0; selected && i < choices.size(); ++i) {
        if (choices.at(i).id == selected)
            index = i;
    }
    box->setCurrentIndex(index);
    box->setEnabled(box->count() > 0);
}

std::optional<int> chosenId(const QComboBox* box, int index)
{
    const QVariant id = box->itemData(index);
    if (!id.isValid())
        return std::nullopt;
    return id.toInt();
}

} // namespace

MyPrepQuestionListView::MyPrepQuestionListView(MyPrepsProvider& prep, Form form, QWidget* parent)
    : QWidget(parent), m_prep(prep), m_form(form),
      m_sections(filterCombo(form == Form::Desktop ? QStringLiteral("Select Section") : QStringLiteral("Select"),
                             QStringLiteral("sectionFilter"), this)),
      m_areas(filterCombo(QStringLiteral("Select Area"), QStringLiteral("areaFilter"), this)),
      m_sectionsBusy(new BusyIndicator(this, 24)), m_areasBusy(new BusyIndicator(this, 24)),
      m_body(new QStackedLayout), m_empty(new QLabel(QStringLiteral("No Data"), this)),
      m_table(new MyPrepQuestionTable(this)), m_pager(new PagerBar(this, PagerBar::Flow::Wrap))
{
    setObjectName(QStringLiteral("myPrepQuestionList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    RoundBackButton* back = nullptr;
    if (form == Form::Desktop) {
        auto* header = new QHBoxLayout;
        header->setSpacing(12);
        back = new RoundBackButton(RoundBackButton::Look::Framed, this);
        back->setObjectName(QStringLiteral("listBack"));
        connect(back, &RoundBackButton::clicked, this, &MyPrepQuestionListView::backRequested);
        header->addWidget(back);
        m_title = new QLabel(this);
        m_title->setObjectName(QStringLiteral("listTitle"));
        m_title->setFont(AppFont::pageTitle());
        m_title->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kPageTitle)));
        header->addWidget(m_title, 1);
        column->addLayout(header);
    }

    auto* filters = new QHBoxLayout;
    filters->setSpacing(12);
    m_sectionsBusy->setObjectName(QStringLiteral("sectionsBusy"));
    m_areasBusy->setObjectName(QStringLiteral("areasBusy"));
    QWidget* sectionFilter = filterBox(m_sections, m_sectionsBusy);
    m_sectionsFailure = filterFailure(sectionFilter, QStringLiteral("sectionsFailure"),
                                      QStringLiteral("The sections could not be loaded."),
                                      [this] { m_prep.loadExamSectionsList(); });
    static_cast<QStackedLayout*>(sectionFilter->layout())->addWidget(m_sectionsFailure);
    filters->addWidget(sectionFilter, 1);
    QWidget* areaFilter = filterBox(m_areas, m_areasBusy);
    m_areasFailure =
        filterFailure(areaFilter, QStringLiteral("areasFailure"), QStringLiteral("The areas could not be loaded."),
                      [this] { m_prep.retrySectionAreas(); });
    static_cast<QStackedLayout*>(areaFilter->layout())->addWidget(m_areasFailure);
    filters->addWidget(areaFilter, 1);
    if (form == Form::Desktop)
        filters->addStretch(1);
    column->addLayout(filters);

    m_empty->setObjectName(QStringLiteral("questionsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(AppFont::lead(QFont::Medium));
    m_empty->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextSubtle)));
    m_empty->setMinimumHeight(120);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_table);
    m_loading = new QWidget(this);
    m_loading->setObjectName(QStringLiteral("questionsLoading"));
    m_loading->setMinimumHeight(120);
    auto* spinner = new QHBoxLayout(m_loading);
    spinner->addWidget(new BusyIndicator(m_loading, 32), 0, Qt::AlignCenter);
    m_body->addWidget(m_loading);
    m_failure = new LoadFailurePanel(
        QStringLiteral("The questions could not be loaded."),
        [&prep = m_prep] { prep.requestPage(prep.currentPage()); }, {}, this);
    m_failure->setObjectName(QStringLiteral("questionsFailure"));
    m_body->addWidget(m_failure);
    column->addLayout(m_body);
    m_pager->setObjectName(QStringLiteral("myPrepPager"));
    m_pager->setAccent(kAmber);
    column->addWidget(m_pager);
    column->addStretch(1);

    connect(m_sections, &QComboBox::activated, this,
            [this](int index) { m_prep.chooseSection(chosenId(m_sections, index)); });
    connect(m_areas, &QComboBox::activated, this,
            [this](int index) { m_prep.chooseArea(chosenId(m_areas, index)); });
    connect(m_table, &MyPrepQuestionTable::bookmarkToggled, this, [this](int row) { m_prep.toggleBookmark(row); });
    connect(m_table, &MyPrepQuestionTable::questionOpened, this, &MyPrepQuestionListView::openQuestion);
    connect(m_pager, &PagerBar::pageRequested, this, &MyPrepQuestionListView::requestPage);
    connect(&m_prep, &ChangeNotifier::changed, this, &MyPrepQuestionListView::refresh);
    // The back arrow is made after the filters, the table and the pager but
    // stands above them: Tab reaches it first.
    if (back) {
        QWidget* previous = back;
        for (QWidget* control : TabOrder::controlsOf(this)) {
            if (control == back || control == this)
                continue;
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
    setWindowHeight(720);
    refresh();
}

MyPrepQuestionListView::~MyPrepQuestionListView()
{
    // The dialog sits over the window, not inside this view: it goes with the view.
    if (m_dialog)
        m_dialog->close();
}

MyPrepQuestionDialog* MyPrepQuestionListView::dialog() const
{
    return m_dialog;
}

QWidget* MyPrepQuestionListView::filterBox(QComboBox* box, QWidget* busy)
{
    auto* holder = new QWidget(this);
    auto* stack = new QStackedLayout(holder);
    stack->setStackingMode(QStackedLayout::StackOne);
    auto* busyHolder = new QWidget(holder);
    auto* busyLayout = new QHBoxLayout(busyHolder);
    busyLayout->setContentsMargins(8, 0, 0, 0);
    busyLayout->addWidget(busy, 0, Qt::AlignLeft | Qt::AlignVCenter);
    stack->addWidget(box);
    stack->addWidget(busyHolder);
    holder->setMinimumHeight(40);
    return holder;
}

// In place of a filter whose choices could not load: one line that says so
// and a Retry that loads them again.
QWidget* MyPrepQuestionListView::filterFailure(QWidget* parent, const QString& name, const QString& message,
                                               std::function<void()> retryLoad)
{
    auto* failure = new QWidget(parent);
    failure->setObjectName(name);
    auto* row = new QHBoxLayout(failure);
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(8);
    auto* text = new QLabel(message, failure);
    text->setObjectName(QStringLiteral("failureText"));
    text->setWordWrap(true);
    text->setFont(AppFont::footnote(QFont::Medium));
    text->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextMuted)));
    row->addWidget(text, 1);
    auto* retry = new QPushButton(QStringLiteral("Retry"), failure);
    retry->setObjectName(QStringLiteral("retryButton"));
    retry->setCursor(Qt::PointingHandCursor);
    retry->setMinimumHeight(32);
    retry->setFont(AppFont::footnote(QFont::DemiBold));
    retry->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:%2px;"
                                        "padding:0 14px;}QPushButton:focus{border:2px solid %3;}")
                             .arg(Theme::css(Theme::kPrimary))
                             .arg(Theme::kRadiusButton)
                             .arg(Theme::css(Theme::kAccent)));
    connect(retry, &QPushButton::clicked, this, std::move(retryLoad));
    row->addWidget(retry);
    return failure;
}

void MyPrepQuestionListView::setTitle(const QString& title)
{
    if (m_title)
        m_title->setText(title);
}

void MyPrepQuestionListView::setWindowHeight(int height)
{
    m_table->setFixedHeight(static_cast<int>(height / 1.5));
}

void MyPrepQuestionListView::reset()
{
    ++m_pageGeneration;
    m_pageLoadInFlight = false;
    if (m_dialog)
        m_dialog->close();
}

void MyPrepQuestionListView::requestPage(int page)
{
    if (m_pageLoadInFlight)
        return;
    m_pageLoadInFlight = true;
    const quint64 generation = ++m_pageGeneration;
    // Whatever the outcome the pager takes taps again once it shows: a failed
    // page shows its Retry, never a pager that no longer answers.
    Api::whenDone(this, m_prep.requestPage(page), [this, generation] {
        if (generation != m_pageGeneration)
            return;
        m_pageLoadInFlight = false;
        refresh();
    });
    refresh();
}

void MyPrepQuestionListView::openQuestion(int row)
{
    MyPrepsProvider& prep = m_prep;
    const MyPrepQuestions* question = prep.questionAt(row);
    if (!question)
        return;
    prep.hideAnswer();
    MyPrepQuestionDialog::Content content;
    content.row = row;
    content.question = question->questionQuestion.value_or(QString());
    content.options = question->optionFragments();
    content.passage = question->questionParagraph.value_or(QString());
    Api::debugLine(QStringLiteral("MyOptionListData: "), content.options.join(QStringLiteral(", ")) +
                                                             QStringLiteral(" ") +
                                                             question->questionOptions.value_or(QString()));
    if (m_dialog)
        m_dialog->close();
    m_dialog = new MyPrepQuestionDialog(m_prep, this, content, Constant::isDesktop() ? 50 : 20);
    m_dialog->open();
}

void MyPrepQuestionListView::refresh()
{
    const MyPrepsProvider& prep = m_prep;
    refreshFilters();
    const auto& questions = prep.prepQuestions().questions;
    const bool any = questions && !questions->isEmpty();
    if (any) {
        m_table->refresh(prep);
        m_body->setCurrentWidget(m_table);
    } else if (prep.questionsLoading()) {
        m_body->setCurrentWidget(m_loading);
    } else if (prep.questionsFailed()) {
        m_body->setCurrentWidget(m_failure);
    } else {
        m_body->setCurrentWidget(m_empty);
    }
    m_pager->setPages(prep.totalPages(), prep.currentPage());
    // A failed page offers its Retry alone: no page numbers under it.
    m_pager->setVisible(m_body->currentWidget() != m_failure);
}

void MyPrepQuestionListView::refreshFilters()
{
    const MyPrepsProvider& prep = m_prep;
    fill(
        m_sections, prep.examSections(), m_filledSections,
        [](const ExamSectionsList& s) {
            return ServiceText::clamp(s.sectionName.value_or(QStringLiteral("Section")), 120);
        },
        prep.selectedSection());
    fill(
        m_areas, prep.sectionAreas(), m_filledAreas,
        [](const SectionAreaModel& a) {
            return ServiceText::clamp(a.subSectionName.value_or(QStringLiteral("Area")), 120);
        },
        prep.selectedArea());
    auto* sections = static_cast<QStackedLayout*>(m_sections->parentWidget()->layout());
    if (prep.sectionsLoading())
        sections->setCurrentWidget(m_sectionsBusy->parentWidget());
    else if (prep.sectionsFailed())
        sections->setCurrentWidget(m_sectionsFailure);
    else
        sections->setCurrentWidget(m_sections);
    auto* areas = static_cast<QStackedLayout*>(m_areas->parentWidget()->layout());
    if (prep.areasLoading())
        areas->setCurrentWidget(m_areasBusy->parentWidget());
    else if (prep.areasFailed())
        areas->setCurrentWidget(m_areasFailure);
    else
        areas->setCurrentWidget(m_areas);
}
