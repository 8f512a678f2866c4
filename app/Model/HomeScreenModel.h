/*
 * Declares the record tree of the home data, with HomeModel at its root, and the separate element
 * type for the notification list. Callers enter through a static fromJson, read the optional
 * members directly and can turn a record back into JSON with toJson. Nested records are held by
 * value, so a copy of HomeModel carries its whole tree. The key belonging to each member is set in
 * the tables of the .cpp file, so renaming a member leaves the JSON unchanged.
 */
#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

#include "Api/JsonView.h"

// Records of the home data ("/index-new") and the notification list
// ("/notifications"). Every field is optional; fromJson fails the record
// (RecordJson::RecordError) on a value of the wrong kind.
namespace HomeScreenModel {

using Json = nlohmann::ordered_json;
using Whole = std::optional<qint64>;
using Text = std::optional<QString>;
using Flag = std::optional<bool>;

// HomeModel::drillTestCount needs only the presence of such a record, not its id.
struct Purchase
{
    Whole id;

    static Purchase fromJson(const Api::JsonView& json);
    Json toJson() const;
};

struct Courses
{
    Whole id;
    Flag isDeleted;
    Text courseName;
    Text subtitle;
    Text features;
    Text image;
    Whole examCategoryId;
    Whole examMasterId;
    Whole duration;
    Text description;
    // The prices are texts, so they must be converted before any arithmetic; adding "100" and "50"
    // as QStrings gives "10050".
    Text areaPrice;
    Text sectionalPrice;
    Text minimockPrice;
    Text fullmockPrice;
    Text lecturesPrice;
    Text fullPrice;
    Text status;
    Text createdAt;
    Text updatedAt;

    static Courses fromJson(const Api::JsonView& json);
    Json toJson() const;
};

// The fields PracticeTest1 and PracticeTest2 share, with their one conversion.
struct PracticeTestFields
{
    Whole id;
    Flag isDeleted;
    Text mockTitle;
    Whole mockType;
    Whole seriesId;
    // Level, duration, pass mark and negative marks are texts, while the totals below are whole
    // numbers.
    Text mockLevel;
    Text mockDuration;
    Text passPer;
    Text negativeMarks;
    // One text, not a list; it is stored without being split into ids.
    Text questionIds;
    Whole totalQuestions;
    Whole totalMarks;
    Text testDate;
    Whole isAccessible;
    Text status;
    Text createdAt;
    Text updatedAt;

    Json toJson() const;

protected:
    // Protected, so outside code obtains a filled record through the fromJson of a derived type.
    void read(const Api::JsonView& json, const char* record);
};

// A type of its own although it adds no member: its list in HomeModel cannot be mixed up with that
// of PracticeTest2.
struct PracticeTest1 : PracticeTestFields
{
    static PracticeTest1 fromJson(const Api::JsonView& json);
};

struct PracticeTest2 : PracticeTestFields
{
    static PracticeTest2 fromJson(const Api::JsonView& json);
};

struct Category
{
    Whole id;
    Text categoryName;
    Text blogCategoryImage;

    static Category fromJson(const Api::JsonView& json);
    Json toJson() const;
};

struct Blogs
{
    Whole id;
    // Held by value, so Category must be fully defined above this struct. No value means the blog
    // has no category record, which differs from a category whose fields are unset.
    std::optional<Category> category;
    Flag isDeleted;
    Text blogTitle;
    Text blogImage;
    Text blogDiscription;
    Text blogStatus;
    Text metaTitle;
    Text metaDiscription;
    Text slug;
    Text status;
    Text createdAt;
    Text updatedAt;

    static Blogs fromJson(const Api::JsonView& json);
    Json toJson() const;
};

struct Faculty
{
    Whole id;
    Text facultyName;
    Text email;

    static Faculty fromJson(const Api::JsonView& json);
    Json toJson() const;
};

struct Topic
{
    Whole id;
    Text topicName;

    static Topic fromJson(const Api::JsonView& json);
    Json toJson() const;
};

struct Lectures
{
    Whole id;
    // Topic and Faculty are independently optional; check each before reading its name.
    std::optional<Topic> topic;
    std::optional<Faculty> faculty;
    Flag isDeleted;
    Text title;
    Text url;
    Text lectureType;
    Text subject;
    Text videos;
    Text lactureDate;
    Text startTime;
    Text endTime;
    Text thumbnail;
    Text videoDescription;
    Text createdAt;
    Text updatedAt;

    static Lectures fromJson(const Api::JsonView& json);
    Json toJson() const;
};

struct Banners
{
    Whole id;
    Flag isDeleted;
    Text bannerImage;
    // A text, so sorting banners by it directly would put "10" before "2".
    Text position;
    Text status;
    Text redirectUrl;
    Text createdAt;
    Text updatedAt;

    static Banners fromJson(const Api::JsonView& json);
    Json toJson() const;
};

struct Testimonials
{
    Whole id;
    Flag isDeleted;
    Text name;
    Text course;
    Text image;
    Text review;
    Text status;
    Text createdAt;
    Text updatedAt;

    static Testimonials fromJson(const Api::JsonView& json);
    Json toJson() const;
};

// The fields Notifications and NotificationsModel share, with their one conversion.
struct NotificationFields
{
    Whole id;
    Flag isDeleted;
    Text message;
    Text redirectUrl;
    Text createdAt;
    Text updatedAt;

    Json toJson() const;

protected:
    // The record argument names the concrete type for the object check.
    void read(const Api::JsonView& json, const char* record);
};

// An element of the home data's "notifications" list.
struct Notifications : NotificationFields
{
    static Notifications fromJson(const Api::JsonView& json);
};

// An element of the "/notifications" reply.
struct NotificationsModel : NotificationFields
{
    static NotificationsModel fromJson(const Api::JsonView& json);
};

// Keeps an absent list apart from an empty one: the optional has no value in the first case and
// holds an empty QList in the second. Test the optional before iterating.
template <class T> using List = std::optional<QList<T>>;

// Stands last because its lists need the element types above it.
struct HomeModel
{
    List<Testimonials> testimonials;
    Text today;
    Flag success;
    // A whole number, unlike the flag "success" beside it, so compare its value; testing the
    // optional itself only tells whether a number is present, and is true even for 0.
    Whole access;
    List<Banners> banners;
    List<Lectures> lectures;
    List<Blogs> blogs;
    List<PracticeTest1> practiceTest1;
    List<PracticeTest2> practiceTest2;
    List<Courses> courses;
    List<Purchase> purchase;
    List<Notifications> notifications;

    static HomeModel fromJson(const Api::JsonView& json);
    Json toJson() const;

    // Questions of a drill test: 2 without a purchase, 6 with one.
    int drillTestCount() const;
};

} // namespace HomeScreenModel
