#pragma once
// Hears the retry tap of a LoadView in its no-network state.

class ReLoadDelegate {
public:
    virtual ~ReLoadDelegate() = default;
    virtual void reloadData() = 0;
};
