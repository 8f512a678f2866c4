#pragma once

#include "ChangeNotifier.h"

class ResourcesController final : public ChangeNotifier
{
    Q_OBJECT
public:
    ResourcesController();
    ~ResourcesController() override;
};
