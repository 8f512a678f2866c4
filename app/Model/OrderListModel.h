/*
 * Holds an order and the course it was placed for as plain value records that are read from a JSON
 * view and turned back into JSON. An order carries its course by value, so one order is a
 * self-contained tree. Every field is optional, which keeps a value that is absent apart from a
 * zero, a false or an empty text; test a field before dereferencing it.
 */
#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// Records of the student's orders ("/my-orders"). The cart has its own
// `Course`, hence the namespace.
namespace OrderListModel {

// The course of an order; its prices are texts.
struct Course
{
    std::optional<int> id;
    std::optional<bool> isDeleted;
    std::optional<QString> courseName;
    std::optional<QString> subtitle; // an HTML fragment
    std::optional<QString> features;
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
    // An ordered_json keeps keys in the order they are inserted, where plain nlohmann::json sorts
    // them by name.
    nlohmann::ordered_json toJson() const;
};

// One order; its prices are integers.
struct MyOrdersCoursesModel
{
    std::optional<int> id;
    // Held by value, so Course has to be defined above. No course at all differs from a Course
    // whose fields are all absent.
    std::optional<Course> course;
    std::optional<bool> isDeleted;
    std::optional<int> subtotal;
    std::optional<int> totalPrice;
    std::optional<int> taxPrice;
    std::optional<int> orderPrice;
    std::optional<QString> couponCode;
    std::optional<int> couponDiscount;
    // This and the next five share their names with fields of Course, but are numbers here, so
    // copying between the two needs a conversion.
    std::optional<int> areaPrice;
    std::optional<int> sectionalPrice;
    std::optional<int> minimockPrice;
    std::optional<int> fullmockPrice;
    std::optional<int> lecturesPrice;
    std::optional<int> fullPrice;
    std::optional<int> areaMocks;
    std::optional<int> sectionalMocks;
    std::optional<int> miniMocks;
    std::optional<int> fullMocks;
    std::optional<int> lectures;
    std::optional<QString> address;
    std::optional<QString> landmark;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> pincode;
    std::optional<QString> transactionId;
    std::optional<QString> paymentMethod;
    std::optional<QString> paymentStatus;
    // An int, unlike isDeleted: a stored 0 still tests true as an optional, so compare the value
    // itself.
    std::optional<int> isOrder;
    std::optional<QString> createdAt; // ISO 8601 date-time
    std::optional<QString> updatedAt;
    std::optional<int> student;

    static MyOrdersCoursesModel fromJson(const Api::JsonView& json);
    nlohmann::ordered_json toJson() const;
};

} // namespace OrderListModel
