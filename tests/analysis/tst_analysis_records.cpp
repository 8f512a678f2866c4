#include <QtTest>

#include "Model/AbcAnalysisDataModel.h"
#include "Model/ExamAnalysisModel.h"
#include "Model/RecordJson.h"
#include "Widgets/AnalysisCharts.h"

using json = nlohmann::ordered_json;
using namespace ExamAnalysisModel;

class AnalysisRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Chart axes: a round top and a round step, so every tick reads exactly.
    void chartScales_data()
    {
        QTest::addColumn<double>("high");
        QTest::addColumn<bool>("integers");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("format");
        QTest::newRow("counts up to 9") << 9.0 << true << 10.0 << 2.0 << "%.0f";
        QTest::newRow("counts up to 3") << 3.0 << true << 3.0 << 1.0 << "%.0f";
        QTest::newRow("percent to 50") << 50.0 << true << 50.0 << 10.0 << "%.0f";
        QTest::newRow("marks to 112") << 112.0 << false << 150.0 << 50.0 << "%.0f";
        QTest::newRow("marks per minute to 1.9") << 1.9 << false << 2.0 << 0.5 << "%.1f";
    }
    void chartScales()
    {
        QFETCH(double, high);
        QFETCH(bool, integers);
        const AnalysisCharts::Scale scale = AnalysisCharts::niceScale(0, high, 6, integers);
        QTEST(scale.high, "top");
        QTEST(scale.step, "step");
        QTEST(AnalysisCharts::labelFormat(scale), "format");
        QCOMPARE(scale.low, 0.0);
        QVERIFY(scale.high >= high);
    }

    // A missing or null list is no list; an empty one stays an empty list.
    void absentListIsNotEmptyList_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<int>("size");
        QTest::newRow("missing") << QByteArray(R"({"status":"Success"})") << false << 0;
        QTest::newRow("null") << QByteArray(R"({"question_wise_stats":null})") << false << 0;
        QTest::newRow("empty") << QByteArray(R"({"question_wise_stats":[]})") << true << 0;
        QTest::newRow("two") << QByteArray(R"({"question_wise_stats":[{"question_id":1},{"question_id":2}]})")
                             << true << 2;
    }
    void absentListIsNotEmptyList()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, hasList);
        QFETCH(int, size);
        const auto page = QuestionWiseStatsDataModel::fromJson(json::parse(reply.toStdString()));
        QCOMPARE(page.questionWiseStats.has_value(), hasList);
        if (hasList)
            QCOMPARE(page.questionWiseStats->size(), size);
        QCOMPARE(page.toJson().contains("question_wise_stats"), hasList);
    }

    // Any-typed figures come back exactly: integer, real and text stay apart.
    void figuresKeepTheirKind()
    {
        const json row = json::parse(R"({"section__section_name":"Quant","mock_test__id":7,"section_id":13,
            "total_question":null,"attempted":20,"right":15,"wrong":5,"not_attempted":2,"marks":40,
            "percentage":"41.5","time_taken":2400,"marks_per_minute":1.0,"right_accuracy":75,
            "avg_attempt":"30","percentile":99.12,"rank":4})");
        const json back = Sections::fromJson(row).toJson();
        QCOMPARE(back.dump(), row.dump());
        QVERIFY(back["marks_per_minute"].is_number_float());
        QVERIFY(back["time_taken"].is_number_integer());
    }

    void wrongKindFailsTheRecord()
    {
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, ExamWiseStats::fromJson(json::parse(R"({"rank":"4"})")));
        QVERIFY_THROWS_EXCEPTION(RecordJson::RecordError, QuestionWiseStatsDataModel::fromJson(
                                                              json::parse(R"({"question_wise_stats":[3]})")));
    }

    void leaderWithoutSectionScoresLeavesTheKeyOut()
    {
        const auto leader =
            TopLeadersModel::fromJson(json::parse(R"({"rank":1,"overall_score":88,"section_scores":null})"));
        QVERIFY(!leader.sectionScores);
        QCOMPARE(leader.toJson().dump(), std::string(R"({"rank":1,"overall_score":88})"));
        const auto full = TopLeadersModel::fromJson(json::parse(
            R"({"rank":2,"overall_score":80,"section_scores":[{"question__section_id":11,"marks":30}]})"));
        QCOMPARE(full.sectionScores->size(), 1);
        QCOMPARE(*full.sectionScores->first().marks, 30);
    }

    void percentileStepsKeepTheirOrder()
    {
        const auto mapper = PercentileMapperModel::fromJson(json::parse(
            R"({"status":"Success","overall_percentile_distribution":{"99.5":7,"70":1,"99.9":6,"80":2,"90":3,"95":4,"99":5},
                "section_percentile_distribution":[{"section_id":11,"section__section_name":"V","marks":3,"percentile":null}]})"));
        std::vector<std::string> keys;
        const json back = mapper.toJson();
        for (const auto& item : back["overall_percentile_distribution"].items())
            keys.push_back(item.key());
        QCOMPARE(keys, (std::vector<std::string>{"70", "80", "90", "95", "99", "99.9", "99.5"}));
        QVERIFY(!back["section_percentile_distribution"][0].contains("percentile"));
    }

    void bothTopicRecordsConvertAlike()
    {
        const json topic = json::parse(R"({"question__sub_section_id":5,"question__topic__topic_name":"Ratios",
            "question__sub_section__sub_section_name":"Arithmetic","marks":6,"time_taken":"240","total_attempted":3,
            "total_correct":2,"accuracy":66.7,"marks_per_minute":null,"strong_threshold":70,"weak_threshold":40})");
        QCOMPARE(TopicsData::fromJson(topic).toJson(), FastAndRight::fromJson(topic).toJson());
        QCOMPARE(TopicsData::fromJson(topic).toJson().dump(), topic.dump());
    }

    void abcRecordWithoutListsHasNone()
    {
        const auto abc =
            ABCAnalysisModel::fromJson(json::parse(R"({"status":"Success","a_topics":[],"exam_id":"9"})"));
        QVERIFY(abc.aTopics && abc.aTopics->isEmpty());
        QVERIFY(!abc.bTopics);
        QCOMPARE(*abc.examId, QStringLiteral("9"));
        const json back = abc.toJson();
        QVERIFY(back.contains("a_topics") && !back.contains("b_topics"));
    }
};

QTEST_GUILESS_MAIN(AnalysisRecordsTest)
#include "tst_analysis_records.moc"
