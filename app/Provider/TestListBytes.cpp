// The catalogue's list reply read straight from its bytes: the records are
// filled as the JSON reader meets their values, so a list of 20,000 tests
// makes no JSON tree of its own first. It accepts exactly the replies that
// AllTestListProveder::readTestList accepts and reads the same values; it
// stops at anything else, and the reply is then parsed and read the usual way.
#include "AllTestListProveder.h"
#include "Api/ReplyContract.h"
#include "Model/RecordJson.h"
#include "Model/RecordListBytes.h"

std::optional<AllTestListProveder::TestListReply> AllTestListProveder::readTestListBytes(QByteArrayView body)
{
    static const RecordJson::ListShape shape{"mocks", {"subsections", "course_access"}};
    // The load's own contract asks nothing of the rows that the checks below
    // and the load's parse do not.
    std::optional<RecordJson::RecordList<SectionTestList>> list =
        RecordJson::readRecordList(body, shape, SectionTestList::streamFields(), Api::ReplyContract());
    if (!list)
        return std::nullopt;
    // Beside the tests, what the tree's reading asks: a list of sub-section
    // objects and the course access as a whole number.
    const auto subsections = list->kept.find("subsections");
    if (subsections == list->kept.end() || !subsections->is_array())
        return std::nullopt;
    for (const RecordJson::json& subsection : *subsections) {
        if (!subsection.is_object())
            return std::nullopt;
    }
    std::optional<int> access;
    try {
        access = RecordJson::integer(list->kept, "course_access");
    } catch (const RecordJson::RecordError&) {
        return std::nullopt;
    }
    if (!access)
        return std::nullopt;
    TestListReply reply;
    reply.tests = std::move(list->rows);
    reply.subsections = std::move(*subsections);
    reply.courseAccess = *access;
    return reply;
}
