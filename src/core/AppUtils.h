#pragma once
// The one shared utilities object: the state of the exchange with the service (API root, function
// table, product key), the cached server records, the located and chosen city and the side menu, plus
// the class operations every screen shares (API paths, configuration files, the blank test, colours,
// attributed texts, validation, dates, the guest prompt and the side menu).
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/SideMenu.h"
#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/services/PushClient.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Font.h"

class Image;
class ViewController;

class AppUtils {
public:
    static AppUtils& sharedAppUtils();

    // --- Shared state (all empty, hiddenPFBox false, until the launch fills them) ---
    const Value& kAPI_BASE_URL() const { return kAPI_BASE_URL_; }
    void setKAPI_BASE_URL(Value value) { kAPI_BASE_URL_ = std::move(value); }
    const Value& kAPI_METHOD() const { return kAPI_METHOD_; }
    void setKAPI_METHOD(Value value) { kAPI_METHOD_ = std::move(value); }
    const Value& kAPI_KEY() const { return kAPI_KEY_; }
    void setKAPI_KEY(Value value) { kAPI_KEY_ = std::move(value); }
    const Value& baseDic() const { return baseDic_; }
    void setBaseDic(Value value) { baseDic_ = std::move(value); }
    const Value& mainInfo() const { return mainInfo_; }
    void setMainInfo(Value value) { mainInfo_ = std::move(value); }
    const Value& subjectsArray() const { return subjectsArray_; }
    void setSubjectsArray(Value value) { subjectsArray_ = std::move(value); }
    const Value& baseUserInfo() const { return baseUserInfo_; }
    void setBaseUserInfo(Value value) { baseUserInfo_ = std::move(value); }
    const Value& currenLocation() const { return currenLocation_; }
    void setCurrenLocation(Value value) { currenLocation_ = std::move(value); }
    const Value& chooseLocation() const { return chooseLocation_; }
    void setChooseLocation(Value value) { chooseLocation_ = std::move(value); }
    const Value& locationFailed() const { return locationFailed_; }
    void setLocationFailed(Value value) { locationFailed_ = std::move(value); }
    const std::shared_ptr<SideMenu>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<SideMenu> view) { leftView_ = std::move(view); }
    bool hiddenPFBox() const { return hiddenPFBox_; }
    void setHiddenPFBox(bool hidden) { hiddenPFBox_ = hidden; }

    // True when locationFailed holds no "定位", i.e. after a successful fix.
    bool locationSuccess() const;

    // Puts every property back to its empty start (tests, between "launches").
    void reset();

    // --- API ---
    // The URL of an API function: kAPI_METHOD[name] with "<rootpath>" replaced by kAPI_BASE_URL; when
    // that is blank, baseDic's api_functions[name] with its api_rootpath. Nothing when neither has it.
    static std::optional<std::string> getApiPath(std::string_view name);
    // The client identifier: keychain item "usermark" of service "pylox", made once from the vendor id.
    static std::string getUUID();
    static std::optional<std::string> zlibData(std::string_view compressed);

    // --- Configuration files: Documents/NAME.plist, one dictionary each ---
    // The file's path; an empty file is created there when there is none.
    static std::string getConfigureFileName(std::string_view name);
    // A new mutable dictionary, or missing for a missing, empty, damaged or non-dictionary file.
    static Value getConfigureWithName(std::string_view name);
    // Replaces the file whole, atomically; a record holding nulls is stored with them dropped (in
    // dictionaries) or as "" (in arrays). False, with the old file kept, when it cannot be written.
    static bool setConfigure(std::string_view name, const Value& dictionary);
    static void removeConfigureWithName(std::string_view name);

    // --- Blank values ---
    static bool valString(const Value& value);
    static std::size_t valArray(const Value& value);
    static void isValidateString(const Value& value, const std::function<void()>& isNull,
                                 const std::function<void(const std::string&)>& unNull);

    // --- Small conversions and device facts ---
    static std::string intToString(long long value);
    static std::string getDevices();
    static void setDeviceModel(std::string model);  // a setting; "Linux" by default
    static bool iphone4();
    static std::string getNowTimeNeedMin(bool withTime);
    static std::string getNowTimeSecond();
    static Color callColorFromHexRGB(const Value& text);
    static bool isValidateMobile(std::string_view text);
    // A lookup from the text of each element's `key` value to the element; later elements win.
    static Value getNewDictionaryByArray(const Value& list, std::string_view key);

    // --- Outside the app ---
    // Opens "telprompt://NUMBER"; a number with anything but digits, "+" and "-" opens nothing.
    static void callPhone(std::string_view number);
    // The store page of this application (the store identifier is AppStore's setting).
    static void openAppstore();
    static void downImageWithStringRul(const Value& url);
    static std::shared_ptr<Image> callImageWithColor(const Color& color);

    // --- Text ---
    static Rect getCalculateRectWithString(const Value& text, double width, double height, double fontSize);
    // Nothing for a blank text.
    static std::optional<AttributedString> setAttrWithString(const Value& text, double lineSpace);
    static AttributedString setAttrFirstString(const Value& first, const Font& firstFont, const Value& second,
                                               const Font& secondFont);
    static AttributedString setAttrFirstString(const Value& first, const Color& firstColor, const Font& firstFont,
                                               const Value& second, const Color& secondColor,
                                               const Font& secondFont);
    static AttributedString setAttrAnswerString(const Value& first, const Color& firstColor, const Value& second,
                                                const Color& secondColor, const Value& third,
                                                const Color& thirdColor, const Value& fourth,
                                                const Color& fourthColor);

    // --- Screens of later subsystems ---
    // Pushes the guest-completion screen "CompleteDataVC" (hiddenLogin and needChangeStatus true),
    // animated, on the screen's navigation controller.
    static void ykShowLogin(const std::shared_ptr<ViewController>& screen);
    // Makes the side menu once, keeps it as leftView, and shows it.
    static void showLeftView();

    // --- Push tags and alias ---
    // The push client's result callback for a tag/alias call: on its time-out code 6002 the same call is
    // made again, at most kTagsAliasRetries times in a row; any other code ends the exchange.
    static constexpr int kTagsAliasRetries = 3;
    void tagsAliasCallback(int resultCode, const std::set<std::string>& tags, const std::string& alias,
                           int retriesLeft = kTagsAliasRetries);
    // The callback to hand to PushClient::setTagsAndAlias; it calls tagsAliasCallback.
    static PushClient::TagsAliasCallback tagsAliasHandler(int retriesLeft = kTagsAliasRetries);

private:
    friend class ProcessObjects;
    AppUtils() = default;

    Value kAPI_BASE_URL_;
    Value kAPI_METHOD_;
    Value kAPI_KEY_;
    Value baseDic_;
    Value mainInfo_;
    Value subjectsArray_;
    Value baseUserInfo_;
    Value currenLocation_;
    Value chooseLocation_;
    Value locationFailed_;
    std::shared_ptr<SideMenu> leftView_;
    bool hiddenPFBox_ = false;
};
