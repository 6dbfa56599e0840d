/*
 * Shows the city list and saves a tapped, hot or located city at once as the exam city. The chosen
 * city in AppUtils changes before the save is answered. choose keeps the city it replaced in
 * previousLocation_. The error and success overrides end the save: an error puts the kept city
 * back, and both forget it.
 */
#include "account/ModifyCityVC.h"

#include "account/AccountFormLook.h"
#include "core/RecordStore.h"
#include "core/AppUtils.h"
#include "platform/foundation/WeakBinding.h"
#include "platform/ui/NavigationItem.h"
#include "platform/UsingPlatform.h"

namespace {

AppUtils& utils() { return AppUtils::sharedAppUtils(); }

}  // namespace

ModifyCityVC::ModifyCityVC() = default;
ModifyCityVC::~ModifyCityVC() = default;

void ModifyCityVC::viewDidLoad() {
    ChildTwoViewController::viewDidLoad();
    std::weak_ptr<ModifyCityVC> weak = self<ModifyCityVC>();
    CityListTable::Actions actions;
    actions.cityRow = bindWeak(this, &ModifyCityVC::saveCity);
    // A hot city is saved exactly like a listed one.
    actions.hotCity = actions.cityRow;
    // The located city is chosen first and then looked up in the list. A tap after the screen is
    // gone does nothing.
    actions.locatedCity = [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->choose(utils().currenLocation());
        screen->selectedCity();
    };
    list_ = CityListTable::make(RecordStore::shared().baseData()["citys"], std::move(actions));

    const double width = view()->frame().width();
    auto titleView = std::make_shared<View>(Rect(50, 20, width - 55, 44));
    titleView->setBackgroundColor(std::nullopt);
    list_->build(*view(), Rect(0, 0, width, AccountFormLook::heightUnderHeader()), *titleView,
                 Rect(0, 0, width - 95, 44));
    navigationItem()->setTitleView(titleView);
}

void ModifyCityVC::choose(const Value& name) {
    // Only the first choose of a save keeps the earlier city. The located path chooses twice (the
    // located name, then its list entry), and an error still restores the city from before both.
    if (!previousLocation_) previousLocation_ = utils().chooseLocation();
    utils().setChooseLocation(name);
}

void ModifyCityVC::saveCity(const Value& city) {
    choose(city["n"]);
    updateUserInfoWithDictionary(Value::dictionary({{"update_city", city["k"]}}));
}

void ModifyCityVC::selectedCity() {
    // The located city's text must match a list entry's name. Otherwise the unknown-city message
    // goes through the override below, which puts the earlier city back.
    if (const std::optional<Value> city = list_->model().cityNamed(utils().currenLocation().text())) {
        saveCity(*city);
        return;
    }
    showErrorMessageWithString(kUnknownCity);
}

void ModifyCityVC::showErrorMessageWithString(const std::string& text) {
    // Whatever failed, the chosen city is the one the record still holds.
    if (previousLocation_) utils().setChooseLocation(*previousLocation_);
    previousLocation_.reset();
    ChildTwoViewController::showErrorMessageWithString(text);
}

void ModifyCityVC::showSuccessMessageWithString(const std::string& text) {
    previousLocation_.reset();
    ChildTwoViewController::showSuccessMessageWithString(text);
}
