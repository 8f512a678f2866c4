/*
 * Converts the home data, the records nested in it and the notification list elements between JSON
 * and structs. Each set of fields has one constexpr table of keys and member pointers, and the
 * reading and writing methods pass that table to the RecordJson helpers. HomeModel is the root:
 * its lists hold the other records, which convert through their own tables. The two practice test
 * types share one table and one read method in a base struct, and so do the two notification
 * types. To add a field, declare the member and extend the table; the methods stay as they are.
 */
#include "HomeScreenModel.h"

#include "RecordFields.h"

namespace HomeScreenModel {

namespace rj = RecordJson;

namespace {

// "id" is the one key kept from a purchase; any other key has no member to land in, so toJson
// cannot give it back.
constexpr auto kPurchaseFields = std::tuple{
    rj::field("id", &Purchase::id),
};

// The exam keys end in "_id" here, whereas the cart's Course reads "exam_category" and
// "exam_master", so the two tables are not interchangeable.
constexpr auto kCoursesFields = std::tuple{
    rj::field("id", &Courses::id),
    rj::field("is_deleted", &Courses::isDeleted),
    rj::field("course_name", &Courses::courseName),
    rj::field("subtitle", &Courses::subtitle),
    rj::field("features", &Courses::features),
    rj::field("image", &Courses::image),
    rj::field("exam_category_id", &Courses::examCategoryId),
    rj::field("exam_master_id", &Courses::examMasterId),
    rj::field("duration", &Courses::duration),
    rj::field("description", &Courses::description),
    rj::field("area_price", &Courses::areaPrice),
    rj::field("sectional_price", &Courses::sectionalPrice),
    rj::field("minimock_price", &Courses::minimockPrice),
    rj::field("fullmock_price", &Courses::fullmockPrice),
    rj::field("lectures_price", &Courses::lecturesPrice),
    rj::field("full_price", &Courses::fullPrice),
    rj::field("status", &Courses::status),
    rj::field("created_at", &Courses::createdAt),
    rj::field("updated_at", &Courses::updatedAt),
};

constexpr auto kCategoryFields = std::tuple{
    rj::field("id", &Category::id),
    rj::field("category_name", &Category::categoryName),
    rj::field("blog_category_image", &Category::blogCategoryImage),
};

// "category" is a nested record converted through kCategoryFields. "blog_status" and "status" are
// two separate keys with a member each. The spelling "discription" is part of the keys looked up
// in the JSON, so changing it here would miss the value.
constexpr auto kBlogsFields = std::tuple{
    rj::field("id", &Blogs::id),
    rj::field("category", &Blogs::category),
    rj::field("is_deleted", &Blogs::isDeleted),
    rj::field("blog_title", &Blogs::blogTitle),
    rj::field("blog_image", &Blogs::blogImage),
    rj::field("blog_discription", &Blogs::blogDiscription),
    rj::field("blog_status", &Blogs::blogStatus),
    rj::field("meta_title", &Blogs::metaTitle),
    rj::field("meta_discription", &Blogs::metaDiscription),
    rj::field("slug", &Blogs::slug),
    rj::field("status", &Blogs::status),
    rj::field("created_at", &Blogs::createdAt),
    rj::field("updated_at", &Blogs::updatedAt),
};

constexpr auto kFacultyFields = std::tuple{
    rj::field("id", &Faculty::id),
    rj::field("faculty_name", &Faculty::facultyName),
    rj::field("email", &Faculty::email),
};

constexpr auto kTopicFields = std::tuple{
    rj::field("id", &Topic::id),
    rj::field("topic_name", &Topic::topicName),
};

// "topic" and "faculty" are nested records with tables of their own, while "videos" and "subject"
// are plain texts. "lacture_date" must keep its spelling, since the key is matched against the
// JSON and written back by toJson.
constexpr auto kLecturesFields = std::tuple{
    rj::field("id", &Lectures::id),
    rj::field("topic", &Lectures::topic),
    rj::field("faculty", &Lectures::faculty),
    rj::field("is_deleted", &Lectures::isDeleted),
    rj::field("title", &Lectures::title),
    rj::field("url", &Lectures::url),
    rj::field("lecture_type", &Lectures::lectureType),
    rj::field("subject", &Lectures::subject),
    rj::field("videos", &Lectures::videos),
    rj::field("lacture_date", &Lectures::lactureDate),
    rj::field("start_time", &Lectures::startTime),
    rj::field("end_time", &Lectures::endTime),
    rj::field("thumbnail", &Lectures::thumbnail),
    rj::field("video_description", &Lectures::videoDescription),
    rj::field("created_at", &Lectures::createdAt),
    rj::field("updated_at", &Lectures::updatedAt),
};

constexpr auto kBannersFields = std::tuple{
    rj::field("id", &Banners::id),
    rj::field("is_deleted", &Banners::isDeleted),
    rj::field("banner_image", &Banners::bannerImage),
    rj::field("position", &Banners::position),
    rj::field("status", &Banners::status),
    rj::field("redirect_url", &Banners::redirectUrl),
    rj::field("created_at", &Banners::createdAt),
    rj::field("updated_at", &Banners::updatedAt),
};

// "course" is a text in this record, not a nested Courses record.
constexpr auto kTestimonialsFields = std::tuple{
    rj::field("id", &Testimonials::id),
    rj::field("is_deleted", &Testimonials::isDeleted),
    rj::field("name", &Testimonials::name),
    rj::field("course", &Testimonials::course),
    rj::field("image", &Testimonials::image),
    rj::field("review", &Testimonials::review),
    rj::field("status", &Testimonials::status),
    rj::field("created_at", &Testimonials::createdAt),
    rj::field("updated_at", &Testimonials::updatedAt),
};

// The entries point at members of the base struct, which lets this one table serve PracticeTest1
// and PracticeTest2 alike.
constexpr auto kPracticeTestFields = std::tuple{
    rj::field("id", &PracticeTestFields::id),
    rj::field("is_deleted", &PracticeTestFields::isDeleted),
    rj::field("mock_title", &PracticeTestFields::mockTitle),
    rj::field("mock_type", &PracticeTestFields::mockType),
    rj::field("series_id", &PracticeTestFields::seriesId),
    rj::field("mock_level", &PracticeTestFields::mockLevel),
    rj::field("mock_duration", &PracticeTestFields::mockDuration),
    rj::field("pass_per", &PracticeTestFields::passPer),
    rj::field("negative_marks", &PracticeTestFields::negativeMarks),
    rj::field("question_ids", &PracticeTestFields::questionIds),
    rj::field("total_questions", &PracticeTestFields::totalQuestions),
    rj::field("total_marks", &PracticeTestFields::totalMarks),
    rj::field("test_date", &PracticeTestFields::testDate),
    rj::field("is_accessible", &PracticeTestFields::isAccessible),
    rj::field("status", &PracticeTestFields::status),
    rj::field("created_at", &PracticeTestFields::createdAt),
    rj::field("updated_at", &PracticeTestFields::updatedAt),
};

constexpr auto kNotificationFields = std::tuple{
    rj::field("id", &NotificationFields::id),
    rj::field("is_deleted", &NotificationFields::isDeleted),
    rj::field("message", &NotificationFields::message),
    rj::field("redirect_url", &NotificationFields::redirectUrl),
    rj::field("created_at", &NotificationFields::createdAt),
    rj::field("updated_at", &NotificationFields::updatedAt),
};

// Entries bind a key to a member by pointer, so their order need not follow the struct: "access"
// stands before "success" here and after it in the header. The list entries depend on the element
// types having conversions of their own.
constexpr auto kHomeModelFields = std::tuple{
    rj::field("testimonials", &HomeModel::testimonials),
    rj::field("today", &HomeModel::today),
    rj::field("access", &HomeModel::access),
    rj::field("success", &HomeModel::success),
    rj::field("banners", &HomeModel::banners),
    rj::field("lectures", &HomeModel::lectures),
    rj::field("blogs", &HomeModel::blogs),
    rj::field("practice_test_1", &HomeModel::practiceTest1),
    rj::field("practice_test_2", &HomeModel::practiceTest2),
    rj::field("courses", &HomeModel::courses),
    rj::field("purchase", &HomeModel::purchase),
    rj::field("notifications", &HomeModel::notifications),
};

} // namespace

Purchase Purchase::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Purchase>(json, "Purchase", kPurchaseFields);
}

Json Purchase::toJson() const
{
    return rj::writeFields(*this, kPurchaseFields);
}

Courses Courses::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Courses>(json, "Courses", kCoursesFields);
}

Json Courses::toJson() const
{
    return rj::writeFields(*this, kCoursesFields);
}

// Fills the shared fields of an object that the derived type's fromJson has already created. The
// record name goes to the object check alone; readFieldsInto is not given it.
void PracticeTestFields::read(const Api::JsonView& json, const char* record)
{
    // The check comes first so that a value that is not a JSON object is refused under the
    // record's name before any field is looked up.
    rj::requireObject(json, record);
    // The target is the base struct, so only the shared fields are filled. A member added to
    // PracticeTest1 or PracticeTest2 itself would need its own reading and writing.
    rj::readFieldsInto(*this, json, kPracticeTestFields);
}

// Both derived types inherit this, so their JSON has the same set of possible keys and does not
// tell which of the two types it came from.
Json PracticeTestFields::toJson() const
{
    return rj::writeFields(*this, kPracticeTestFields);
}

// Creates the concrete type and lets the inherited read fill it. If read throws, the local record
// is discarded and the caller gets no half-filled one.
PracticeTest1 PracticeTest1::fromJson(const Api::JsonView& json)
{
    PracticeTest1 r;
    r.read(json, "PracticeTest1");
    return r;
}

// Differs from PracticeTest1::fromJson only in the type returned and the name given to the object
// check.
PracticeTest2 PracticeTest2::fromJson(const Api::JsonView& json)
{
    PracticeTest2 r;
    r.read(json, "PracticeTest2");
    return r;
}

Category Category::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Category>(json, "Category", kCategoryFields);
}

Json Category::toJson() const
{
    return rj::writeFields(*this, kCategoryFields);
}

Blogs Blogs::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Blogs>(json, "Blogs", kBlogsFields);
}

Json Blogs::toJson() const
{
    return rj::writeFields(*this, kBlogsFields);
}

Faculty Faculty::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Faculty>(json, "Faculty", kFacultyFields);
}

Json Faculty::toJson() const
{
    return rj::writeFields(*this, kFacultyFields);
}

Topic Topic::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Topic>(json, "Topic", kTopicFields);
}

Json Topic::toJson() const
{
    return rj::writeFields(*this, kTopicFields);
}

Lectures Lectures::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Lectures>(json, "Lectures", kLecturesFields);
}

Json Lectures::toJson() const
{
    return rj::writeFields(*this, kLecturesFields);
}

Banners Banners::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Banners>(json, "Banners", kBannersFields);
}

Json Banners::toJson() const
{
    return rj::writeFields(*this, kBannersFields);
}

Testimonials Testimonials::fromJson(const Api::JsonView& json)
{
    return rj::readFields<Testimonials>(json, "Testimonials", kTestimonialsFields);
}

Json Testimonials::toJson() const
{
    return rj::writeFields(*this, kTestimonialsFields);
}

// Works like PracticeTestFields::read: the object check with the caller's record name, then the
// shared table into the base part of the record.
void NotificationFields::read(const Api::JsonView& json, const char* record)
{
    rj::requireObject(json, record);
    rj::readFieldsInto(*this, json, kNotificationFields);
}

// Serves Notifications and NotificationsModel alike, so an element has the same keys whichever of
// the two lists it came from.
Json NotificationFields::toJson() const
{
    return rj::writeFields(*this, kNotificationFields);
}

// The name passed to read tells a faulty home data element apart from one in the "/notifications"
// reply, since both are read with the same table.
Notifications Notifications::fromJson(const Api::JsonView& json)
{
    Notifications r;
    r.read(json, "Notifications");
    return r;
}

NotificationsModel NotificationsModel::fromJson(const Api::JsonView& json)
{
    NotificationsModel r;
    r.read(json, "NotificationsModel");
    return r;
}

// Reads the whole tree in one call: the lists lead to the element records, and those to nested
// ones such as a lecture's topic and faculty.
HomeModel HomeModel::fromJson(const Api::JsonView& json)
{
    return rj::readFields<HomeModel>(json, "HomeModel", kHomeModelFields);
}

Json HomeModel::toJson() const
{
    return rj::writeFields(*this, kHomeModelFields);
}

// Depends on the number of purchases, not their content: a list holding one Purchase without an id
// still gives 6, while an absent list and an empty one both give 2.
int HomeModel::drillTestCount() const
{
    // The test for presence must come before empty(), because dereferencing an optional without a
    // value is undefined. The && binds tighter than the ?:, so the whole condition picks the
    // number.
    return purchase && !purchase->empty() ? 6 : 2;
}

} // namespace HomeScreenModel
