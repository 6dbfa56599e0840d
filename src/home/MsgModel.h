#pragma once
// One guide message as the service sends it: the author's icon (blank: none), title, id, author, time as
// the service formats it, plain text and pictures. Values are kept as they came; keys the record does not
// declare are ignored.

#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

class MsgModel {
public:
    MsgModel() = default;
    explicit MsgModel(const Value& dict);
    static MsgModel MsgWithDict(const Value& dict) { return MsgModel(dict); }

    const Value& icon() const { return icon_; }
    const Value& title() const { return title_; }
    const Value& id() const { return id_; }
    const Value& author_name() const { return author_name_; }
    const Value& author_id() const { return author_id_; }
    const Value& time_text() const { return time_text_; }
    const Value& content() const { return content_; }
    // The picture entries {image_url, thumb_url, img_scale}; anything but a list reads as none.
    const Value& images() const { return images_; }
    std::size_t imageCount() const { return images_.count(); }

    bool hasIcon() const { return !icon_.isBlank(); }

private:
    Value icon_;
    Value title_;
    Value id_;
    Value author_name_;
    Value author_id_;
    Value time_text_;
    Value content_;
    Value images_ = Value::array();
};
