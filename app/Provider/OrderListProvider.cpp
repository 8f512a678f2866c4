#include "OrderListProvider.h"

OrderListProvider::OrderListProvider() = default;

OrderListProvider::~OrderListProvider() = default;
