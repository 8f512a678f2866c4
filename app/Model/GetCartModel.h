#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// Records of the cart ("/get-cart"). The orders have their own `Course`,
// hence the namespace.
namespace GetCartModel {

// The course of a cart item; its prices are texts.
struct Course
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<QString> courseName;
    std::optional<QString> image;
    std::optional<int> duration;
    std::optional<QString> description;
    std::optional<QString> areaPrice;
    std::optional<QString> sectionalPrice;
    std::optional<QString> minimockPrice;
    std::optional<QString> fullmockPrice;
    std::optional<QString> lecturesPrice;
    std::optional<QString> fullPrice;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<int> examCategory;
    std::optional<int> examMaster;

    static Course fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

// One cart item; its own prices are integers.
struct GetCartModel
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<int> studentId;
    std::optional<int> courseId;
    std::optional<int> areaMocks;
    std::optional<int> sectionalMocks;
    std::optional<int> miniMocks;
    std::optional<int> fullMocks;
    std::optional<int> lectures;
    std::optional<int> areaPrice;
    std::optional<int> sectionalPrice;
    std::optional<int> minimockPrice;
    std::optional<int> fullmockPrice;
    std::optional<int> lecturesPrice;
    std::optional<int> fullPrice;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<Course> course;

    static GetCartModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

} // namespace GetCartModel
