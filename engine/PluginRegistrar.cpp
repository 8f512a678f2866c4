#include "PluginRegistrar.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "engine_app.h"

struct VantrelMethodResult
{
    engine::MethodReply reply;
    bool answered = false;
};

namespace {

QByteArray toJsonText(const QVariant& value)
{
    // QJsonDocument holds only objects and arrays: wrap and unwrap.
    const QByteArray array =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

QVariant fromJsonText(const char* text)
{
    if (!text || !*text)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    if (!doc.isArray() || doc.array().isEmpty())
        return {};
    return doc.array().first().toVariant();
}

} // namespace

PluginRegistrar::PluginRegistrar(QString pluginName) : m_pluginName(std::move(pluginName)) {}

PluginRegistrar::~PluginRegistrar() = default;

void PluginRegistrar::setMethodHandler(const QString& channel, VantrelMethodHandler handler, void* userData)
{
    if (!handler) {
        engine::setMethodCallHandler(channel, {});
        return;
    }
    engine::setMethodCallHandler(channel, [handler, userData](const QString& method, const QVariant& args) {
        VantrelMethodResult result;
        handler(method.toUtf8().constData(), toJsonText(args).constData(), &result, userData);
        if (!result.answered)
            result.reply.implemented = false;
        return result.reply;
    });
}

extern "C" {

VANTREL_ENGINE_EXPORT void VantrelMethodResultSuccess(VantrelMethodResultRef result, const char* valueJson)
{
    if (!result || result->answered)
        return;
    result->answered = true;
    result->reply.ok = true;
    result->reply.value = fromJsonText(valueJson);
}

VANTREL_ENGINE_EXPORT void VantrelMethodResultError(VantrelMethodResultRef result, const char* code,
                                                    const char* message)
{
    if (!result || result->answered)
        return;
    result->answered = true;
    result->reply.ok = false;
    result->reply.errorCode = QString::fromUtf8(code ? code : "");
    result->reply.errorMessage = QString::fromUtf8(message ? message : "");
}

VANTREL_ENGINE_EXPORT void VantrelMethodResultNotImplemented(VantrelMethodResultRef result)
{
    if (!result || result->answered)
        return;
    result->answered = true;
    result->reply.implemented = false;
}

} // extern "C"
