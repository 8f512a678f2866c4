#include "HomeScreenModel.h"

#include "RecordJson.h"

namespace HomeScreenModel {

namespace rj = RecordJson;
using rj::value;

Purchase Purchase::fromJson(const Json& json)
{
    rj::requireObject(json, "Purchase");
    Purchase r;
    r.id = rj::wideInteger(json, "id");
    return r;
}

Json Purchase::toJson() const
{
    return Json{{"id", value(id)}};
}

Courses Courses::fromJson(const Json& json)
{
    rj::requireObject(json, "Courses");
    Courses r;
    r.id = rj::wideInteger(json, "id");
    r.isDeleted = rj::boolean(json, "is_deleted");
    r.courseName = rj::text(json, "course_name");
    r.subtitle = rj::text(json, "subtitle");
    r.features = rj::text(json, "features");
    r.image = rj::text(json, "image");
    r.examCategoryId = rj::wideInteger(json, "exam_category_id");
    r.examMasterId = rj::wideInteger(json, "exam_master_id");
    r.duration = rj::wideInteger(json, "duration");
    r.description = rj::text(json, "description");
    r.areaPrice = rj::text(json, "area_price");
    r.sectionalPrice = rj::text(json, "sectional_price");
    r.minimockPrice = rj::text(json, "minimock_price");
    r.fullmockPrice = rj::text(json, "fullmock_price");
    r.lecturesPrice = rj::text(json, "lectures_price");
    r.fullPrice = rj::text(json, "full_price");
    r.status = rj::text(json, "status");
    r.createdAt = rj::text(json, "created_at");
    r.updatedAt = rj::text(json, "updated_at");
    return r;
}

Json Courses::toJson() const
{
    return Json{{"id", value(id)},
                {"is_deleted", value(isDeleted)},
                {"course_name", value(courseName)},
                {"subtitle", value(subtitle)},
                {"features", value(features)},
                {"image", value(image)},
                {"exam_category_id", value(examCategoryId)},
                {"exam_master_id", value(examMasterId)},
                {"duration", value(duration)},
                {"description", value(description)},
                {"area_price", value(areaPrice)},
                {"sectional_price", value(sectionalPrice)},
                {"minimock_price", value(minimockPrice)},
                {"fullmock_price", value(fullmockPrice)},
                {"lectures_price", value(lecturesPrice)},
                {"full_price", value(fullPrice)},
                {"status", value(status)},
                {"created_at", value(createdAt)},
                {"updated_at", value(updatedAt)}};
}

void PracticeTestFields::read(const Json& json, const char* record)
{
    rj::requireObject(json, record);
    id = rj::wideInteger(json, "id");
    isDeleted = rj::boolean(json, "is_deleted");
    mockTitle = rj::text(json, "mock_title");
    mockType = rj::wideInteger(json, "mock_type");
    seriesId = rj::wideInteger(json, "series_id");
    mockLevel = rj::text(json, "mock_level");
    mockDuration = rj::text(json, "mock_duration");
    passPer = rj::text(json, "pass_per");
    negativeMarks = rj::text(json, "negative_marks");
    questionIds = rj::text(json, "question_ids");
    totalQuestions = rj::wideInteger(json, "total_questions");
    totalMarks = rj::wideInteger(json, "total_marks");
    testDate = rj::text(json, "test_date");
    isAccessible = rj::wideInteger(json, "is_accessible");
    status = rj::text(json, "status");
    createdAt = rj::text(json, "created_at");
    updatedAt = rj::text(json, "updated_at");
}

Json PracticeTestFields::toJson() const
{
    return Json{{"id", value(id)},
                {"is_deleted", value(isDeleted)},
                {"mock_title", value(mockTitle)},
                {"mock_type", value(mockType)},
                {"series_id", value(seriesId)},
                {"mock_level", value(mockLevel)},
                {"mock_duration", value(mockDuration)},
                {"pass_per", value(passPer)},
                {"negative_marks", value(negativeMarks)},
                {"question_ids", value(questionIds)},
                {"total_questions", value(totalQuestions)},
                {"total_marks", value(totalMarks)},
                {"test_date", value(testDate)},
                {"is_accessible", value(isAccessible)},
                {"status", value(status)},
                {"created_at", value(createdAt)},
                {"updated_at", value(updatedAt)}};
}

PracticeTest1 PracticeTest1::fromJson(const Json& json)
{
    PracticeTest1 r;
    r.read(json, "PracticeTest1");
    return r;
}

PracticeTest2 PracticeTest2::fromJson(const Json& json)
{
    PracticeTest2 r;
    r.read(json, "PracticeTest2");
    return r;
}

Category Category::fromJson(const Json& json)
{
    rj::requireObject(json, "Category");
    Category r;
    r.id = rj::wideInteger(json, "id");
    r.categoryName = rj::text(json, "category_name");
    r.blogCategoryImage = rj::text(json, "blog_category_image");
    return r;
}

Json Category::toJson() const
{
    return Json{{"id", value(id)},
                {"category_name", value(categoryName)},
                {"blog_category_image", value(blogCategoryImage)}};
}

Blogs Blogs::fromJson(const Json& json)
{
    rj::requireObject(json, "Blogs");
    Blogs r;
    r.id = rj::wideInteger(json, "id");
    r.category = rj::record<Category>(json, "category");
    r.isDeleted = rj::boolean(json, "is_deleted");
    r.blogTitle = rj::text(json, "blog_title");
    r.blogImage = rj::text(json, "blog_image");
    r.blogDiscription = rj::text(json, "blog_discription");
    r.blogStatus = rj::text(json, "blog_status");
    r.metaTitle = rj::text(json, "meta_title");
    r.metaDiscription = rj::text(json, "meta_discription");
    r.slug = rj::text(json, "slug");
    r.status = rj::text(json, "status");
    r.createdAt = rj::text(json, "created_at");
    r.updatedAt = rj::text(json, "updated_at");
    return r;
}

Json Blogs::toJson() const
{
    Json json{{"id", value(id)}};
    if (category)
        json["category"] = category->toJson();
    json["is_deleted"] = value(isDeleted);
    json["blog_title"] = value(blogTitle);
    json["blog_image"] = value(blogImage);
    json["blog_discription"] = value(blogDiscription);
    json["blog_status"] = value(blogStatus);
    json["meta_title"] = value(metaTitle);
    json["meta_discription"] = value(metaDiscription);
    json["slug"] = value(slug);
    json["status"] = value(status);
    json["created_at"] = value(createdAt);
    json["updated_at"] = value(updatedAt);
    return json;
}

Faculty Faculty::fromJson(const Json& json)
{
    rj::requireObject(json, "Faculty");
    Faculty r;
    r.id = rj::wideInteger(json, "id");
    r.facultyName = rj::text(json, "faculty_name");
    r.email = rj::text(json, "email");
    return r;
}

Json Faculty::toJson() const
{
    return Json{{"id", value(id)}, {"faculty_name", value(facultyName)}, {"email", value(email)}};
}

Topic Topic::fromJson(const Json& json)
{
    rj::requireObject(json, "Topic");
    Topic r;
    r.id = rj::wideInteger(json, "id");
    r.topicName = rj::text(json, "topic_name");
    return r;
}

Json Topic::toJson() const
{
    return Json{{"id", value(id)}, {"topic_name", value(topicName)}};
}

Lectures Lectures::fromJson(const Json& json)
{
    rj::requireObject(json, "Lectures");
    Lectures r;
    r.id = rj::wideInteger(json, "id");
    r.topic = rj::record<Topic>(json, "topic");
    r.faculty = rj::record<Faculty>(json, "faculty");
    r.isDeleted = rj::boolean(json, "is_deleted");
    r.title = rj::text(json, "title");
    r.url = rj::text(json, "url");
    r.lectureType = rj::text(json, "lecture_type");
    r.subject = rj::text(json, "subject");
    r.videos = rj::text(json, "videos");
    r.lactureDate = rj::text(json, "lacture_date");
    r.startTime = rj::text(json, "start_time");
    r.endTime = rj::text(json, "end_time");
    r.thumbnail = rj::text(json, "thumbnail");
    r.videoDescription = rj::text(json, "video_description");
    r.createdAt = rj::text(json, "created_at");
    r.updatedAt = rj::text(json, "updated_at");
    return r;
}

Json Lectures::toJson() const
{
    Json json{{"id", value(id)}};
    if (topic)
        json["topic"] = topic->toJson();
    if (faculty)
        json["faculty"] = faculty->toJson();
    json["is_deleted"] = value(isDeleted);
    json["title"] = value(title);
    json["url"] = value(url);
    json["lecture_type"] = value(lectureType);
    json["subject"] = value(subject);
    json["videos"] = value(videos);
    json["lacture_date"] = value(lactureDate);
    json["start_time"] = value(startTime);
    json["end_time"] = value(endTime);
    json["thumbnail"] = value(thumbnail);
    json["video_description"] = value(videoDescription);
    json["created_at"] = value(createdAt);
    json["updated_at"] = value(updatedAt);
    return json;
}

Banners Banners::fromJson(const Json& json)
{
    rj::requireObject(json, "Banners");
    Banners r;
    r.id = rj::wideInteger(json, "id");
    r.isDeleted = rj::boolean(json, "is_deleted");
    r.bannerImage = rj::text(json, "banner_image");
    r.position = rj::text(json, "position");
    r.status = rj::text(json, "status");
    r.redirectUrl = rj::text(json, "redirect_url");
    r.createdAt = rj::text(json, "created_at");
    r.updatedAt = rj::text(json, "updated_at");
    return r;
}

Json Banners::toJson() const
{
    return Json{{"id", value(id)},
                {"is_deleted", value(isDeleted)},
                {"banner_image", value(bannerImage)},
                {"position", value(position)},
                {"status", value(status)},
                {"redirect_url", value(redirectUrl)},
                {"created_at", value(createdAt)},
                {"updated_at", value(updatedAt)}};
}

Testimonials Testimonials::fromJson(const Json& json)
{
    rj::requireObject(json, "Testimonials");
    Testimonials r;
    r.id = rj::wideInteger(json, "id");
    r.isDeleted = rj::boolean(json, "is_deleted");
    r.name = rj::text(json, "name");
    r.course = rj::text(json, "course");
    r.image = rj::text(json, "image");
    r.review = rj::text(json, "review");
    r.status = rj::text(json, "status");
    r.createdAt = rj::text(json, "created_at");
    r.updatedAt = rj::text(json, "updated_at");
    return r;
}

Json Testimonials::toJson() const
{
    return Json{{"id", value(id)},         {"is_deleted", value(isDeleted)}, {"name", value(name)},
                {"course", value(course)}, {"image", value(image)},          {"review", value(review)},
                {"status", value(status)}, {"created_at", value(createdAt)}, {"updated_at", value(updatedAt)}};
}

void NotificationFields::read(const Json& json, const char* record)
{
    rj::requireObject(json, record);
    id = rj::wideInteger(json, "id");
    isDeleted = rj::boolean(json, "is_deleted");
    message = rj::text(json, "message");
    redirectUrl = rj::text(json, "redirect_url");
    createdAt = rj::text(json, "created_at");
    updatedAt = rj::text(json, "updated_at");
}

Json NotificationFields::toJson() const
{
    return Json{{"id", value(id)},
                {"is_deleted", value(isDeleted)},
                {"message", value(message)},
                {"redirect_url", value(redirectUrl)},
                {"created_at", value(createdAt)},
                {"updated_at", value(updatedAt)}};
}

Notifications Notifications::fromJson(const Json& json)
{
    Notifications r;
    r.read(json, "Notifications");
    return r;
}

NotificationsModel NotificationsModel::fromJson(const Json& json)
{
    NotificationsModel r;
    r.read(json, "NotificationsModel");
    return r;
}

HomeModel HomeModel::fromJson(const Json& json)
{
    rj::requireObject(json, "HomeModel");
    HomeModel r;
    r.testimonials = rj::list<Testimonials>(json, "testimonials");
    r.today = rj::text(json, "today");
    r.access = rj::wideInteger(json, "access");
    r.success = rj::boolean(json, "success");
    r.banners = rj::list<Banners>(json, "banners");
    r.lectures = rj::list<Lectures>(json, "lectures");
    r.blogs = rj::list<Blogs>(json, "blogs");
    r.practiceTest1 = rj::list<PracticeTest1>(json, "practice_test_1");
    r.practiceTest2 = rj::list<PracticeTest2>(json, "practice_test_2");
    r.notifications = rj::list<Notifications>(json, "notifications");
    r.courses = rj::list<Courses>(json, "courses");
    r.purchase = rj::list<Purchase>(json, "purchase");
    return r;
}

Json HomeModel::toJson() const
{
    Json json = Json::object();
    if (testimonials)
        json["testimonials"] = rj::listValue(*testimonials);
    json["today"] = value(today);
    json["access"] = value(access);
    json["success"] = value(success);
    const auto put = [&json](const char* key, const auto& list) {
        if (list)
            json[key] = rj::listValue(*list);
    };
    put("banners", banners);
    put("lectures", lectures);
    put("blogs", blogs);
    put("practice_test_1", practiceTest1);
    put("practice_test_2", practiceTest2);
    put("courses", courses);
    put("purchase", purchase);
    put("notifications", notifications);
    return json;
}

int HomeModel::drillTestCount() const
{
    return purchase && !purchase->empty() ? 6 : 2;
}

} // namespace HomeScreenModel
