/*
 * Registers the catalogue's three screens by name. Each factory receives the inputs given to
 * `open`.
 */
#include "catalogue/CatalogueScreens.h"

#include "catalogue/ExerciseViewController.h"
#include "catalogue/SecendViewController.h"
#include "catalogue/SuitTestVC.h"
#include "core/ScreenRegistry.h"

void registerCatalogueScreens() {
    ScreenRegistry& registry = ScreenRegistry::shared();
    registry.registerScreen(SuitTestVC::kScreenName, [](const Value& inputs) { return SuitTestVC::create(inputs); });
    // The practice catalogue takes no inputs and ignores any it is given.
    registry.registerScreen(ExerciseViewController::kScreenName,
                            [](const Value&) { return std::make_shared<ExerciseViewController>(); });
    registry.registerScreen(SecendViewController::kScreenName,
                            [](const Value& inputs) { return SecendViewController::create(inputs); });
}
