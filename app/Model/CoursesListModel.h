/*
 * Holds one course as a plain value whose members are all optional, so an absent value can be told
 * from a zero, a false or an empty text.
 */
#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// One course of an exam category ("/get-courses"); its prices are texts.
struct CoursesListModel
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<QString> courseName;
    std::optional<QString> image;
    std::optional<QString> subtitle;
    std::optional<QString> features;
    std::optional<int> examCategoryId;
    std::optional<int> examMasterId;
    std::optional<int> duration;
    std::optional<QString> description;
    // This and the other prices need a presence test and a conversion from text before any
    // arithmetic.
    std::optional<QString> areaPrice;
    std::optional<QString> sectionalPrice;
    std::optional<QString> minimockPrice;
    std::optional<QString> fullmockPrice;
    std::optional<QString> lecturesPrice;
    std::optional<QString> fullPrice;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static CoursesListModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};
