#!/usr/bin/env bash
# One spelling per fact: fails with one line per use of a retired spelling in src/, naming the rule.
#   theme-colour-name  a theme colour by its name as text: Theme::colour("slot"); use Theme::colour(Theme::slot)
#   page-theme-macro   QUILLORA_PAGE_THEME(slot); use Theme::colour(Theme::slot)
#   theme-slot-read    ColorConfig::shared() read outside Theme; use Theme::colour / Theme::colourIfSet
#   hex-colour-text    AppUtils::callColorFromHexRGB outside its forwarder; a literal colour is
#                      Color::fromHex(0xRRGGBB), a colour text of the service HexColor::parse
#   literal-colour     Color::rgb(r, g, b) in app code; a literal colour is Color::fromHex(0xRRGGBB)
#   model-text         modelText(value); use value.serverText() (or shownText())
#   account-text       AccountViews::serverText / a bare serverText(value); use value.serverText()
#   guest-check        a user record's "bool" read by hand; use RecordStore::isGuest
#   two-part-text      AppUtils::setAttrFirstString outside its forwarder; use AttributedTexts::twoParts
# ALLOWED lists the files that keep old spellings for now; each of their uses is left out.
set -euo pipefail
cd "$(dirname "$0")/.."

ALLOWED=(
  src/practice/YDCSViewController.h src/practice/YDCSViewController.cpp
  src/practice/QuestionPager.h src/practice/QuestionPager.cpp
  src/practice/QuestionScreen.h src/practice/QuestionScreen.cpp
  src/practice/QuestionPageHost.h src/practice/QuestionPageHost.cpp
  src/practice/QuestionPageActions.h src/practice/QuestionPageActions.cpp
  src/practice/FavouriteToggle.h src/practice/FavouriteToggle.cpp
  src/practice/TouchLock.h src/practice/TouchLock.cpp
  src/practice/YDStartTestVC.h src/practice/YDStartTestVC.cpp
  src/practice/YDPauseTestVC.h src/practice/YDPauseTestVC.cpp
  src/practice/TestSession.h src/practice/TestSession.cpp
  src/review/AnalysisPager.h src/review/AnalysisPager.cpp
  src/review/AnalysisPaging.h src/review/AnalysisPaging.cpp
  src/review/NotesDetailVC.h src/review/NotesDetailVC.cpp
  src/review/YDAnalysisVC.h src/review/YDAnalysisVC.cpp
)

# rule|extended regex (grep -P)|files where the spelling is defined (its forwarder)
RULES=(
  'theme-colour-name|Theme::colour\("|'
  'page-theme-macro|\bQUILLORA_PAGE_THEME\(|src/practice/PageTheme.h'
  'theme-slot-read|ColorConfig::shared\(\)(?!\s*\.\s*setColorModel\()|src/core/Theme.cpp src/core/ColorConfig.cpp src/practice/PageTheme.h'
  'hex-colour-text|\bcallColorFromHexRGB\s*\(|src/core/AppUtils.h src/core/AppUtils.cpp'
  'literal-colour|\bColor::rgb\(|'
  'model-text|\bmodelText\s*\(|src/practice/ModelText.h'
  'account-text|AccountViews::serverText|(?<![.>\w])serverText\s*\(|src/account/AccountViews.h src/platform/foundation/Value.h'
  'guest-check|\["bool"\]|src/core/RecordStore.h src/core/RecordStore.cpp'
  'two-part-text|\bsetAttrFirstString\s*\(|src/core/AppUtils.h src/core/AppUtils.cpp'
)

status=0
for rule in "${RULES[@]}"; do
  name=${rule%%|*}
  rest=${rule#*|}
  pattern=${rest%|*}
  homes=${rest##*|}
  while IFS= read -r hit; do
    file=${hit%%:*}
    [[ $name == literal-colour && $file == src/platform/* ]] && continue  # the platform's own colours
    case " ${ALLOWED[*]} $homes " in *" $file "*) continue ;; esac
    echo "retired-spellings: $name: $hit" >&2
    status=1
  done < <(grep -rnP --include='*.h' --include='*.cpp' -e "$pattern" src || true)
done
exit $status
