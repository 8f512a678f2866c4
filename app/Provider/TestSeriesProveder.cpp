/*
 * Loads the sections of an area or sectional series, selects the first one and asks for its tests
 * through the linked list loader. The list generation, read when the series is asked for, decides
 * who owns the list area: once another list load has moved it on, the arriving sections only fill
 * the chips. Choosing a chip or reloading goes through the same loader.
 */
#include "TestSeriesProveder.h"

#include "Api/RequestLog.h"
#include "Constant.h"
#include "Model/RecordJson.h"

using json = nlohmann::ordered_json;

TestSeriesProveder::TestSeriesProveder() = default;

TestSeriesProveder::~TestSeriesProveder() = default;

// Without a link this stays 0, so the generation never appears to move on.
quint64 TestSeriesProveder::listGeneration() const
{
    return m_links.listGeneration ? m_links.listGeneration() : 0;
}

void TestSeriesProveder::loadTestList(int kind, const QString& title, int section, std::optional<int> examId)
{
    if (m_links.loadTestList)
        m_links.loadTestList(kind, title, section, examId);
}

QFuture<void> TestSeriesProveder::loadMockSectionsList(int mockType, std::optional<int> categoryId)
{
    m_categoryId = categoryId;
    m_mockType = mockType;
    m_selectedSectionId.reset();
    m_sections.clear();
    const QString categoryText = categoryId ? QString::number(*categoryId) : QStringLiteral("null");
    Api::debugLine(QStringLiteral("series_type: "), QString::number(mockType));
    Api::debugLine(QStringLiteral("category_id: "), categoryText);

    // A list load started after this one (another tab or chip) owns the list
    // area: this series then shows its chips but loads no list over it.
    const quint64 listBefore = listGeneration();
    m_holdsFrom = listBefore;
    using List = QList<Mocks>;
    return Api::load<List>(
        this, m_sectionsLoad,
        {.path = QStringLiteral("/mock-section"),
         .fields = {{QStringLiteral("category_id"), categoryText},
                    {QStringLiteral("mock_type"), QString::number(mockType)}},
         .parse =
             [](const Api::Reply& reply) { return RecordJson::elements<Mocks>(reply.json.at("mocks"), "mocks"); },
         .commit =
             [this, listBefore](List&& sections) {
                 // With no sections, or a first one without an id, nothing is selected and no list
                 // load is started from here, so the series goes on holding the list area unless
                 // another load takes it.
                 m_sections = std::move(sections);
                 if (m_sections.isEmpty() || !m_sections.first().id)
                     return;
                 const Mocks& first = m_sections.first();
                 m_selectedSectionId = first.id;
                 if (listGeneration() == listBefore)
                     loadTestList(sectionListType(), first.sectionName.value_or(QString()), *first.id,
                                  m_categoryId);
             },
         // A series of thousands of sections is read on a worker.
         .parseAside = true,
         .replyLabel = QStringLiteral("requestBodyData: ")});
}

void TestSeriesProveder::getTypeTestData()
{
    // The kind comes from the shared type code, not from m_mockType. Kinds 5 and 8 have no section
    // and pass 0; another kind passes the selected section, or 0 when none is selected.
    const int code = Constant::testTypeCode;
    const int section = code == 5 || code == 8 ? 0 : m_selectedSectionId.value_or(0);
    loadTestList(code, QString(), section, Constant::examId);
}

void TestSeriesProveder::chooseSection(const Mocks& section)
{
    m_selectedSectionId = section.id;
    loadTestList(sectionListType(), section.sectionName.value_or(QString()), section.id.value_or(0), m_categoryId);
    notifyListeners();
}

void TestSeriesProveder::resetStudentData()
{
    m_sectionsLoad.cancel();
    // Without a starting generation holdsListArea() is false, even if the generation has not moved
    // since.
    m_holdsFrom.reset();
    m_sections.clear();
    m_mockType.reset();
    m_categoryId.reset();
    m_selectedSectionId.reset();
    notifyListeners();
}
