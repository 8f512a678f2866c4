#include <cstdio>
#include <string>
#include <vector>

#include "Routes.h"
#include "Service.h"

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Escapes text for a PDF string literal.
std::string pdfString(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// A small PDF with real text on every page, so a viewer's search finds it.
std::string textPdf(const std::string& title, const std::vector<std::vector<std::string>>& pages)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    const auto object = [&pdf, &offsets](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Objects: 1 catalog, 2 pages, 3 font, then a page and its contents per page.
    std::string kids;
    for (size_t i = 0; i < pages.size(); ++i)
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (size_t i = 0; i < pages.size(); ++i) {
        std::string text = "BT /F1 20 Tf 72 720 Td (" + pdfString(title) + ") Tj ET\n";
        int y = 680;
        for (const std::string& line : pages[i]) {
            text += "BT /F1 13 Tf 72 " + std::to_string(y) + " Td (" + pdfString(line) + ") Tj ET\n";
            y -= 22;
        }
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(5 + 2 * i) +
               " 0 R /Resources << /Font << /F1 3 0 R >> >> >>");
        object("<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "endstream");
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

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
                           material(44, "Economics notes", "materials/quant-arithmetic.pdf")})}});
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
