#pragma once
// One page of the news pager: the guide messages of one category key as a single list (GuideMsgList),
// loading its first page when its view loads; an empty first page reads "暂无数据". No badge rule, no
// "updatesub".

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class GuideMsgList;

class NewsViewController : public ViewController {
public:
    static constexpr const char* kEmptyText = "暂无数据";

    // The category key sent as guide_category_key; set before the view loads.
    const std::string& api_key() const { return api_key_; }
    void setApi_key(std::string key) { api_key_ = std::move(key); }

    void viewDidLoad() override;

    const std::shared_ptr<GuideMsgList>& list() const { return list_; }
    std::string typeName() const override { return "NewsViewController"; }

private:
    std::string api_key_;
    std::shared_ptr<GuideMsgList> list_;
};
