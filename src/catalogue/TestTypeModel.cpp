/*
 * Fills a test type's fields from a dictionary's entries, keeping the defaults for any key that is
 * absent.
 */
#include "catalogue/TestTypeModel.h"

TestTypeModel::TestTypeModel(const Value& dict) {
    for (const auto& [key, value] : dict.entries()) {
        // A category value that is not a list leaves the empty default.
        if (key == "n") n_ = value.serverText();
        else if (key == "key") key_ = value.serverText();
        else if (key == "has_category") has_category_ = value.boolValue();
        else if (key == "category" && value.isArray()) category_ = value;
        else if (key == "img") img_ = value.serverText();
        else if (key == "title") title_ = value.serverText();
        else if (key == "desc") desc_ = value.serverText();
        else if (key == "btn_text") btn_text_ = value.serverText();
    }
}
