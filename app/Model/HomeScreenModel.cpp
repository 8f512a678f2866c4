#include "HomeScreenModel.h"

namespace HomeScreenModel {

namespace sj = StrictJson;
using sj::value;

Purchase Purchase::fromJson(const Json& json)
{
    const Json& o = sj::object(json, "Purchase");
    Purchase r;
    sj::read(o, "id", r.id);
    return r;
}

Json Purchase::toJson() const
{
    return Json{{"id", value(id)}};
}

Courses Courses::fromJson(const Json& json)
{
    const Json& o = sj::object(json, "Courses");
    Courses r;
    sj::read(o, "id", r.id);
    sj::read(o, "is_deleted", r.isDeleted);
    sj::read(o, "course_name", r.courseName);
    sj::read(o, "subtitle", r.subtitle);
    sj::read(o, "features", r.features);
    sj::read(o, "image", r.image);
    sj::read(o, "exam_category_id", r.examCategoryId);
    sj::read(o, "exam_master_id", r.examMasterId);
    sj::read(o, "duration", r.duration);
    sj::read(o, "description", r.description);
    sj::read(o, "area_price", r.areaPrice);
    sj::read(o, "sectional_price", r.sectionalPrice);
    sj::read(o, "minimock_price", r.minimockPrice);
    sj::read(o, "fullmock_price", r.fullmockPrice);
    sj::read(o, "lectures_price", r.lecturesPrice);
    sj::read(o, "full_price", r.fullPrice);
    sj::read(o, "status", r.status);
    sj::read(o, "created_at", r.createdAt);
    sj::read(o, "updated_at", r.updatedAt);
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
    const Json& o = sj::object(json, record);
    sj::read(o, "id", id);
    sj::read(o, "is_deleted", isDeleted);
    sj::read(o, "mock_title", mockTitle);
    sj::read(o, "mock_type", mockType);
    sj::read(o, "series_id", seriesId);
    sj::read(o, "mock_level", mockLevel);
    sj::read(o, "mock_duration", mockDuration);
    sj::read(o, "pass_per", passPer);
    sj::read(o, "negative_marks", negativeMarks);
    sj::read(o, "question_ids", questionIds);
    sj::read(o, "total_questions", totalQuestions);
    sj::read(o, "total_marks", totalMarks);
    sj::read(o, "test_date", testDate);
    sj::read(o, "is_accessible", isAccessible);
    sj::read(o, "status", status);
    sj::read(o, "created_at", createdAt);
    sj::read(o, "updated_at", updatedAt);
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
    const Json& o = sj::object(json, "Category");
    Category r;
    sj::read(o, "id", r.id);
    sj::read(o, "category_name", r.categoryName);
    sj::read(o, "blog_category_image", r.blogCategoryImage);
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
    const Json& o = sj::object(json, "Blogs");
    Blogs r;
    sj::read(o, "id", r.id);
    sj::readRecord(o, "category", r.category);
    sj::read(o, "is_deleted", r.isDeleted);
    sj::read(o, "blog_title", r.blogTitle);
    sj::read(o, "blog_image", r.blogImage);
    sj::read(o, "blog_discription", r.blogDiscription);
    sj::read(o, "blog_status", r.blogStatus);
    sj::read(o, "meta_title", r.metaTitle);
    sj::read(o, "meta_discription", r.metaDiscription);
    sj::read(o, "slug", r.slug);
    sj::read(o, "status", r.status);
    sj::read(o, "created_at", r.createdAt);
    sj::read(o, "updated_at", r.updatedAt);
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
    const Json& o = sj::object(json, "Faculty");
    Faculty r;
    sj::read(o, "id", r.id);
    sj::read(o, "faculty_name", r.facultyName);
    sj::read(o, "email", r.email);
    return r;
}

Json Faculty::toJson() const
{
    return Json{{"id", value(id)}, {"faculty_name", value(facultyName)}, {"email", value(email)}};
}

Topic Topic::fromJson(const Json& json)
{
    const Json& o = sj::object(json, "Topic");
    Topic r;
    sj::read(o, "id", r.id);
    sj::read(o, "topic_name", r.topicName);
    return r;
}

Json Topic::toJson() const
{
    return Json{{"id", value(id)}, {"topic_name", value(topicName)}};
}

Lectures Lectures::fromJson(const Json& json)
{
    const Json& o = sj::object(json, "Lectures");
    Lectures r;
    sj::read(o, "id", r.id);
    sj::readRecord(o, "topic", r.topic);
    sj::readRecord(o, "faculty", r.faculty);
    sj::read(o, "is_deleted", r.isDeleted);
    sj::read(o, "title", r.title);
    sj::read(o, "url", r.url);
    sj::read(o, "lecture_type", r.lectureType);
    sj::read(o, "subject", r.subject);
    sj::read(o, "videos", r.videos);
    sj::read(o, "lacture_date", r.lactureDate);
    sj::read(o, "start_time", r.startTime);
    sj::read(o, "end_time", r.endTime);
    sj::read(o, "thumbnail", r.thumbnail);
    sj::read(o, "video_description", r.videoDescription);
    sj::read(o, "created_at", r.createdAt);
    sj::read(o, "updated_at", r.updatedAt);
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
    const Json& o = sj::object(json, "Banners");
    Banners r;
    sj::read(o, "id", r.id);
    sj::read(o, "is_deleted", r.isDeleted);
    sj::read(o, "banner_image", r.bannerImage);
    sj::read(o, "position", r.position);
    sj::read(o, "status", r.status);
    sj::read(o, "redirect_url", r.redirectUrl);
    sj::read(o, "created_at", r.createdAt);
    sj::read(o, "updated_at", r.updatedAt);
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
    const Json& o = sj::object(json, "Testimonials");
    Testimonials r;
    sj::read(o, "id", r.id);
    sj::read(o, "is_deleted", r.isDeleted);
    sj::read(o, "name", r.name);
    sj::read(o, "course", r.course);
    sj::read(o, "image", r.image);
    sj::read(o, "review", r.review);
    sj::read(o, "status", r.status);
    sj::read(o, "created_at", r.createdAt);
    sj::read(o, "updated_at", r.updatedAt);
    return r;
}

Json Testimonials::toJson() const
{
    return Json{{"id", value(id)},
                {"is_deleted", value(isDeleted)},
                {"name", value(name)},
                {"course", value(course)},
                {"image", value(image)},
                {"review", value(review)},
                {"status", value(status)},
                {"created_at", value(createdAt)},
                {"updated_at", value(updatedAt)}};
}

void NotificationFields::read(const Json& json, const char* record)
{
    const Json& o = sj::object(json, record);
    sj::read(o, "id", id);
    sj::read(o, "is_deleted", isDeleted);
    sj::read(o, "message", message);
    sj::read(o, "redirect_url", redirectUrl);
    sj::read(o, "created_at", createdAt);
    sj::read(o, "updated_at", updatedAt);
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
    const Json& o = sj::object(json, "HomeModel");
    HomeModel r;
    sj::readList(o, "testimonials", r.testimonials);
    sj::read(o, "today", r.today);
    sj::read(o, "access", r.access);
    sj::read(o, "success", r.success);
    sj::readList(o, "banners", r.banners);
    sj::readList(o, "lectures", r.lectures);
    sj::readList(o, "blogs", r.blogs);
    sj::readList(o, "practice_test_1", r.practiceTest1);
    sj::readList(o, "practice_test_2", r.practiceTest2);
    sj::readList(o, "notifications", r.notifications);
    sj::readList(o, "courses", r.courses);
    sj::readList(o, "purchase", r.purchase);
    return r;
}

Json HomeModel::toJson() const
{
    Json json = Json::object();
    if (testimonials)
        json["testimonials"] = sj::listValue(*testimonials);
    json["today"] = value(today);
    json["access"] = value(access);
    json["success"] = value(success);
    const auto put = [&json](const char* key, const auto& list) {
        if (list)
            json[key] = sj::listValue(*list);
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
