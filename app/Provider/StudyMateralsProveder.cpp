#include "StudyMateralsProveder.h"

StudyMateralsProveder::StudyMateralsProveder() = default;

StudyMateralsProveder::~StudyMateralsProveder() = default;
