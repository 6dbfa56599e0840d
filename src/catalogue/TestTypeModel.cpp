#include "catalogue/TestTypeModel.h"

#include "practice/ModelText.h"

TestTypeModel::TestTypeModel(const Value& dict) {
    for (const auto& [key, value] : dict.entries()) {
        if (key == "n") n_ = modelText(value);
        else if (key == "key") key_ = modelText(value);
        else if (key == "has_category") has_category_ = value.boolValue();
        else if (key == "category" && value.isArray()) category_ = value;
        else if (key == "img") img_ = modelText(value);
        else if (key == "title") title_ = modelText(value);
        else if (key == "desc") desc_ = modelText(value);
        else if (key == "btn_text") btn_text_ = modelText(value);
    }
}
