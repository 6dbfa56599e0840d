#include "core/AppUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "core/HexColor.h"
#include "core/ReplyDecoder.h"
#include "core/ScreenRegistry.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/ProcessObjects.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VendorIdentifier.h"
#include "platform/net/ImageCache.h"
#include "platform/services/AppStore.h"
#include "platform/text/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr const char* kRootPathPlaceholder = "<rootpath>";
constexpr const char* kKeychainService = "pylox";
constexpr const char* kKeychainKey = "usermark";

struct DeviceModel {
    std::string name = "Linux";
};

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Text of a value, with missing and null as "" (an absent root must not become "(null)").
std::string textOrEmpty(const Value& value) {
    return value.isMissing() || value.isNull() ? std::string() : value.text();
}

std::string configurePath(std::string_view name) {
    return AppPaths::documentsDirectory() + "/" + std::string(name) + ".plist";
}

// A blank part of an attributed text becomes one space.
std::string partText(const Value& part) { return part.isBlank() ? " " : part.text(); }

}  // namespace

AppUtils& AppUtils::sharedAppUtils() { return ProcessObjects::get<AppUtils>(); }

bool AppUtils::locationSuccess() const {
    return textOrEmpty(locationFailed_).find("定位") == std::string::npos;
}

void AppUtils::reset() {
    *this = AppUtils();
}

// --- API ---

std::optional<std::string> AppUtils::getApiPath(std::string_view name) {
    const AppUtils& utils = sharedAppUtils();
    const Value entry = utils.kAPI_METHOD_[name];
    if (entry.exists() && !entry.isNull()) {
        std::string path = replaceAll(entry.text(), kRootPathPlaceholder, textOrEmpty(utils.kAPI_BASE_URL_));
        if (!Value(path).isBlank()) return path;
    }
    const Value cached = utils.baseDic_["api_functions"][name];
    if (cached.isMissing() || cached.isNull()) return std::nullopt;
    return replaceAll(cached.text(), kRootPathPlaceholder, textOrEmpty(utils.baseDic_["api_rootpath"]));
}

std::string AppUtils::getUUID() {
    const std::optional<std::string> stored = Keychain::read(kKeychainService, kKeychainKey);
    if (stored && !Value(*stored).isBlank()) return *stored;
    const std::string made = VendorIdentifier::uuidString();
    Keychain::write(kKeychainService, kKeychainKey, made);  // a failed store is ignored
    return made;
}

std::optional<std::string> AppUtils::zlibData(std::string_view compressed) {
    return ReplyDecoder::zlibData(compressed);
}

// --- Configuration files ---

std::string AppUtils::getConfigureFileName(std::string_view name) {
    const std::string path = configurePath(name);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    return path;
}

Value AppUtils::getConfigureWithName(std::string_view name) {
    Value record = PropertyList::readFile(getConfigureFileName(name));
    return record.isDictionary() ? record : Value();
}

bool AppUtils::setConfigure(std::string_view name, const Value& dictionary) {
    if (!dictionary.isDictionary()) return false;
    return PropertyList::writeFile(getConfigureFileName(name), dictionary);
}

void AppUtils::removeConfigureWithName(std::string_view name) {
    std::error_code ignored;
    std::filesystem::remove(configurePath(name), ignored);
}

// --- Blank values ---

bool AppUtils::valString(const Value& value) { return value.isBlank(); }

std::size_t AppUtils::valArray(const Value& value) { return value.isArray() ? value.count() : 0; }

void AppUtils::isValidateString(const Value& value, const std::function<void()>& isNull,
                                const std::function<void(const std::string&)>& unNull) {
    if (value.isBlank()) {
        if (isNull) isNull();
    } else if (unNull) {
        unNull(value.text());
    }
}

// --- Small conversions and device facts ---

std::string AppUtils::intToString(long long value) { return std::to_string(value); }

std::string AppUtils::getDevices() { return ProcessObjects::get<DeviceModel>().name; }

void AppUtils::setDeviceModel(std::string model) { ProcessObjects::get<DeviceModel>().name = std::move(model); }

bool AppUtils::iphone4() { return Screen::main().size().width <= 320; }

std::string AppUtils::getNowTimeNeedMin(bool withTime) {
    return DateFormatter::format(withTime ? "yyyy/MM/dd HH:mm:ss" : "yyyy/MM/dd", RunLoop::main().now());
}

std::string AppUtils::getNowTimeSecond() { return DateFormatter::format("yyyy-MM-dd HH:mm:ss", RunLoop::main().now()); }

Color AppUtils::callColorFromHexRGB(const Value& text) {
    return HexColor::parse(textOrEmpty(text));
}

bool AppUtils::isValidateMobile(std::string_view text) {
    // 13x, 15x, 17x, 18x, 145 or 147, then digits to eleven in all; ASCII digits only.
    if (text.size() != 11) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    if (text[0] != '1') return false;
    switch (text[1]) {
    case '3':
    case '5':
    case '7':
    case '8':
        return true;
    case '4':
        return text[2] == '5' || text[2] == '7';
    default:
        return false;
    }
}

Value AppUtils::getNewDictionaryByArray(const Value& list, std::string_view key) {
    Value lookup = Value::dictionary();
    for (const Value& element : list.items()) lookup.set(element[key].text(), element);
    return lookup;
}

// --- Outside the app ---

std::shared_ptr<Image> AppUtils::callImageWithColor(const Color& color) { return Image::withColor(color); }

void AppUtils::callPhone(std::string_view number) {
    if (number.empty()) return;
    for (char c : number)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-')) return;  // a dial link dials nothing else
    Application::shared().openURL("telprompt://" + std::string(number));
}

void AppUtils::openAppstore() { AppStore::shared().openStorePage(); }

void AppUtils::downImageWithStringRul(const Value& url) {
    if (url.isBlank()) return;
    ImageCache::shared().prefetch(url.text());
}

// --- Text ---

Rect AppUtils::getCalculateRectWithString(const Value& text, double width, double height, double fontSize) {
    if (text.isMissing() || text.isNull()) return Rect();
    return TextMeasurer::shared().boundingRect(text.text(), Size{width, height}, Font::system(fontSize));
}

std::optional<AttributedString> AppUtils::setAttrWithString(const Value& text, double lineSpace) {
    if (text.isBlank()) return std::nullopt;
    AttributedString attributed(text.text());
    attributed.addLineSpacing(TextRange{0, attributed.length()}, lineSpace);
    return attributed;
}

AttributedString AppUtils::setAttrFirstString(const Value& first, const Font& firstFont, const Value& second,
                                              const Font& secondFont) {
    AttributedString result(partText(first));
    const std::size_t firstLength = result.length();
    result.append(partText(second));
    result.addFont(TextRange{0, firstLength}, firstFont);
    result.addFont(TextRange{firstLength, result.length() - firstLength}, secondFont);
    return result;
}

AttributedString AppUtils::setAttrFirstString(const Value& first, const Color& firstColor, const Font& firstFont,
                                              const Value& second, const Color& secondColor,
                                              const Font& secondFont) {
    AttributedString result = setAttrFirstString(first, firstFont, second, secondFont);
    const std::size_t firstLength = AttributedString(partText(first)).length();
    result.addForegroundColor(TextRange{0, firstLength}, firstColor);
    result.addForegroundColor(TextRange{firstLength, result.length() - firstLength}, secondColor);
    return result;
}

AttributedString AppUtils::setAttrAnswerString(const Value& first, const Color& firstColor, const Value& second,
                                               const Color& secondColor, const Value& third,
                                               const Color& thirdColor, const Value& fourth,
                                               const Color& fourthColor) {
    AttributedString result;
    const std::pair<const Value*, const Color*> parts[] = {
        {&first, &firstColor}, {&second, &secondColor}, {&third, &thirdColor}, {&fourth, &fourthColor}};
    for (const auto& [text, color] : parts) {
        TextAttributes attributes;
        attributes.foregroundColor = *color;
        result.append(partText(*text), attributes);
    }
    return result;
}

// --- Screens of later subsystems ---

void AppUtils::ykShowLogin(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return;
    const std::shared_ptr<NavigationController> navigation = screen->navigationController();
    if (!navigation) return;
    auto completion = ScreenRegistry::shared().makeScreen(
        "CompleteDataVC", Value::dictionary({{"hiddenLogin", true}, {"needChangeStatus", true}}));
    if (completion) navigation->pushViewController(completion, true);
}

void AppUtils::showLeftView() {
    AppUtils& utils = sharedAppUtils();
    if (!utils.leftView_) utils.leftView_ = ScreenRegistry::shared().makeSideMenu();
    if (utils.leftView_) utils.leftView_->showView();
}

// --- Push tags and alias ---

void AppUtils::tagsAliasCallback(int resultCode, const std::set<std::string>& tags, const std::string& alias,
                                 int retriesLeft) {
    if (resultCode != PushClient::kResultTimedOut || retriesLeft <= 0) return;
    PushClient::shared().setTagsAndAlias(tags, alias, tagsAliasHandler(retriesLeft - 1));
}

PushClient::TagsAliasCallback AppUtils::tagsAliasHandler(int retriesLeft) {
    return [retriesLeft](int resultCode, const std::set<std::string>& tags, const std::string& alias) {
        sharedAppUtils().tagsAliasCallback(resultCode, tags, alias, retriesLeft);
    };
}
