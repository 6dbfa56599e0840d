#include "core/ApiReply.h"

std::string ApiReply::error_msg() const {
    const Value message = reply["error"]["error_msg"];
    return message.serverText();
}
