#include "MyPrepsProvider.h"

MyPrepsProvider::MyPrepsProvider() = default;

MyPrepsProvider::~MyPrepsProvider() = default;
