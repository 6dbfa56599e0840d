#pragma once
// A suite's infos for the page benchmarks: one plain info per question, each with a stem, four options, an
// analysis in paragraphs by an author with an introduction, two key points and a note. Deterministic.
#include <string>

#include "bench/SampleChinese.h"
#include "platform/foundation/Value.h"
#include "platform/UsingPlatform.h"

inline Value sampleInfos(int questions) {
    Value list = Value::array();
    for (int i = 0; i < questions; ++i) {
        Value options = Value::array();
        for (const char* key : {"A", "B", "C", "D"})
            options.append(Value::dictionary({{"k", key}, {"c", sampleChinese(i + key[0], 30)}}));
        const std::string analysis = "<p>" + sampleChinese(i + 3, 160) + "</p><p>" + sampleChinese(i + 4, 120) +
                                     "</p><p>" + sampleChinese(i + 5, 90) + "</p>";
        Value question = Value::dictionary({
            {"qid", 1000 + i},
            {"no", i + 1},
            {"no_g", i + 1},
            {"type", 1},
            {"content", sampleChinese(i, 180)},
            {"correct", Value::array({"B"})},
            {"opt", options},
            {"analyze",
             Value::dictionary({{"content", analysis},
                                {"by", Value::dictionary({{"n", "李老师"}, {"intro", sampleChinese(i, 20)}})}})},
            {"points", Value::array({Value::dictionary({{"id", 1}, {"n", sampleChinese(i, 6)}}),
                                     Value::dictionary({{"id", 2}, {"n", sampleChinese(i + 1, 8)}})})},
            {"notes",
             Value::dictionary({{"me", Value::array({Value::dictionary(
                                           {{"time_text", "昨天"}, {"content", sampleChinese(i + 6, 60)}})})}})},
        });
        list.append(Value::dictionary({{"info_status", false}, {"questions", Value::array({question})}}));
    }
    return list;
}
