#pragma once
// What get_note_info answers for the note detail pager: the noted question's group (`suitdata.groups[0]
// .infos`), the title, and where the noted question sits (the page `infos`, and on a material page the
// question `question` within it). A reply without that group, or whose position lies outside it, opens
// nothing: the pager would have no page to open on.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "review/AnalysisStart.h"
#include "platform/UsingPlatform.h"

struct NoteDetailReply {
    Value infos;
    Value title;
    AnalysisStart start;

    static std::optional<NoteDetailReply> from(const Value& data);
};
