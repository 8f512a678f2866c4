#pragma once

#include <QString>

#include "engine_embedder.h"

// What a plug-in gets from the engine: the means to answer channel calls.
class PluginRegistrar final
{
public:
    explicit PluginRegistrar(QString pluginName);
    ~PluginRegistrar();

    void setMethodHandler(const QString& channel, VantrelMethodHandler handler, void* userData);
    const QString& pluginName() const { return m_pluginName; }

private:
    QString m_pluginName;
};

struct VantrelPluginRegistrar
{
    PluginRegistrar* registrar;
};
