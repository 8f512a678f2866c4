#include "SpeedMathTestModel.h"

#include "RecordJson.h"

using namespace RecordJson;

SpeedMathTestModel SpeedMathTestModel::fromJson(const json& object)
{
    requireObject(object, "SpeedMathTestModel");
    SpeedMathTestModel model;
    model.success = boolean(object, "success");
    model.equationType = text(object, "Equation_type");
    model.equation = text(object, "Equation");
    model.answer = text(object, "Answer");
    if (const json* options = present(object, "options")) {
        requireArray(*options, "options");
        QStringList choices;
        for (const json& option : *options) {
            if (!option.is_string())
                throw RecordError("an option is not a text");
            choices << QString::fromStdString(option.get<std::string>());
        }
        model.options = choices;
    }
    return model;
}

json SpeedMathTestModel::toJson() const
{
    json object = json::object();
    object["success"] = value(success);
    object["Equation_type"] = value(equationType);
    object["Equation"] = value(equation);
    object["Answer"] = value(answer);
    if (options) {
        json list = json::array();
        for (const QString& option : *options)
            list.push_back(option.toStdString());
        object["options"] = list;
    } else {
        object["options"] = nullptr;
    }
    return object;
}
