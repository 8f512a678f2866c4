#include "StateLinks.h"

#include "ExamQuestionAnswerProveder.h"
#include "SingleTestAnalysisProveder.h"
#include "StartTestProvider.h"
#include "StateRegistry.h"
#include "TestCardFlows.h"
#include "TestSeriesProveder.h"

namespace {

TestCardFlows::ReviewSections reviewSections(const QList<ExamQuestionAnswerProveder::Sections>& list)
{
    TestCardFlows::ReviewSections sections;
    sections.count = int(list.size());
    if (!list.isEmpty() && list.first().sectionId)
        sections.firstSectionId = int(*list.first().sectionId);
    sections.list = QVariant::fromValue(list);
    return sections;
}

} // namespace

void connectStateLinks(StateRegistry& registry)
{
    TestCardFlows::Hooks hooks;
    hooks.accessTest = [](int testId) { return state<StartTestProveder>().accessTest(nullptr, testId); };
    hooks.loadSectionDataList = [](int testId) {
        return state<ExamQuestionAnswerProveder>().loadSectionDataList(testId).then(&reviewSections);
    };
    hooks.loadReviewData = [](int testId, int sectionId) {
        state<ExamQuestionAnswerProveder>().loadData(testId, sectionId);
    };
    hooks.loadAnalysis = [](int testId, const QString& type) {
        state<SingleTestAnalysisProveder>().loadData(testId, type);
    };
    hooks.loadSectionAnalysis = [](int sectionId, int testId, const QString& type) {
        state<SingleTestAnalysisProveder>().loadExamSectionAnalysis(sectionId, testId, type);
    };
    TestCardFlows::setHooks(std::move(hooks));

    registry.whenCreated<StartTestProveder>([](StartTestProveder& engine) {
        StartTestProveder::Links links = engine.links();
        links.reloadTestList = [] { state<TestSeriesProveder>().getTypeTestData(); };
        links.loadData = [](int testId, const QString& type) {
            state<SingleTestAnalysisProveder>().loadData(testId, type);
        };
        links.loadExamSectionAnalysis = [](int sectionId, int testId, const QString& type) {
            state<SingleTestAnalysisProveder>().loadExamSectionAnalysis(sectionId, testId, type);
        };
        engine.setLinks(std::move(links));
    });
}
