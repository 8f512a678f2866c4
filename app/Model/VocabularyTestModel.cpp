#include "VocabularyTestModel.h"

#include "RecordJson.h"

using namespace RecordJson;

RandomRecord RandomRecord::fromJson(const json& object)
{
    requireObject(object, "RandomRecord");
    RandomRecord record;
    record.id = integer(object, "id");
    record.isDeleted = boolean(object, "is_deleted");
    record.word = text(object, "word");
    record.meaning = text(object, "meaning");
    record.createdAt = text(object, "created_at");
    record.updatedAt = text(object, "updated_at");
    return record;
}

json RandomRecord::toJson() const
{
    json object = json::object();
    object["id"] = value(id);
    object["is_deleted"] = value(isDeleted);
    object["word"] = value(word);
    object["meaning"] = value(meaning);
    object["created_at"] = value(createdAt);
    object["updated_at"] = value(updatedAt);
    return object;
}

Options Options::fromJson(const json& object)
{
    requireObject(object, "Options");
    Options option;
    option.word = text(object, "word");
    return option;
}

json Options::toJson() const
{
    json object = json::object();
    object["word"] = value(word);
    return object;
}

VocabularyTestModel VocabularyTestModel::fromJson(const json& object)
{
    requireObject(object, "VocabularyTestModel");
    VocabularyTestModel model;
    model.randomRecord = list<RandomRecord>(object, "random_record");
    model.options = list<Options>(object, "options");
    return model;
}

json VocabularyTestModel::toJson() const
{
    json object = json::object();
    if (randomRecord)
        object["random_record"] = listValue(*randomRecord);
    if (options)
        object["options"] = listValue(*options);
    return object;
}
