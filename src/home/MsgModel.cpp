/*
 * Copies each declared key from the service dictionary; images stays an empty list unless that
 * entry is a list.
 */
#include "home/MsgModel.h"

MsgModel::MsgModel(const Value& dict)
    : icon_(dict["icon"]), title_(dict["title"]), id_(dict["id"]), author_name_(dict["author_name"]),
      author_id_(dict["author_id"]), time_text_(dict["time_text"]), content_(dict["content"]) {
    const Value images = dict["images"];
    if (images.isArray()) images_ = images;
}
