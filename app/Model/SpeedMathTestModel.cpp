/*
 * Converts a speed-maths question between JSON and its record. Both directions share one field
 * table for the single values and handle the options list by hand, so a new single-valued field
 * needs just a table entry.
 */
#include "SpeedMathTestModel.h"

#include "RecordFields.h"

using namespace RecordJson;

namespace {

// The options, a list of texts, are read and written apart.
constexpr auto kSpeedMathFields = std::tuple{
    field("success", &SpeedMathTestModel::success),
    field("Equation_type", &SpeedMathTestModel::equationType),
    field("Equation", &SpeedMathTestModel::equation),
    field("Answer", &SpeedMathTestModel::answer),
};

} // namespace

SpeedMathTestModel SpeedMathTestModel::fromJson(const Api::JsonView& object)
{
    SpeedMathTestModel model = readFields<SpeedMathTestModel>(object, "SpeedMathTestModel", kSpeedMathFields);
    // An empty array gives a set but empty list, distinct from options left unset. One entry that
    // is not a string throws and loses the whole record.
    if (const std::optional<JsonView> options = present(object, "options")) {
        requireArray(*options, "options");
        QStringList choices;
        for (const JsonView option : *options) {
            if (!option.is_string())
                throw RecordError("an option is not a text");
            choices << option.get<QString>();
        }
        model.options = choices;
    }
    return model;
}

json SpeedMathTestModel::toJson() const
{
    json object = writeFields(*this, kSpeedMathFields);
    if (options) {
        json list = json::array();
        for (const QString& option : *options)
            list.push_back(option.toStdString());
        object["options"] = list;
    } else {
        // Unset options still write their key, as null, while an empty list writes [].
        object["options"] = nullptr;
    }
    return object;
}
