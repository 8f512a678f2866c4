#include <QFileInfo>
#include <QLibrary>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>

#include "PdfViewControl.h"
#include "engine_app.h"
#include "vantrel_plugins.h"

namespace {

using CreateView = QWidget* (*)(QWidget* parent, PdfViewControl** control);

// The document view lives in a library of its own beside this one, loaded
// with the PDF library behind it when the first document opens.
CreateView createViewFunction()
{
    static CreateView create = [] {
        Dl_info info{};
        if (!dladdr(reinterpret_cast<const void*>(&createViewFunction), &info) || !info.dli_fname)
            return CreateView(nullptr);
        QLibrary library(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
                         QStringLiteral("/libpdf_view.so"));
        auto function = reinterpret_cast<CreateView>(library.resolve("vantrel_create_pdf_view"));
        if (!function)
            std::fprintf(stderr, "The PDF view could not be loaded: %s\n", qPrintable(library.errorString()));
        return function;
    }();
    return create;
}

} // namespace

void PdfRenderPluginRegisterWithRegistrar(VantrelPluginRegistrarRef registrar)
{
    if (!registrar)
        return;
    engine::registerPlatformView(
        QString::fromLatin1(kPdfViewType), [](const QVariantMap& arguments, QWidget* parent) {
            const CreateView create = createViewFunction();
            if (!create)
                return static_cast<QWidget*>(nullptr);
            auto* slot =
                reinterpret_cast<PdfViewControl**>(arguments.value(QStringLiteral("control")).value<quintptr>());
            return create(parent, slot);
        });
}
