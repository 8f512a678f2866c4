#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The PDF document view that the PDF plug-in provides as the platform view
// kPdfViewType. Create it with engine::createPlatformView(kPdfViewType,
// {{"control", pointer to a PdfViewControl* slot as quintptr}}, parent): the
// view fills the slot with its control. The heavy PDF library is loaded only
// when the first view is made.
class PdfViewControl
{
public:
    virtual ~PdfViewControl() = default;

    // Shows the document; false when data is not a readable PDF.
    virtual bool load(const QByteArray& data) = 0;
    // Searches the document for text (no case); an empty text clears.
    virtual void search(const QString& text) = 0;
    virtual int matchCount() const = 0;
    // 1 for the first match; 0 while there is none.
    virtual int currentMatch() const = 0;
    virtual void nextMatch() = 0;
    virtual void previousMatch() = 0;
    virtual void clearSearch() = 0;
    // Called whenever the matches or the current match change.
    virtual void setChangedCallback(std::function<void()> callback) = 0;
};

inline constexpr char kPdfViewType[] = "vantrel/pdf_view";
