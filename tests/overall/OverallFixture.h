#pragma once

// The fixture the overall analysis tests share: a fake service, recorders in
// place of the shell and a signed-in student 101 preparing for exam 1.
#include "SignedInFixture.h"

#include <string>

#include "Provider/AllAnalysisProvider.h"
#include "Provider/MenueProveder.h"

namespace OverallBodies {

// A "Success" reply of count rows (ids 1501...) and sections (ids 11...),
// each row's title the prefix and its number.
inline std::string rows(int count, int sections = 3, const std::string& prefix = "Mock ")
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"mock_test__id", 1501 + i},
                        {"mock_test__mock_title", prefix + std::to_string(i + 1)},
                        {"marks", 40 + i * 5},
                        {"marks_per_minute", 0.5 + i / 10.0},
                        {"right_accuracy", 60.0 + i}});
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int i = 0; i < sections; ++i)
        list.push_back({{"id", 11 + i}, {"section_name", "Section " + std::to_string(i + 1)}});
    return nlohmann::ordered_json{{"status", "Success"}, {"exam_wise_stats", rows}, {"sections", list}}.dump();
}

} // namespace OverallBodies

class OverallFixture : public SignedInFixture
{
protected:
    AllAnalysisProvider& analysis() { return state<AllAnalysisProvider>(); }
    MenueProveder& menu() { return state<MenueProveder>(); }
    // "name=value" of every field of the last request to path, in order.
    QStringList lastFields(const char* path)
    {
        QStringList out;
        for (const auto& field : m_service->lastRequestTo(path).fields)
            out << QString::fromStdString(field.first + "=" + field.second);
        return out;
    }

    void setUpEach()
    {
        SignedInFixture::setUpEach();
        Constant::examName = QStringLiteral("CAT");
        analysis().chooseMockRange(std::nullopt);
    }
    // Waits for the overall load to end.
    bool settled()
    {
        return QTest::qWaitFor([this] { return !analysis().loading(); });
    }
};
