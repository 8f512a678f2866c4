#include <string>
#include <vector>

#include "PdfFixture.h"
#include "Routes.h"
#include "Service.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::vector<std::string>> notesPages(const std::string& topic, int count)
{
    std::vector<std::vector<std::string>> pages;
    for (int page = 1; page <= count; ++page) {
        pages.push_back({
            "Page " + std::to_string(page) + " of the " + topic + " notes.",
            "Percentages: a change from 40 to 50 is a rise of 25 percent.",
            "Ratios compare two quantities of the same kind.",
            "Averages: the sum of the values divided by their number.",
            "Practice: work each example before reading its solution.",
        });
    }
    return pages;
}

} // namespace

void registerMaterialsRoutes(Service& service)
{
    service.setMediaFile("materials/quant-arithmetic.pdf", textPdf("Arithmetic", notesPages("arithmetic", 3)),
                         "application/pdf");
    service.setMediaFile("materials/verbal-reading.pdf", textPdf("Reading", notesPages("reading", 2)),
                         "application/pdf");
    service.setMediaFile("materials/di-charts.pdf", textPdf("Data interpretation", notesPages("charts", 2)),
                         "application/pdf");
    service.setMediaFile("materials/economics.pdf",
                         textPdf("Economics", {{"Page 1 of the economics notes.",
                                                "Demand falls as the price rises, other things equal.",
                                                "Supply rises as the price rises.",
                                                "Inflation: a general rise in prices over time, in percent."}}),
                         "application/pdf");
    service.setMediaFile("downloads/formula-sheet.pdf", textPdf("Formula sheet", notesPages("formula", 1)),
                         "application/pdf");
    service.setMediaFile("downloads/vocabulary-list.pdf", textPdf("Vocabulary", notesPages("vocabulary", 1)),
                         "application/pdf");

    service.route("/study-materials", [](const Request&, State&) {
        const auto material = [](int id, const char* name, const char* path) {
            return Json{{"id", id},
                        {"is_deleted", false},
                        {"name", name},
                        {"batch_id", 3},
                        {"materials", path},
                        {"created_at", "2026-11-02T10:00:00.000000Z"},
                        {"updated_at", "2026-11-02T10:00:00.000000Z"}};
        };
        return Response::json(
            {{"success", true},
             {"data",
              Json::array({material(41, "Arithmetic: percentages and ratios", "materials/quant-arithmetic.pdf"),
                           material(42, "Reading comprehension strategies", "materials/verbal-reading.pdf"),
                           material(43, "Data interpretation: charts", "materials/di-charts.pdf"),
                           material(44, "Economics notes", "materials/economics.pdf")})}});
    });
    service.route("/resources", [](const Request&, State&) {
        const auto resource = [](int id, const char* title, const char* path) {
            return Json{{"id", id},
                        {"is_deleted", false},
                        {"title", title},
                        {"resources", path},
                        {"created_at", "2026-11-05T09:00:00.000000Z"},
                        {"updated_at", "2026-11-05T09:00:00.000000Z"}};
        };
        return Response::json(
            Json::array({resource(61, "Formula PDF", "downloads/formula-sheet.pdf"),
                         resource(62, "Vocabulary list", "downloads/vocabulary-list.pdf"),
                         resource(63, "pdf notes: time and work", "downloads/formula-sheet.pdf")}));
    });
}

} // namespace devserver
