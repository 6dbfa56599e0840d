/*
 * Each utility call is handed to the piece that owns its concern: records to the shared
 * RecordStore, API paths to ServiceState, and device facts, composed texts, dialling and push
 * retries to their own classes. The only state this code keeps of its own is the side menu, which
 * showLeftView makes on first use. Every getter reads its owner afresh on each call. So a getter
 * sees whatever a setter, or any other writer of the store, put there last. The record setters all
 * go through setConfigure, which both holds the record and writes its file.
 */
#include "core/AppUtils.h"

#include "core/AttributedTexts.h"
#include "core/ClientIdentifier.h"
#include "core/DeviceFacts.h"
#include "core/HexColor.h"
#include "core/KeyedLookup.h"
#include "core/MobileNumber.h"
#include "core/PhoneDialer.h"
#include "core/RecordStore.h"
#include "core/ReplyDecoder.h"
#include "core/ScreenRegistry.h"
#include "core/WholeNumber.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/net/ImageCache.h"
#include "platform/services/AppStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RemoteImage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

// The single instance is built and owned by ProcessObjects, which the private constructor's
// friendship allows. Static members that need instance state, such as showLeftView, reach it
// through here.
AppUtils& AppUtils::sharedAppUtils() { return ProcessObjects::get<AppUtils>(); }

// --- Records ---

const Value& AppUtils::baseDic() const { return RecordStore::shared().baseData(); }

// Goes through setConfigure like the other record setters, and its bool result is dropped, so a
// refused value leaves the stored record as it was without telling the caller.
void AppUtils::setBaseDic(const Value& value) { setConfigure(RecordStore::kBaseData, value); }

const Value& AppUtils::mainInfo() const { return RecordStore::shared().mainInfo(); }

void AppUtils::setMainInfo(const Value& value) { setConfigure(RecordStore::kMainInfo, value); }

// Returned by value, unlike the other record getters, which hand out references into the store.
Value AppUtils::subjectsArray() const { return RecordStore::shared().examStructure(); }

void AppUtils::setSubjectsArray(const Value& value) {
    RecordStore& store = RecordStore::shared();
    // A local copy of the record, so nothing in the store changes until the set at the end.
    Value mainInfo = store.record(RecordStore::kMainInfo);
    // A missing or non-dictionary mainInfo becomes an empty dictionary, so the exam structure is
    // stored even before the launch has filled mainInfo. In an existing record, every other key is
    // kept.
    if (!mainInfo.isDictionary()) mainInfo = Value::dictionary();
    mainInfo.set("exam_structure", value);
    store.set(RecordStore::kMainInfo, mainInfo);
}

const Value& AppUtils::baseUserInfo() const { return RecordStore::shared().baseUserInfo(); }

void AppUtils::setBaseUserInfo(const Value& value) { setConfigure(RecordStore::kBaseUserInfo, value); }

// --- API ---

std::optional<std::string> AppUtils::getApiPath(std::string_view name) { return ServiceState::shared().apiPath(name); }

std::string AppUtils::getUUID() { return ClientIdentifier::get(); }

std::optional<std::string> AppUtils::zlibData(std::string_view compressed) {
    return ReplyDecoder::zlibData(compressed);
}

// --- Configuration files ---

std::string AppUtils::getConfigureFileName(std::string_view name) { return RecordStore::path(name); }

Value AppUtils::getConfigureWithName(std::string_view name) { return RecordStore::shared().record(name); }

bool AppUtils::setConfigure(std::string_view name, const Value& dictionary) {
    return RecordStore::shared().set(name, dictionary);
}

void AppUtils::removeConfigureWithName(std::string_view name) { RecordStore::shared().remove(name); }

// --- Blank values ---

bool AppUtils::valString(const Value& value) { return value.isBlank(); }

// Any non-array value counts as zero, so a caller can test the count without checking the type
// first. For example, a dictionary with 3 keys gives 0.
std::size_t AppUtils::valArray(const Value& value) { return value.isArray() ? value.count() : 0; }

void AppUtils::isValidateString(const Value& value, const std::function<void()>& isNull,
                                const std::function<void(const std::string&)>& unNull) {
    // At most one callback runs, and only if it was given: isNull for a blank value, or unNull
    // with the value's text otherwise. An empty std::function is skipped rather than called.
    if (value.isBlank()) {
        if (isNull) isNull();
    } else if (unNull) {
        unNull(value.text());
    }
}

// --- Small conversions and device facts ---

std::string AppUtils::intToString(long long value) { return wholeNumber(value); }

std::string AppUtils::getDevices() { return DeviceFacts::model(); }

void AppUtils::setDeviceModel(std::string model) { DeviceFacts::setModel(std::move(model)); }

bool AppUtils::iphone4() { return DeviceFacts::isNarrowScreen(); }

// A slash-separated date, with the 24-hour time to the second when withTime is set.
// getNowTimeSecond below uses dashes and always includes the time.
std::string AppUtils::getNowTimeNeedMin(bool withTime) {
    return DeviceFacts::now(withTime ? "yyyy/MM/dd HH:mm:ss" : "yyyy/MM/dd");
}

std::string AppUtils::getNowTimeSecond() { return DeviceFacts::now("yyyy-MM-dd HH:mm:ss"); }

Color AppUtils::callColorFromHexRGB(const Value& text) { return HexColor::parse(text.serverText()); }

bool AppUtils::isValidateMobile(std::string_view text) { return MobileNumber::isValid(text); }

Value AppUtils::getNewDictionaryByArray(const Value& list, std::string_view key) {
    // Keyed by the platform's text, so an element without the key is under "(null)".
    return KeyedLookup::by(list, key, [](const Value& value) { return value.text(); });
}

// --- Outside the app ---

std::shared_ptr<Image> AppUtils::callImageWithColor(const Color& color) { return Image::withColor(color); }

void AppUtils::callPhone(std::string_view number) { PhoneDialer::dial(number); }

void AppUtils::openAppstore() { AppStore::shared().openStorePage(); }

void AppUtils::downImageWithStringRul(const Value& url) {
    // A blank URL never reaches the image cache. A non-blank one is only prefetched: nothing is
    // returned or displayed.
    if (url.isBlank()) return;
    RemoteImage::cache().prefetch(url.text());
}

// --- Text ---

Rect AppUtils::getCalculateRectWithString(const Value& text, double width, double height, double fontSize) {
    return AttributedTexts::measure(text, width, height, fontSize);
}

std::optional<AttributedString> AppUtils::setAttrWithString(const Value& text, double lineSpace) {
    return AttributedTexts::lineSpaced(text, lineSpace);
}

AttributedString AppUtils::setAttrFirstString(const Value& first, const Font& firstFont, const Value& second,
                                              const Font& secondFont) {
    return AttributedTexts::twoParts(first, firstFont, second, secondFont);
}

AttributedString AppUtils::setAttrFirstString(const Value& first, const Color& firstColor, const Font& firstFont,
                                              const Value& second, const Color& secondColor, const Font& secondFont) {
    return AttributedTexts::twoParts(first, firstColor, firstFont, second, secondColor, secondFont);
}

AttributedString AppUtils::setAttrAnswerString(const Value& first, const Color& firstColor, const Value& second,
                                               const Color& secondColor, const Value& third, const Color& thirdColor,
                                               const Value& fourth, const Color& fourthColor) {
    return AttributedTexts::fourParts(first, firstColor, second, secondColor, third, thirdColor, fourth, fourthColor);
}

// --- Screens of later subsystems ---

void AppUtils::ykShowLogin(const std::shared_ptr<ViewController>& screen) {
    // Returns quietly when there is no screen, when the screen has no navigation controller, or
    // when the registry cannot make CompleteDataVC.
    if (!screen) return;
    const std::shared_ptr<NavigationController> navigation = screen->navigationController();
    if (!navigation) return;
    auto completion = ScreenRegistry::shared().makeScreen(
        "CompleteDataVC", Value::dictionary({{"hiddenLogin", true}, {"needChangeStatus", true}}));
    if (completion) navigation->pushViewController(completion, true);
}

void AppUtils::showLeftView() {
    AppUtils& utils = sharedAppUtils();
    // The menu is made only while leftView_ is empty. Later calls show the same menu, and a menu
    // cleared through setLeftView is made again here. If the registry returns none, nothing is
    // shown and the next call tries again.
    if (!utils.leftView_) utils.leftView_ = ScreenRegistry::shared().makeSideMenu();
    if (utils.leftView_) utils.leftView_->showView();
}

// --- Push tags and alias ---

void AppUtils::tagsAliasCallback(int resultCode, const std::set<std::string>& tags, const std::string& alias,
                                 int retriesLeft) {
    // An instance member that uses no instance state; the retry count is carried in the call
    // itself.
    PushTagsAlias::callback(resultCode, tags, alias, retriesLeft);
}

PushClient::TagsAliasCallback AppUtils::tagsAliasHandler(int retriesLeft) {
    return PushTagsAlias::handler(retriesLeft);
}
