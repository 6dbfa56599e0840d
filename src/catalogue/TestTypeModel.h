#pragma once
// The object form of one test type of the tests tab (an element of `get_test_baseinfo`'s `test_type`).
// A type either lists its categories (`has_category`) or presents itself on an intro page with a picture,
// a heading, a description and a start button. Keys the tab does not read are ignored.
#include <string>

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class TestTypeModel {
public:
    TestTypeModel() = default;
    explicit TestTypeModel(const Value& dict);

    const std::string& n() const { return n_; }
    const std::string& key() const { return key_; }
    bool has_category() const { return has_category_; }
    // The categories {`n`, `key`} in display order; an empty list when the service sent none.
    const Value& category() const { return category_; }
    const std::string& img() const { return img_; }
    const std::string& title() const { return title_; }
    const std::string& desc() const { return desc_; }
    const std::string& btn_text() const { return btn_text_; }

private:
    std::string n_;
    std::string key_;
    bool has_category_ = false;
    Value category_ = Value::array();
    std::string img_;
    std::string title_;
    std::string desc_;
    std::string btn_text_;
};
