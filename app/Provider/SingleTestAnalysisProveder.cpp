#include "SingleTestAnalysisProveder.h"

#include <cmath>
#include <memory>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Api/Requests.h"
#include "Constant.h"
#include "Model/RecordJson.h"
#include "State/Navigator.h"

using namespace ExamAnalysisModel;
using json = nlohmann::ordered_json;

namespace {

const QString kStats = QStringLiteral("stats");
const QString kLeaderboard = QStringLiteral("leaderboard");
const QString kQuestionWise = QStringLiteral("question_wise_stats");

// The three loads that test the status take only this exact text.
void requireSuccess(const Api::JsonView& reply)
{
    RecordJson::requireObject(reply, "reply");
    const auto status = RecordJson::text(reply, "status");
    if (!status || *status != QLatin1String("Success"))
        throw RecordJson::RecordError("status is not Success");
}

// A test's scorecard: its overall row, its sections' rows and its question pages.
struct Scorecard
{
    QList<ExamWiseStats> exams;
    QList<Sections> sections;
    int pages = 1;
};

// The scorecard of a reply with its sections' rows.
Scorecard scorecardOf(const Api::JsonView& reply, QList<Sections> sections)
{
    requireSuccess(reply);
    Scorecard stats;
    stats.exams = RecordJson::list<ExamWiseStats>(reply, "exam_wise_stats").value_or(QList<ExamWiseStats>());
    stats.sections = std::move(sections);
    // No row at all counts as a missing question count.
    Api::JsonView count;
    if (!stats.exams.isEmpty() && stats.exams.first().totalQuestion)
        count = json(*stats.exams.first().totalQuestion);
    stats.pages = SingleTestAnalysisProveder::pageCount(count);
    return stats;
}

bool isFullMock()
{
    return Constant::testTypeCode == 5 || Constant::testTypeCode == 8;
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

SingleTestAnalysisProveder::SingleTestAnalysisProveder() = default;

SingleTestAnalysisProveder::~SingleTestAnalysisProveder() = default;

int SingleTestAnalysisProveder::pageCount(const Api::JsonView& count)
{
    double n = kPageSize;
    if (count.is_number()) {
        n = count.get<double>();
    } else if (count.is_string()) {
        bool ok = false;
        const double read = count.get<QString>().trimmed().toDouble(&ok);
        if (ok)
            n = read;
    }
    if (!std::isfinite(n) || n < kPageSize)
        return 1;
    return static_cast<int>(std::ceil(n / kPageSize));
}

QList<DifficultChartData> SingleTestAnalysisProveder::zeroChart()
{
    return {{1, 0, 0, 0, QStringLiteral("Easy")},
            {2, 0, 0, 0, QStringLiteral("Medium")},
            {3, 0, 0, 0, QStringLiteral("Hard")}};
}

int SingleTestAnalysisProveder::levelIndex(const DifficultyWiseStatistics& level)
{
    const QString name = level.questionDifficultyLevel.value_or(QString());
    return name == QLatin1String("Hard") ? 2 : name == QLatin1String("Easy") ? 0 : 1;
}

QList<DifficultyWiseStatistics>
SingleTestAnalysisProveder::drawnLevels(const QList<DifficultyWiseStatistics>& levels)
{
    // A later row of a level stands in for the earlier ones.
    std::optional<DifficultyWiseStatistics> last[3];
    for (const DifficultyWiseStatistics& level : levels)
        last[levelIndex(level)] = level;
    QList<DifficultyWiseStatistics> drawn;
    for (const auto& level : last) {
        if (level)
            drawn << *level;
    }
    return drawn;
}

QList<DifficultChartData> SingleTestAnalysisProveder::chartRows(const QList<DifficultyWiseStatistics>& levels,
                                                                bool countMode)
{
    QList<DifficultChartData> rows = zeroChart();
    for (const DifficultyWiseStatistics& level : levels) {
        DifficultChartData& row = rows[levelIndex(level)];
        if (countMode) {
            row.right = level.right.value_or(0);
            row.wrong = level.wrong.value_or(0);
            row.skip = level.totalQuestion.value_or(0) - row.right - row.wrong;
        } else {
            row.right = level.totalTimeRight.value_or(0);
            row.wrong = level.totalTimeWrong.value_or(0);
            row.skip = level.totalTimeTaken.value_or(0);
        }
    }
    return rows;
}

void SingleTestAnalysisProveder::setSelectedTab(const QString& tab)
{
    m_selectedTab = tab;
    notifyListeners();
}

void SingleTestAnalysisProveder::setSectionId(int sectionId)
{
    m_sectionId = sectionId;
    notifyListeners();
}

void SingleTestAnalysisProveder::setCurrentPage(int page)
{
    m_currentPage = page;
    notifyListeners();
}

void SingleTestAnalysisProveder::hideAnswer()
{
    m_revealedAnswer.reset();
    notifyListeners();
}

void SingleTestAnalysisProveder::toggleAnswer(const std::optional<QString>& correctAnswer)
{
    if (!m_questionStats.questionWiseStats || m_questionStats.questionWiseStats->isEmpty())
        return;
    if (m_revealedAnswer)
        m_revealedAnswer.reset();
    else
        m_revealedAnswer = correctAnswer.value_or(QString());
    Api::debugLine(QStringLiteral("questionCorrectAnswer: "), m_revealedAnswer.value_or(QStringLiteral("null")));
    notifyListeners();
}

void SingleTestAnalysisProveder::openTest(int testId)
{
    loadData(testId, kStats);
    if (isFullMock()) {
        loadData(testId, kLeaderboard);
        loadData(testId, QStringLiteral("percentile_mapper"));
    } else {
        loadExamSectionAnalysis(0, testId, QStringLiteral("difficulty_wise_stats"));
        loadExamSectionAnalysis(0, testId, kQuestionWise);
    }
}

void SingleTestAnalysisProveder::endGeneralLoading()
{
    m_loading = false;
}

QFuture<void> SingleTestAnalysisProveder::loadData(int testId, const QString& type)
{
    if (isFullMock())
        m_selectedTab = QStringLiteral("Overall");
    else if (type == kStats)
        m_selectedTab = QStringLiteral("Sectional Analytics");
    m_examId = testId;
    if (type == kStats) {
        m_examWiseStats.clear();
        m_sectionWiseStats.clear();
        m_statsFailed = false;
    } else if (type == kLeaderboard) {
        m_topLeaders.clear();
    }
    m_loading = true;

    const Api::Fields fields{{QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                             {QStringLiteral("id"), number(testId)},
                             {QStringLiteral("device_id"), Constant::deviceId},
                             {QStringLiteral("api_token"), Constant::apiToken},
                             {QStringLiteral("type"), type}};
    const QString path = QStringLiteral("/exam-analysis-new");
    auto failed = [this] { endGeneralLoading(); };

    if (type == kStats) {
        return Api::load<Scorecard>(
            this, m_statsLoad,
            {.path = path,
             .fields = fields,
             .parse =
                 [](const Api::Reply& reply) {
                     requireSuccess(reply.json);
                     return scorecardOf(
                         reply.json,
                         RecordJson::list<Sections>(reply.json, "section_wise_stats").value_or(QList<Sections>()));
                 },
             .commit =
                 [this](Scorecard&& stats) {
                     m_examWiseStats = std::move(stats.exams);
                     m_sectionWiseStats = std::move(stats.sections);
                     m_totalPages = stats.pages;
                     endGeneralLoading();
                 },
             .onFailure =
                 [this] {
                     m_statsFailed = true;
                     endGeneralLoading();
                 },
             .parseAside = true});
    }
    if (type == kLeaderboard) {
        return Api::load<QList<TopLeadersModel>>(this, m_leaderboardLoad,
                                                 {.path = path,
                                                  .fields = fields,
                                                  .parse =
                                                      [](const Api::Reply& reply) {
                                                          requireSuccess(reply.json);
                                                          return RecordJson::list<TopLeadersModel>(
                                                                     reply.json, "top_10_leaders")
                                                              .value_or(QList<TopLeadersModel>());
                                                      },
                                                  .commit =
                                                      [this](QList<TopLeadersModel>&& leaders) {
                                                          m_topLeaders = std::move(leaders);
                                                          endGeneralLoading();
                                                      },
                                                  .onFailure = failed,
                                                  .parseAside = true});
    }
    // The percentile distribution is read to check its shape; nothing shows it.
    return Api::load<PercentileMapperModel>(this, m_percentileLoad,
                                            {.path = path,
                                             .fields = fields,
                                             .parse =
                                                 [](const Api::Reply& reply) {
                                                     requireSuccess(reply.json);
                                                     return PercentileMapperModel::fromJson(reply.json);
                                                 },
                                             .commit = [this](PercentileMapperModel&&) { endGeneralLoading(); },
                                             .onFailure = failed});
}

QFuture<void> SingleTestAnalysisProveder::loadExamSectionAnalysis(int sectionId, int testId, const QString& type)
{
    m_sectionId = sectionId;
    const bool questions = type == kQuestionWise;
    if (!questions) {
        m_difficultyChart.clear();
        addData2();
    } else {
        // The rows and pages of the section shown before are not this one's.
        m_currentPage = 1;
        m_questionStats = QuestionWiseStatsDataModel();
        m_totalPages = 1;
        m_questionsFailed = false;
        ++m_questionPageGeneration;
        m_revealedAnswer.reset();
    }

    Api::Fields fields{{QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                       {QStringLiteral("exam_id"), number(testId)},
                       {QStringLiteral("api_token"), Constant::apiToken},
                       {QStringLiteral("type"), type}};
    if (questions)
        fields.push_back({QStringLiteral("page"), QStringLiteral("1")});
    if (sectionId > 0)
        fields.push_back({QStringLiteral("section_id"), number(sectionId)});
    const QString path = QStringLiteral("/exam_section_analysis_new");

    if (questions) {
        struct Page
        {
            QuestionWiseStatsDataModel stats;
            int pages = 1;
        };
        return Api::load<Page>(this, m_questionsLoad,
                               {.path = path,
                                .fields = fields,
                                .parse =
                                    [](const Api::Reply& reply) {
                                        Api::logReply(QStringLiteral("requestBodyexam_section_analysis: "),
                                                      reply.json);
                                        requireSuccess(reply.json);
                                        return Page{QuestionWiseStatsDataModel::fromJson(reply.json),
                                                    pageCount(reply.json["total_questions"])};
                                    },
                                .commit =
                                    [this](Page&& page) {
                                        m_questionStats = std::move(page.stats);
                                        m_totalPages = page.pages;
                                        m_shownPage = 1;
                                        ++m_questionPageGeneration;
                                        endGeneralLoading();
                                    },
                                .onFailure =
                                    [this] {
                                        m_questionsFailed = true;
                                        m_shownPage = 1;
                                        m_currentPage = 1;
                                    }});
    }
    return Api::load<QList<DifficultyWiseStatistics>>(
        this, m_difficultyLoad,
        {.path = path,
         .fields = fields,
         .parse =
             [](const Api::Reply& reply) {
                 requireSuccess(reply.json);
                 return drawnLevels(RecordJson::list<DifficultyWiseStatistics>(reply.json, "difficulty_wise_stats")
                                        .value_or(QList<DifficultyWiseStatistics>()));
             },
         // Laid out in the Questions/Time mode of the moment the reply arrives.
         .commit =
             [this](QList<DifficultyWiseStatistics>&& levels) {
                 m_difficultyChart = chartRows(levels, m_countMode);
                 endGeneralLoading();
             },
         .parseAside = true,
         .replyLabel = QStringLiteral("requestBodyexam_section_analysis: ")});
}

QFuture<void> SingleTestAnalysisProveder::loadExamSectionAnalysisQuestionsList(std::optional<int> sectionId,
                                                                               int testId, int page)
{
    m_revealedAnswer.reset();
    Api::Fields fields{{QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                       {QStringLiteral("exam_id"), number(testId)},
                       {QStringLiteral("api_token"), Constant::apiToken},
                       {QStringLiteral("type"), kQuestionWise},
                       {QStringLiteral("page"), number(page)}};
    if (sectionId && *sectionId > 0)
        fields.push_back({QStringLiteral("section_id"), number(*sectionId)});

    struct Page
    {
        QuestionWiseStatsDataModel stats;
        int pages = 1;
    };
    return Api::load<Page>(this, m_questionsLoad,
                           {.path = QStringLiteral("/exam_section_analysis_new"),
                            .fields = fields,
                            .parse =
                                [](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("ExamSectionsList: "), reply.json);
                                    return Page{QuestionWiseStatsDataModel::fromJson(reply.json),
                                                pageCount(reply.json["total_questions"])};
                                },
                            .commit =
                                [this, page](Page&& loaded) {
                                    m_questionStats = std::move(loaded.stats);
                                    m_totalPages = loaded.pages;
                                    m_shownPage = page;
                                    m_currentPage = page;
                                    ++m_questionPageGeneration;
                                },
                            // The pager keeps showing the page that is on screen.
                            .onFailure = [this] { m_currentPage = m_shownPage; }});
}

QFuture<void> SingleTestAnalysisProveder::loadAbcAnalysis(int sectionId, int testId)
{
    m_sectionId = sectionId;
    m_examId = testId;
    // The topics of the chip shown before never stand under this one.
    replaceAbcAnalysis(m_abcAnalysis, {});
    m_abcFailed = false;
    Api::Fields fields{{QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                       {QStringLiteral("api_token"), Constant::apiToken}};
    if (testId > 0)
        fields.push_back({QStringLiteral("exam_id"), number(testId)});
    if (sectionId > 0)
        fields.push_back({QStringLiteral("section_id"), number(sectionId)});
    const QString path = QStringLiteral("/abc_analysis_new");
    Api::ReplyContract contract = Api::contractFor(*Api::findRequest(path), fields);
    return Api::load<ABCAnalysisModel>(this, m_abcLoad,
                                       {.path = path,
                                        .fields = fields,
                                        .parse =
                                            [](const Api::Reply& reply) {
                                                requireSuccess(reply.json);
                                                return ABCAnalysisModel::fromJson(reply.json);
                                            },
                                        .commit =
                                            [this](ABCAnalysisModel&& model) {
                                                replaceAbcAnalysis(m_abcAnalysis, std::move(model));
                                                endGeneralLoading();
                                            },
                                        .onFailure = [this] { m_abcFailed = true; },
                                        // Seven lists of topics: read on a worker when long.
                                        .parseAside = true});
}

QFuture<bool> SingleTestAnalysisProveder::saveQuestions(int questionId, int testId, int isSaved)
{
    Api::debugLine(QStringLiteral("question_id: "), number(questionId));
    notifyListeners();
    auto saved = std::make_shared<bool>(false);
    Api::Operation operation;
    operation.path = QStringLiteral("/save_question");
    operation.fields = {{QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
                        {QStringLiteral("question_id"), number(questionId)},
                        {QStringLiteral("test_id"), number(testId)},
                        {QStringLiteral("is_saved"), number(isSaved)}};
    operation.onOutcome = [saved](const Api::Reply& reply) {
        *saved = reply.received && reply.status == 200 && reply.parsed && reply.json.is_object() &&
                 reply.json["success"] == true;
    };
    // Every failure says so, whatever its kind, since the caller puts the mark back.
    operation.finally = [this, saved] {
        if (!*saved)
            Messenger::show(QStringLiteral("Something Went to Be Wrong "), Messenger::Style::Info);
        notifyListeners();
    };
    return Api::send(this, std::move(operation)).then(this, [saved] { return *saved; });
}

QFuture<bool> SingleTestAnalysisProveder::toggleBookmark(int row)
{
    if (!m_questionStats.questionWiseStats || row < 0 || row >= m_questionStats.questionWiseStats->size())
        return QtFuture::makeReadyFuture(false);
    QuestionWiseStatsModel& question = (*m_questionStats.questionWiseStats)[row];
    const std::optional<int> before = question.saved;
    const int isSaved = before == 1 ? 0 : 1;
    question.saved = isSaved;
    notifyListeners();
    const int questionId = question.questionId.value_or(0);
    const quint64 page = m_questionPageGeneration;
    return saveQuestions(questionId, m_examId, isSaved)
        .then(this, [this, page, questionId, before, isSaved](bool ok) {
            if (ok || page != m_questionPageGeneration || !m_questionStats.questionWiseStats)
                return ok;
            for (QuestionWiseStatsModel& question : *m_questionStats.questionWiseStats) {
                if (question.questionId == questionId && question.saved == isSaved)
                    question.saved = before;
            }
            notifyListeners();
            return ok;
        });
}

void SingleTestAnalysisProveder::addData2()
{
    m_difficultyChart = zeroChart() + m_difficultyChart;
}

void SingleTestAnalysisProveder::toggleCirclePosition()
{
    m_countMode = !m_countMode;
    notifyListeners();
}

void SingleTestAnalysisProveder::resetStudentData()
{
    for (Api::Load* load :
         {&m_statsLoad, &m_leaderboardLoad, &m_percentileLoad, &m_difficultyLoad, &m_questionsLoad, &m_abcLoad})
        load->cancel();
    m_revealedAnswer.reset();
    m_examWiseStats.clear();
    m_topLeaders.clear();
    m_sectionWiseStats.clear();
    m_selectedTab = QStringLiteral("Overall");
    m_examId = 0;
    m_totalPages = 1;
    m_currentPage = 1;
    m_shownPage = 1;
    m_difficultyChart.clear();
    m_sectionId = 0;
    m_questionStats = ExamAnalysisModel::QuestionWiseStatsDataModel();
    m_countMode = true;
    m_loading = false;
    replaceAbcAnalysis(m_abcAnalysis, {});
    m_statsFailed = false;
    m_questionsFailed = false;
    m_abcFailed = false;
    // Pages that keep their place by this number see a new list.
    ++m_questionPageGeneration;
    notifyListeners();
}
