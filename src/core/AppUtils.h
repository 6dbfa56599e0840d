#pragma once
// The one shared utilities object, under the names every screen uses. Behind it, one small piece per
// concern: the exchange with the service (ServiceState), the located and chosen city (LocationState),
// the records (RecordStore, their only home in memory), the client identifier (ClientIdentifier), the device (DeviceFacts), the
// composed texts (AttributedTexts), the mobile-number check (MobileNumber), dialling (PhoneDialer) and
// the push tag/alias retries (PushTagsAlias); the side menu and the guest prompt come from the screen
// registry. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/LocationState.h"
#include "core/PushTagsAlias.h"
#include "core/ServiceState.h"
#include "core/SideMenu.h"
#include "platform/foundation/Color.h"
#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/services/PushClient.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Font.h"
#include "platform/UsingPlatform.h"

namespace platform {
class ProcessObjects;
}  // namespace platform

namespace platform {
class Image;
class ViewController;
}  // namespace platform

class AppUtils {
public:
    static AppUtils& sharedAppUtils();

    // --- Shared state (all empty, hiddenPFBox false, until the launch fills them) ---
    // The exchange with the service (ServiceState).
    const Value& kAPI_BASE_URL() const { return ServiceState::shared().apiBaseURL; }
    void setKAPI_BASE_URL(Value value) { ServiceState::shared().apiBaseURL = std::move(value); }
    const Value& kAPI_METHOD() const { return ServiceState::shared().apiMethods; }
    void setKAPI_METHOD(Value value) { ServiceState::shared().apiMethods = std::move(value); }
    const Value& kAPI_KEY() const { return ServiceState::shared().apiKey; }
    void setKAPI_KEY(Value value) { ServiceState::shared().apiKey = std::move(value); }
    // The records under the names screens know them by: the store's own (RecordStore), read as stored.
    // A setter stores the record (setConfigure); new code reads and writes the store itself.
    const Value& baseDic() const;
    void setBaseDic(const Value& value);
    const Value& mainInfo() const;
    void setMainInfo(const Value& value);
    // mainInfo's exam_structure; setting it replaces that list in the stored exam structure.
    Value subjectsArray() const;
    void setSubjectsArray(const Value& value);
    const Value& baseUserInfo() const;
    void setBaseUserInfo(const Value& value);
    const Value& currenLocation() const { return location_.currenLocation; }
    void setCurrenLocation(Value value) { location_.currenLocation = std::move(value); }
    const Value& chooseLocation() const { return location_.chooseLocation; }
    void setChooseLocation(Value value) { location_.chooseLocation = std::move(value); }
    const Value& locationFailed() const { return location_.locationFailed; }
    void setLocationFailed(Value value) { location_.locationFailed = std::move(value); }
    const std::shared_ptr<SideMenu>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<SideMenu> view) { leftView_ = std::move(view); }
    bool hiddenPFBox() const { return hiddenPFBox_; }
    void setHiddenPFBox(bool hidden) { hiddenPFBox_ = hidden; }

    // True when locationFailed holds no "定位", i.e. after a successful fix.
    bool locationSuccess() const { return location_.locationSuccess(); }

    // --- API ---
    // The URL of an API function: kAPI_METHOD[name] with "<rootpath>" replaced by kAPI_BASE_URL; when
    // that is blank, baseDic's api_functions[name] with its api_rootpath. Nothing when neither has it.
    static std::optional<std::string> getApiPath(std::string_view name);
    // The client identifier: keychain item "usermark" of service "pylox", made once from the vendor id.
    static std::string getUUID();
    static std::optional<std::string> zlibData(std::string_view compressed);

    // --- Configuration files: the records of the RecordStore, Documents/NAME.plist ---
    // The file's path; nothing is created.
    static std::string getConfigureFileName(std::string_view name);
    // A new mutable dictionary, or missing when there is no record (no file, or an empty, damaged or
    // non-dictionary one). Read from the store: what was set last, whether or not its file was written.
    static Value getConfigureWithName(std::string_view name);
    // Holds the record and replaces its file whole, atomically; a record holding nulls is stored with
    // them dropped (in dictionaries) or as "" (in arrays). False when it is not a dictionary (nothing
    // changes) or its file cannot be written: the old file is kept, the failure logged, and the record
    // held in memory all the same.
    static bool setConfigure(std::string_view name, const Value& dictionary);
    static void removeConfigureWithName(std::string_view name);

    // --- Blank values ---
    // True when the value is blank: Value::isBlank under the name the app has known it by. Call sites
    // write value.isBlank(), which reads the right way round ("!valString(url)" means "url is not blank").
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
    // Forwards to HexColor::parse of the value's serverText; nothing in the app calls it (a literal
    // colour is Color::fromHex, a theme colour Theme::colour; scripts/retired-spellings.sh holds this).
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
    // Forward to AttributedTexts::lineSpaced, twoParts and fourParts, which the app calls itself
    // (scripts/retired-spellings.sh holds this).
    static std::optional<AttributedString> setAttrWithString(const Value& text, double lineSpace);
    static AttributedString setAttrFirstString(const Value& first, const Font& firstFont, const Value& second,
                                               const Font& secondFont);
    static AttributedString setAttrFirstString(const Value& first, const Color& firstColor, const Font& firstFont,
                                               const Value& second, const Color& secondColor, const Font& secondFont);
    static AttributedString setAttrAnswerString(const Value& first, const Color& firstColor, const Value& second,
                                                const Color& secondColor, const Value& third, const Color& thirdColor,
                                                const Value& fourth, const Color& fourthColor);

    // --- Screens of later subsystems ---
    // Pushes the guest-completion screen "CompleteDataVC" (hiddenLogin and needChangeStatus true),
    // animated, on the screen's navigation controller.
    static void ykShowLogin(const std::shared_ptr<ViewController>& screen);
    // Makes the side menu once, keeps it as leftView, and shows it.
    static void showLeftView();

    // --- Push tags and alias (PushTagsAlias) ---
    // The push client's result callback for a tag/alias call: on its time-out code 6002 the same call is
    // made again, at most kTagsAliasRetries times in a row; any other code ends the exchange.
    static constexpr int kTagsAliasRetries = PushTagsAlias::kRetries;
    void tagsAliasCallback(int resultCode, const std::set<std::string>& tags, const std::string& alias,
                           int retriesLeft = kTagsAliasRetries);
    // The callback to hand to PushClient::setTagsAndAlias; it calls tagsAliasCallback.
    static PushClient::TagsAliasCallback tagsAliasHandler(int retriesLeft = kTagsAliasRetries);

private:
    friend class platform::ProcessObjects;
    AppUtils() = default;

    LocationState location_;
    std::shared_ptr<SideMenu> leftView_;
    bool hiddenPFBox_ = false;
};
