#pragma once
// Puts the catalogue's screens into the screen registry by class name: the question-suite project
// ("SuitTestVC", inputs {"dataDic": the project}), which home's project row opens, and two screens no
// screen opens yet, reached by name (the scripted mode's `open`): the practice catalogue
// ("ExerciseViewController", no inputs) and the point statistics ("SecendViewController", inputs
// {"titleName", "topData", "dataArray", "percentArray", "subKey"}). Call it at start-up.

void registerCatalogueScreens();
