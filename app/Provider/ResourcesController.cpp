#include "ResourcesController.h"

ResourcesController::ResourcesController() = default;

ResourcesController::~ResourcesController() = default;
