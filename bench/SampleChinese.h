#pragma once
// Deterministic Chinese exam prose for the page benchmarks: `length` characters picked from a sample of
// accounting sentences by `seed`, as UTF-8.
#include <cstddef>
#include <string>

inline std::string sampleChinese(int seed, int length) {
    static const std::u32string sample =
        U"企业应当以权责发生制为基础进行会计确认计量和报告会计主体持续经营会计分期货币计量是会计基本假设"
        U"甲公司为增值税一般纳税人购入原材料一批取得增值税专用发票注明价款运输费仓储费均以银行存款支付";
    std::string utf8;
    for (int i = 0; i < length; ++i) {
        const char32_t c = sample[static_cast<std::size_t>(seed * 7 + i * 3) % sample.size()];
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
    return utf8;
}
